#include "host/foundation/PlistGuard.h"
#include "host/foundation/PropertyList.h"

#include <cstdint>
#include <cstdlib>

// The property-list reader behind its guard: whatever it reads, the writer must take back, because text
// enters valid and the writer's limits are the reader's.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::optional<PlistValue> value =
        propertyList::read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value)
        return 0;
    std::optional<std::string> written = propertyList::bytes(*value);
    if (!written && size < plistGuard::maxBytes / 16)
        std::abort();
    if (written && !propertyList::read(*written))
        std::abort();
    return 0;
}
