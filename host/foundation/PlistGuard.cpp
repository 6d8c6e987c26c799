/*
 * Brings property-list bytes to one encoding and decides whether they may go on to the parser. XML
 * goes through xmlAsUtf8 before accept, so that the size limit and the reported places refer to
 * the UTF-8 bytes. The leading bytes then choose the scan that judges the rest.
 */
#include "host/foundation/PlistGuard.h"

#include "host/foundation/BinaryPlistScan.h"
#include "host/foundation/XmlPlistScan.h"

#include <glib.h>

namespace plistGuard {

bool isBinary(std::string_view bytes) {
    return bytes.starts_with("bplist00");
}

std::optional<std::string> xmlAsUtf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return std::string(bytes.substr(3));
    const char* from = bytes.starts_with("\xFE\xFF")   ? "UTF-16BE"
                       : bytes.starts_with("\xFF\xFE") ? "UTF-16LE"
                                                       : nullptr;
    if (!from)
        return std::string(bytes);
    // With the byte order named outright, the converter would take the mark for a character and
    // keep it at the start of the text.
    bytes.remove_prefix(2);
    gsize written = 0;
    GError* error = nullptr;
    gchar* converted =
        g_convert(bytes.data(), gssize(bytes.size()), "UTF-8", from, nullptr, &written, &error);
    if (!converted) {
        g_clear_error(&error);
        return std::nullopt;
    }
    std::string text(converted, written);
    g_free(converted);
    // The declaration names the encoding the bytes no longer have.
    constexpr std::string_view declared = "encoding=\"UTF-16\"";
    // A mention after the first ?> is document text and stays as it is.
    if (std::size_t at = text.find(declared); at != std::string::npos && at < text.find("?>"))
        text.replace(at, declared.size(), "encoding=\"UTF-8\"");
    return text;
}

namespace {

// The changes are moved out of the scan, so it is spent afterwards.
template <typename Scan> std::optional<Accepted> changesIfAccepted(Scan scan) {
    if (!scan.accepts())
        return std::nullopt;
    return std::move(scan).changes();
}

} // namespace

std::optional<Accepted> accept(std::string_view bytes) {
    if (bytes.size() > maxBytes)
        return std::nullopt;
    return isBinary(bytes) ? changesIfAccepted(BinaryPlistScan(bytes))
                           : changesIfAccepted(XmlPlistScan(bytes));
}

} // namespace plistGuard
