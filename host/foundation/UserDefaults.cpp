/*
 * Seeds the shared defaults with a language list and converts between string vectors and the
 * property-list arrays that the store holds.
 */
#include "host/foundation/UserDefaults.h"

UserDefaults& UserDefaults::standard() {
    // The lambda fills the object before the first caller sees it, once per process.
    static UserDefaults defaults = [] {
        UserDefaults fresh;
        fresh.setStringArray("AppleLanguages", {"en"});
        return fresh;
    }();
    return defaults;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(std::string_view key) const {
    auto value = objectForKey(key);
    // Null here covers both a missing key and a value that is not an array.
    auto array = value ? value->asArray() : nullptr;
    if (!array)
        return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& element : *array) {
        auto string = element.asString();
        // One element of another type rejects the whole array, while an empty array yields an
        // empty vector, which is not the same as nothing.
        if (!string)
            return std::nullopt;
        strings.push_back(*string);
    }
    return strings;
}

void UserDefaults::setStringArray(std::string key, const std::vector<std::string>& strings) {
    PlistArray array;
    for (const auto& string : strings)
        array.push_back(PlistValue::string(string));
    setObject(std::move(key), PlistValue::array(std::move(array)));
}
