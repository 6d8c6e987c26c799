#pragma once

#include "host/uikit/UIView.h"

#include <string>

// A controller of one view, made on first use by loadView. Appearance calls come from whoever shows it.
class UIViewController : public UIResponder {
    TRIVELA_OBJECT(UIViewController, UIResponder)
public:
    UIViewController* init() { return this; }

    Ref<UIView> view();
    Ref<UIView> viewIfLoaded() const { return m_view; }
    BOOL isViewLoaded() const { return bool(m_view); }
    void setView(Ref<UIView> view);
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(BOOL) {}
    virtual void viewDidAppear(BOOL) {}
    virtual void viewWillDisappear(BOOL) {}
    virtual void viewDidDisappear(BOOL) {}

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title) { m_title = title; }

    Ref<UIResponder> nextResponder() const override;

private:
    Ref<UIView> m_view;
    std::string m_title;
};
