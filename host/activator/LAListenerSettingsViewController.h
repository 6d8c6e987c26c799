#pragma once

#include "host/uikit/UILabel.h"
#include "host/uikit/UIViewController.h"

#include <string>

// Activator's binding page for one listener: it lists the events assigned to the listener's name. The
// assignments are Activator's own; this page only shows them.
class LAListenerSettingsViewController : public UIViewController {
    TRIVELA_OBJECT(LAListenerSettingsViewController, UIViewController)
public:
    const std::string& listenerName() const { return m_listenerName; }
    void setListenerName(const std::string& name);

    void loadView() override;

private:
    void updateText();

    std::string m_listenerName;
    Ref<UILabel> m_label;
};
