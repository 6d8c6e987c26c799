#pragma once

#include "host/uikit/UIResponder.h"

#include <set>
#include <string>
#include <vector>

class UIWindow;

enum UIStatusBarStyle : NSInteger {
    UIStatusBarStyleDefault = 0,      // dark text, over a light app
    UIStatusBarStyleLightContent = 1, // white text, over a wallpaper or a dark app
};

// The process's application object. Boot makes it (SpringBoard's is a subclass) and sets it as shared.
class UIApplication : public UIResponder {
    TRIVELA_OBJECT(UIApplication, UIResponder)
public:
    // The shared application; a plain one is made on first use when boot set none.
    static Ref<UIApplication> sharedApplication();
    static void setSharedApplication(Ref<UIApplication> application);

    Ref<UIWindow> keyWindow() const;
    std::vector<Ref<UIWindow>> windows() const;

    BOOL isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(BOOL hidden) { m_statusBarHidden = hidden; }
    NSInteger statusBarStyle() const { return m_statusBarStyle; }
    // The process's status bar, if it has one, draws its items in the style.
    virtual void setStatusBarStyle(NSInteger style) { m_statusBarStyle = style; }
    NSInteger statusBarOrientation() const { return m_statusBarOrientation; }
    void setStatusBarOrientation(NSInteger orientation) { m_statusBarOrientation = orientation; }

    // Target-action: NO when there is no target.
    BOOL sendActionToFromForEvent(SEL action, const id& target, const id& sender, Ref<UIEvent> event);

    // URLs, as strings. A URL can be opened when an installed app claims its scheme (the part before
    // ":"); every question and every opening is recorded, in order, for the tests and the dumps.
    BOOL canOpenURL(const std::string& url);
    BOOL openURL(const std::string& url);
    void setInstalledURLSchemes(std::set<std::string> schemes) { m_urlSchemes = std::move(schemes); }
    const std::vector<std::string>& probedURLs() const { return m_probedURLs; }
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }

private:
    bool claimsScheme(const std::string& url) const;

    std::set<std::string> m_urlSchemes;
    std::vector<std::string> m_probedURLs;
    std::vector<std::string> m_openedURLs;
    BOOL m_statusBarHidden = NO;
    NSInteger m_statusBarOrientation = 1;
    NSInteger m_statusBarStyle = UIStatusBarStyleDefault;
};
