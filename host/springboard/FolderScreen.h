#pragma once

#include "host/uikit/UIWindow.h"

#include <string>

class SBFolderIcon;

// An open folder: the home screen dimmed, and the folder's apps on a rounded pane in the middle. A tap
// on an app opens it; a tap beside the pane, the menu button or an app coming in front closes the folder.
class FolderScreen {
public:
    static constexpr CGFloat iconSize = 76;
    static constexpr CGFloat cellWidth = 120;
    static constexpr CGFloat cellHeight = 116;
    static constexpr int columns = 3;

    static FolderScreen& shared();

    void open(const SBFolderIcon& folderIcon);
    void close();
    bool isOpen() const { return !m_folder.empty(); }
    // The open folder's name, or empty.
    const std::string& openFolder() const { return m_folder; }
    Ref<UIWindow> window() const { return m_window; }

private:
    void addApp(UIView& pane, const std::string& bundleIdentifier, const std::string& name,
                const std::string& iconPath, CGPoint origin);

    Ref<UIWindow> m_window;
    std::string m_folder;
};
