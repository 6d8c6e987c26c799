#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// A status item of libstatusbar: an image shown in the status bar by name while it is visible.
// Alignment 2 places it on the right-hand side; any other value on the left.
class LSStatusBarItem : public NSObject {
    TRIVELA_OBJECT(LSStatusBarItem, NSObject)
public:
    static constexpr NSInteger alignmentLeft = 1;
    static constexpr NSInteger alignmentRight = 2;

    ~LSStatusBarItem() override;

    LSStatusBarItem* initWithIdentifierAlignment(const std::string& identifier, NSInteger alignment);

    std::string identifier() const { return m_identifier; }
    NSInteger alignment() const { return m_alignment; }
    std::string imageName() const { return m_imageName; }
    void setImageName(const std::string& imageName);
    // The device folder the item's images lie in, named by the extension that made it; until then the
    // item shows no image.
    std::string imageDirectory() const { return m_imageDirectory; }
    void setImageDirectory(const std::string& imageDirectory);
    BOOL isVisible() const { return m_visible; }
    void setVisible(BOOL visible);

private:
    std::string m_identifier;
    NSInteger m_alignment = alignmentLeft;
    std::string m_imageName;
    std::string m_imageDirectory;
    bool m_visible = true;
    bool m_registered = false;
};
