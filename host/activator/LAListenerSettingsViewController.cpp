/*
 * Builds a white page with one wrapping grey label and keeps its text in step with the listener's
 * name. The name may be set before or after the view loads, as both paths end in the same text
 * update.
 */
#include "host/activator/LAListenerSettingsViewController.h"

#include "host/uikit/UIScreen.h"

void LAListenerSettingsViewController::setListenerName(const std::string& name) {
    m_listenerName = name;
    updateText();
}

void LAListenerSettingsViewController::loadView() {
    CGRect screen = UIScreen::mainScreen()->bounds();
    Ref<UIView> page = alloc<UIView>()->initWithFrame(screen);
    page->setBackgroundColor(UIColor::whiteColor());
    m_label = alloc<UILabel>()->initWithFrame(CGRectMake(20, 84, screen.size.width - 40, 60));
    m_label->setNumberOfLines(0);
    m_label->setTextColor(UIColor::grayColor());
    page->addSubview(m_label);
    setView(page);
    updateText();
}

void LAListenerSettingsViewController::updateText() {
    // Before loadView there is no label; the name is already stored, and loadView writes it out
    // later.
    if (m_label)
        m_label->setText("No events are assigned to " + m_listenerName + ".");
}

TRIVELA_CLASS(LAListenerSettingsViewController, [](ClassBuilder<LAListenerSettingsViewController>& cls) {
    cls.method<&LAListenerSettingsViewController::listenerName>("listenerName");
    cls.method<&LAListenerSettingsViewController::setListenerName>("setListenerName:");
});
