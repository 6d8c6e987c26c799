/*
 * Builds the sheet's view on loading: a screen-sized page with a navigation bar and one label that
 * shows the lines of summary(). Button taps come back by selector to cancelPressed and
 * sendPressed, which hand their result to the subclass's finish().
 */
#include "host/messageui/ComposeSheet.h"

#include "host/uikit/UINavigationBar.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIScreen.h"

void ComposeSheet::loadView() {
    const CGRect screen = UIScreen::mainScreen()->bounds();
    Ref<UIView> page = alloc<UIView>()->initWithFrame(screen);
    page->setBackgroundColor(UIColor::whiteColor());
    Ref<UINavigationBar> bar = alloc<UINavigationBar>()->initWithFrame(
        CGRectMake(0, 20, screen.size.width, UINavigationBar::height));
    bar->setBackgroundColor(UIColor::colorWithWhiteAlpha(0.97, 1));
    navigationItem()->setLeftBarButtonItem(alloc<UIBarButtonItem>()->initWithTitleStyleTargetAction(
        "Cancel", UIBarButtonItemStylePlain, id(this), "cancelPressed:"));
    navigationItem()->setRightBarButtonItem(alloc<UIBarButtonItem>()->initWithTitleStyleTargetAction(
        "Send", UIBarButtonItemStyleDone, id(this), "sendPressed:"));
    bar->showItem(navigationItem(), nullptr);
    page->addSubview(bar);
    std::string text;
    // The line break goes in front of a line once there is text before it, so "To: a" and
    // "Subject: b" are joined with no break at either end.
    for (const std::string& line : summary())
        text += (text.empty() ? "" : "\n") + line;
    m_text = alloc<UILabel>()->initWithFrame(CGRectMake(20, 84, screen.size.width - 40, 200));
    // Zero lets the label use as many lines as the text needs.
    m_text->setNumberOfLines(0);
    m_text->setText(text);
    page->addSubview(m_text);
    setView(page);
}

TRIVELA_CLASS(ComposeSheet, [](ClassBuilder<ComposeSheet>& cls) {
    cls.method<&ComposeSheet::cancelPressed>("cancelPressed:");
    cls.method<&ComposeSheet::sendPressed>("sendPressed:");
});
