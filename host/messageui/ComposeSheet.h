#pragma once

#include "host/uikit/UILabel.h"
#include "host/uikit/UIViewController.h"

#include <string>
#include <vector>

// The page the composers and the tweet sheet share: a white sheet in its own navigation bar, with Cancel
// at the left and Send at the right, showing what the sheet was given. Subclasses say what Send and
// Cancel do.
class ComposeSheet : public UIViewController {
    TRIVELA_OBJECT(ComposeSheet, UIViewController)
public:
    static constexpr NSInteger resultCancelled = 0;
    static constexpr NSInteger resultSent = 1;

    void loadView() override;
    // What the sheet shows, line by line.
    virtual std::vector<std::string> summary() const { return {}; }
    virtual void finish(NSInteger result) { (void)result; }

    void cancelPressed(const id&) { finish(resultCancelled); }
    void sendPressed(const id&) { finish(resultSent); }

private:
    Ref<UILabel> m_text;
};
