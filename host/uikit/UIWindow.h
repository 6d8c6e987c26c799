#pragma once

#include "host/uikit/UIView.h"

#include <vector>

class UIViewController;
class UIScreen;

using UIWindowLevel = CGFloat;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

// A window: the root of a view tree, placed on the screen by its frame and transform, stacked by level.
// Windows start hidden; a shown window takes part in hit-testing and drawing. While the device is locked
// only windows whose drawing context is secure do: nothing else shows above the lock screen.
class UIWindow : public UIView {
    TRIVELA_OBJECT(UIWindow, UIView)
public:
    UIWindow();
    ~UIWindow() override;
    UIWindow* initWithFrame(CGRect frame) override {
        UIView::initWithFrame(frame);
        return this;
    }

    UIWindowLevel windowLevel() const { return m_windowLevel; }
    void setWindowLevel(UIWindowLevel level) { m_windowLevel = level; }
    void setHidden(BOOL hidden) override;

    void makeKeyAndVisible();
    void makeKeyWindow();
    static Ref<UIWindow> keyWindow();

    Ref<UIViewController> rootViewController() const;
    void setRootViewController(Ref<UIViewController> controller);
    Ref<UIScreen> screen() const;

    // Asked through the runtime when the window's drawing context is made, the first time it is shown:
    // NO unless the system made the window to show while locked.
    virtual BOOL shouldCreateContextAsSecure() const { return m_createsSecureContext; }
    void setCreatesSecureContext(bool secure) { m_createsSecureContext = secure; }
    bool contextIsSecure() const { return m_contextIsSecure; }

    // Points between this window's coordinates and the screen's.
    CGPoint convertPointToScreen(CGPoint point) const;
    CGPoint convertPointFromScreen(CGPoint point) const;

    // Every live window, in the order made.
    static std::vector<Ref<UIWindow>> allWindows();
    // The shown windows from the bottom up: by level, then in the order they were shown. While only
    // secure contexts are shown, the others are left out.
    static std::vector<Ref<UIWindow>> windowsByLevel();
    // The device locks and unlocks.
    static void setOnlySecureContextsShown(bool onlySecure);
    // The view that a touch at a screen point reaches: windows from the top level down.
    static Ref<UIView> hitTestScreenPoint(CGPoint screenPoint, Ref<UIEvent> event,
                                          Ref<UIWindow>* hitWindow = nullptr);

    Ref<UIResponder> nextResponder() const override;

private:
    UIWindowLevel m_windowLevel = UIWindowLevelNormal;
    Ref<UIViewController> m_rootViewController;
    bool m_hasContext = false;
    bool m_contextIsSecure = false;
    bool m_createsSecureContext = false;
    unsigned long m_shownOrder = 0;
};
