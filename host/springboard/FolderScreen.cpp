/*
 * Shows one folder at a time in a window of its own, built anew at each opening and dropped at
 * closing. The pane is sized from the number of apps, and each app becomes an icon with a label in
 * a grid filled row by row. Taps are handed to SBScreenTouches, on the window for dismissal and on
 * each icon for opening.
 */
#include "host/springboard/FolderScreen.h"

#include "host/runtime/NeverDestroyed.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBFolder.h"
#include "host/springboard/SBFolderIcon.h"
#include "host/springboard/ScreenTouches.h"
#include "host/springboard/Screens.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"

#include <algorithm>

FolderScreen& FolderScreen::shared() {
    static NeverDestroyed<FolderScreen> screen; // like the workspace
    return screen;
}

void FolderScreen::open(const SBFolderIcon& folderIcon) {
    // A folder still open is taken down first, so that its window does not stay on screen behind
    // the new one.
    close();
    m_window = screens::makeWindow(screens::folderLevel);
    screens::orient(*m_window);
    m_window->setBackgroundColor(UIColor::colorWithWhiteAlpha(0, 0.45));
    m_window->setUserInteractionEnabled(YES);
    SBScreenTouches::addFolderDismissal(*m_window);

    const std::vector<Ref<SBApplicationIcon>>& icons = folderIcon.folder()->icons();
    // An empty folder counts as one app, which keeps the pane one row high.
    const int count = std::max<int>(1, int(icons.size()));
    // Rounds up: 7 apps give (7 + 2) / 3 = 3 rows, and so a pane of 400 by 428.
    const int rows = (count + columns - 1) / columns;
    const CGSize size = CGSizeMake(columns * cellWidth + 40, rows * cellHeight + 80);
    const CGRect bounds = m_window->bounds();
    Ref<UIView> pane = alloc<UIView>();
    pane->initWithFrame(CGRectMake((bounds.size.width - size.width) / 2,
                                   (bounds.size.height - size.height) / 2, size.width, size.height));
    pane->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.92, 0.85));
    pane->layer()->setCornerRadius(28);
    m_window->addSubview(pane);
    Ref<UILabel> title = screens::makeLabel(CGRectMake(0, 14, size.width, 36), "HelveticaNeue-Light", 26);
    title->setTextColor(UIColor::darkGrayColor());
    title->setText(folderIcon.displayName());
    pane->addSubview(title);
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // App 4 falls in column 1 of row 1, at (140, 176).
        const CGPoint origin =
            CGPointMake(20 + CGFloat(i % columns) * cellWidth, 60 + CGFloat(i / columns) * cellHeight);
        addApp(*pane, icons[i]->nodeIdentifier(), icons[i]->displayName(), icons[i]->iconImagePath(), origin);
    }
    m_folder = folderIcon.displayName();
    m_window->setHidden(NO);
}

void FolderScreen::addApp(UIView& pane, const std::string& bundleIdentifier, const std::string& name,
                          const std::string& iconPath, CGPoint origin) {
    Ref<UIImageView> icon = alloc<UIImageView>();
    // Centred in its cell, with (120 - 76) / 2 = 22 points on either side.
    icon->initWithFrame(CGRectMake(origin.x + (cellWidth - iconSize) / 2, origin.y, iconSize, iconSize));
    icon->setImage(UIImage::imageWithContentsOfFile(iconPath));
    // The layer's name is where the icon view carries its app's identifier.
    icon->layer()->setName(bundleIdentifier);
    // An image view ignores touches unless this is turned on.
    icon->setUserInteractionEnabled(YES);
    SBScreenTouches::addFolderAppTap(*icon);
    pane.addSubview(icon);
    Ref<UILabel> label =
        screens::makeLabel(CGRectMake(origin.x, origin.y + iconSize + 6, cellWidth, 18), "HelveticaNeue", 13);
    label->setTextColor(UIColor::darkGrayColor());
    label->setText(name);
    pane.addSubview(label);
}

// May be called with no folder open, as open does.
void FolderScreen::close() {
    if (m_window)
        m_window->setHidden(YES);
    m_window = nullptr;
    m_folder.clear();
}
