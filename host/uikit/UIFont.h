#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// A font by name and point size. The system font is Helvetica Neue, as on iOS 7 and 8.
class UIFont : public NSObject {
    TRIVELA_OBJECT(UIFont, NSObject)
public:
    static Ref<UIFont> fontWithNameSize(const std::string& name, CGFloat size);
    static Ref<UIFont> systemFontOfSize(CGFloat size);
    static Ref<UIFont> boldSystemFontOfSize(CGFloat size);
    static Ref<UIFont> italicSystemFontOfSize(CGFloat size);

    const std::string& fontName() const { return m_name; }
    CGFloat pointSize() const { return m_size; }
    std::string familyName() const;
    // A line's height: Helvetica Neue's ascender, descender and line gap, about 1.2 em.
    CGFloat lineHeight() const;
    Ref<UIFont> fontWithSize(CGFloat size) const;

private:
    std::string m_name;
    CGFloat m_size = 0;
};
