/*
 * Answers variable lookups from one process-wide map of strings: setValue adds or replaces an
 * entry, and sysctlbyname reads a copy through value() and reports failures through errno.
 */
#include "host/foundation/Sysctl.h"

#include <cerrno>
#include <cstring>
#include <map>

namespace {

std::map<std::string, std::string, std::less<>>& variables() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

int fail(int error) {
    errno = error;
    return -1;
}

} // namespace

void Sysctl::setValue(std::string name, std::string value) {
    variables()[std::move(name)] = std::move(value);
}

std::optional<std::string> Sysctl::value(std::string_view name) {
    auto found = variables().find(name);
    if (found == variables().end())
        return std::nullopt;
    return found->second;
}

namespace host {

int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen) {
    // Checked before the lookup, since a string_view cannot be built from a null pointer.
    if (!name || (oldp && !oldlenp))
        return fail(EINVAL);
    auto value = Sysctl::value(name);
    if (!value)
        return fail(ENOENT);
    // Reached only for a known name, so an attempt to set an unknown one fails with ENOENT
    // instead.
    if (newp || newlen > 0)
        return fail(EPERM);
    if (!oldlenp)
        return 0;
    // The terminating NUL counts: "iPad5,3" needs 7 + 1 = 8 bytes.
    auto size = value->size() + 1;
    if (!oldp) {
        *oldlenp = size;
        return 0;
    }
    if (*oldlenp < size)
        return fail(ENOMEM);
    std::memcpy(oldp, value->c_str(), size);
    *oldlenp = size;
    return 0;
}

} // namespace host
