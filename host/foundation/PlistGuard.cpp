#include "host/foundation/PlistGuard.h"

#include "host/foundation/BinaryPlistScan.h"
#include "host/foundation/XmlPlistScan.h"

namespace plistGuard {

bool isBinary(std::string_view bytes) {
    return bytes.starts_with("bplist00");
}

bool accepts(std::string_view bytes) {
    if (bytes.size() > maxBytes)
        return false;
    return isBinary(bytes) ? BinaryPlistScan(bytes).accepts() : XmlPlistScan(bytes).accepts();
}

} // namespace plistGuard
