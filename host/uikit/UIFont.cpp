#include "host/uikit/UIFont.h"

#include "host/coretext/TextMetrics.h"

Ref<UIFont> UIFont::fontWithNameSize(const std::string& name, CGFloat size) {
    if (name.empty())
        return nullptr;
    Ref<UIFont> font = alloc<UIFont>();
    font->m_name = name;
    font->m_size = size > 0 ? size : 12;
    return font;
}

Ref<UIFont> UIFont::systemFontOfSize(CGFloat size) {
    return fontWithNameSize("HelveticaNeue", size);
}

Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat size) {
    return fontWithNameSize("HelveticaNeue-Bold", size);
}

Ref<UIFont> UIFont::italicSystemFontOfSize(CGFloat size) {
    return fontWithNameSize("HelveticaNeue-Italic", size);
}

std::string UIFont::familyName() const {
    std::size_t dash = m_name.find('-');
    std::string family = m_name.substr(0, dash);
    return family == "HelveticaNeue" ? "Helvetica Neue" : family;
}

CGFloat UIFont::lineHeight() const {
    return lineHeightFor(m_size);
}

Ref<UIFont> UIFont::fontWithSize(CGFloat size) const {
    return fontWithNameSize(m_name, size);
}

TRIVELA_CLASS(UIFont, [](ClassBuilder<UIFont>& cls) {
    cls.classMethod<&UIFont::fontWithNameSize>("fontWithName:size:");
    cls.classMethod<&UIFont::systemFontOfSize>("systemFontOfSize:");
    cls.classMethod<&UIFont::boldSystemFontOfSize>("boldSystemFontOfSize:");
    cls.classMethod<&UIFont::italicSystemFontOfSize>("italicSystemFontOfSize:");
    cls.method<&UIFont::fontName>("fontName");
    cls.method<&UIFont::pointSize>("pointSize");
    cls.method<&UIFont::familyName>("familyName");
    cls.method<&UIFont::lineHeight>("lineHeight");
    cls.method<&UIFont::fontWithSize>("fontWithSize:");
});
