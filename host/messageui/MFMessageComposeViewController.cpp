/*
 * Holds a text message's recipients and body for the shared sheet, reports the sheet's result to
 * the delegate, and answers whether messages can be sent from one process-wide switch.
 */
#include "host/messageui/MFMessageComposeViewController.h"

namespace {

// Returned by reference, so that the getter and the setter work on the same static; it is YES
// until set otherwise.
BOOL& canSend() {
    static BOOL can = YES;
    return can;
}

} // namespace

BOOL MFMessageComposeViewController::canSendText() {
    return canSend();
}

void MFMessageComposeViewController::setCanSendText(BOOL can) {
    canSend() = can;
}

std::vector<std::string> MFMessageComposeViewController::summary() const {
    std::string to;
    for (const std::string& recipient : m_recipients)
        to += (to.empty() ? "" : ", ") + recipient;
    return {"To: " + to, m_body};
}

void MFMessageComposeViewController::finish(NSInteger result) {
    send<void>(messageComposeDelegate(), "messageComposeViewController:didFinishWithResult:", id(this),
               result);
}

TRIVELA_CLASS(MFMessageComposeViewController, [](ClassBuilder<MFMessageComposeViewController>& cls) {
    // Registered on the class, as callers ask this before they make a composer. The setter has no
    // selector and is reached from C++ only.
    cls.classMethod<&MFMessageComposeViewController::canSendText>("canSendText");
    cls.method<&MFMessageComposeViewController::setRecipients>("setRecipients:");
    cls.method<&MFMessageComposeViewController::setBody>("setBody:");
    cls.method<&MFMessageComposeViewController::setMessageComposeDelegate>("setMessageComposeDelegate:");
});
