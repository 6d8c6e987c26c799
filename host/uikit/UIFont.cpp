/*
 * Builds font objects that hold just a name and a size; the system fonts are fixed names passed
 * through the same factory.
 */
#include "host/uikit/UIFont.h"

#include "host/coretext/TextMetrics.h"

Ref<UIFont> UIFont::fontWithNameSize(const std::string& name, CGFloat size) {
    // An empty name gives null; other names are taken unchecked.
    if (name.empty())
        return nullptr;
    Ref<UIFont> font = alloc<UIFont>();
    font->m_name = name;
    // Zero and negative sizes become 12, so pointSize() is positive for fonts made here.
    font->m_size = size > 0 ? size : 12;
    return font;
}

Ref<UIFont> UIFont::systemFontOfSize(CGFloat size) {
    return fontWithNameSize("HelveticaNeue", size);
}

Ref<UIFont> UIFont::boldSystemFontOfSize(CGFloat size) {
    return fontWithNameSize("HelveticaNeue-Bold", size);
}

TRIVELA_CLASS(UIFont, [](ClassBuilder<UIFont>& cls) {
    cls.classMethod<&UIFont::fontWithNameSize>("fontWithName:size:");
    cls.classMethod<&UIFont::systemFontOfSize>("systemFontOfSize:");
    cls.classMethod<&UIFont::boldSystemFontOfSize>("boldSystemFontOfSize:");
    cls.method<&UIFont::fontName>("fontName");
    cls.method<&UIFont::pointSize>("pointSize");
});
