/*
 * Holds what a settings row is: its name, type, target, selectors, choices and a map of extra
 * properties. The typed property readers all go through propertyForKey and give an empty result
 * when the key is missing or holds another type. Values are not kept here: performGetter and
 * performSetter pass them between the caller and the row's target.
 */
#include "host/preferences/PSSpecifier.h"

// No edit pane is ever shown, so its class is not kept.
Ref<PSSpecifier> PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(const std::string& name,
                                                                                 const id& target, SEL set,
                                                                                 SEL get, Class* detail,
                                                                                 NSInteger cell,
                                                                                 Class* /*edit*/) {
    Ref<PSSpecifier> specifier = alloc<PSSpecifier>();
    specifier->m_name = name;
    // The name serves as identifier until setIdentifier replaces it, as the items of a choice list
    // do with their value.
    specifier->m_identifier = name;
    specifier->m_target = target.get();
    specifier->m_setter = set;
    specifier->m_getter = get;
    specifier->m_detail = detail;
    specifier->m_cellType = cell;
    return specifier;
}

Ref<PSSpecifier> PSSpecifier::emptyGroupSpecifier() {
    return alloc<PSSpecifier>();
}

void PSSpecifier::setPropertyForKey(PSProperty value, const std::string& key) {
    // A second value for the same key replaces the first.
    m_properties[key] = std::move(value);
}

PSProperty PSSpecifier::propertyForKey(const std::string& key) const {
    auto found = m_properties.find(key);
    return found == m_properties.end() ? PSProperty() : found->second;
}

std::string PSSpecifier::stringProperty(const std::string& key) const {
    PSProperty value = propertyForKey(key);
    // The pointer refers into the local copy, so the text is copied out on return. A number under
    // this key gives an empty string, not its digits.
    const std::string* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

std::optional<NSInteger> PSSpecifier::numberProperty(const std::string& key) const {
    PSProperty value = propertyForKey(key);
    const NSInteger* number = std::get_if<NSInteger>(&value);
    // The optional keeps a stored 0 apart from a missing number.
    return number ? std::optional<NSInteger>(*number) : std::nullopt;
}

id PSSpecifier::objectProperty(const std::string& key) const {
    PSProperty value = propertyForKey(key);
    const id* object = std::get_if<id>(&value);
    return object ? *object : nullptr;
}

// A class property may also be given by name, as property lists give it.
Class* PSSpecifier::classProperty(const std::string& key) const {
    PSProperty value = propertyForKey(key);
    // A class stored directly is returned as it is; a string is looked up by name at each call,
    // and any other type gives null.
    if (Class* const* cls = std::get_if<Class*>(&value))
        return *cls;
    const std::string* name = std::get_if<std::string>(&value);
    return name ? objc_getClass(*name) : nullptr;
}

void PSSpecifier::setValuesTitles(std::vector<std::string> values, std::vector<std::string> titles) {
    // The two lists belong together by position. Their lengths are not compared here, so a reader
    // has to stop at the shorter one.
    m_values = std::move(values);
    m_titles = std::move(titles);
}

std::string PSSpecifier::titleForValue(const std::optional<PlistValue>& value) const {
    const std::string* text = value ? value->asString() : nullptr;
    if (!text)
        return {};
    // With values "0", "1" and titles "Off", "On", a stored "1" gives "On". The first match wins,
    // and a value without a title gives an empty string.
    for (std::size_t i = 0; i < m_values.size() && i < m_titles.size(); ++i)
        if (m_values[i] == *text)
            return m_titles[i];
    return {};
}

std::optional<PlistValue> PSSpecifier::performGetter() const {
    id receiver = target();
    // A row with no getter or no target has no value, which callers receive as nullopt.
    if (!m_getter || !receiver)
        return std::nullopt;
    // A getter without arguments is called like a plain accessor; any other receives this
    // specifier, so that one method can serve many rows.
    if (m_getter.argumentCount() == 0)
        return send<std::optional<PlistValue>>(receiver, m_getter);
    // The const_cast is needed because the message takes a plain object reference, while reading a
    // value leaves the specifier const for the caller.
    return send<std::optional<PlistValue>>(receiver, m_getter, id(const_cast<PSSpecifier*>(this)));
}

void PSSpecifier::performSetter(const PlistValue& value) const {
    id receiver = target();
    // Without a setter or a target the new value is dropped silently.
    if (!m_setter || !receiver)
        return;
    // A setter with one argument, in the style of setVolume:, gets the value alone; otherwise the
    // specifier follows it as the second argument.
    if (m_setter.argumentCount() == 1)
        send<void>(receiver, m_setter, value);
    else
        send<void>(receiver, m_setter, value, id(const_cast<PSSpecifier*>(this)));
}

// These selectors are how code going through the runtime creates and fills specifiers; the two
// factories are registered on the class, the rest on its instances.
TRIVELA_CLASS(PSSpecifier, [](ClassBuilder<PSSpecifier>& cls) {
    cls.classMethod<&PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit>(
        "preferenceSpecifierNamed:target:set:get:detail:cell:edit:");
    cls.classMethod<&PSSpecifier::emptyGroupSpecifier>("emptyGroupSpecifier");
    cls.method<&PSSpecifier::name>("name");
    cls.method<&PSSpecifier::identifier>("identifier");
    cls.method<&PSSpecifier::setPropertyForKey>("setProperty:forKey:");
    cls.method<&PSSpecifier::propertyForKey>("propertyForKey:");
    cls.method<&PSSpecifier::setValuesTitles>("setValues:titles:");
});
