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

    const std::string& fontName() const { return m_name; }
    CGFloat pointSize() const { return m_size; }

private:
    std::string m_name;
    CGFloat m_size = 0;
};
