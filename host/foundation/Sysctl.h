#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The kernel variables of the simulated device, answered from its profile rather than from this host.
class Sysctl {
public:
    // Set at boot, e.g. setValue("hw.machine", "iPad5,3").
    static void setValue(std::string name, std::string value);
    static std::optional<std::string> value(std::string_view name);
};

namespace host {

// sysctlbyname(3) over the device's variables, each a NUL-terminated string. A null oldp asks for the
// size in *oldlenp; then the value is copied into oldp. Fails with -1 and errno ENOENT for an unknown
// name, ENOMEM when *oldlenp is too small (nothing is copied), EPERM on any attempt to set a value and
// EINVAL for a null name or a buffer without a length.
int sysctlbyname(const char* name, void* oldp, std::size_t* oldlenp, void* newp, std::size_t newlen);

} // namespace host
