#pragma once

#include "host/uikit/UIResponder.h"

#include <vector>

class UIWindow;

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
    NSInteger statusBarOrientation() const { return m_statusBarOrientation; }
    void setStatusBarOrientation(NSInteger orientation) { m_statusBarOrientation = orientation; }

    // While ignoring, touches reach no view. Calls nest.
    void beginIgnoringInteractionEvents() { ++m_ignoring; }
    void endIgnoringInteractionEvents();
    BOOL isIgnoringInteractionEvents() const { return m_ignoring > 0; }

    // Target-action: NO when there is no target.
    BOOL sendActionToFromForEvent(SEL action, const id& target, const id& sender, Ref<UIEvent> event);

private:
    BOOL m_statusBarHidden = NO;
    NSInteger m_statusBarOrientation = 1;
    int m_ignoring = 0;
};
