#include "host/coretext/TextMetrics.h"

#include "host/coretext/TextLayout.h"
#include "host/runtime/BoundedCache.h"
#include "host/runtime/NeverDestroyed.h"

#include <cmath>
#include <tuple>

CGSize measureText(const std::string& text, const std::string& fontName, CGFloat pointSize, CGFloat maxWidth,
                   int numberOfLines) {
    // Labels measure the same few texts again and again (badges, names); a layout costs a pango pass.
    using Key = std::tuple<std::string, std::string, CGFloat, CGFloat, int>;
    static NeverDestroyed<BoundedCache<Key, CGSize>> sizes(4096);
    return sizes->valueFor({text, fontName, pointSize, maxWidth, numberOfLines}, [&] {
        TextStyle style{fontName, pointSize, numberOfLines};
        CGSize size = TextLayout(text, style, maxWidth).size();
        return CGSize{std::ceil(size.width), std::ceil(size.height)};
    });
}
