/*
 * Holds a mail's fields for the shared sheet, turns them into the lines it shows, and passes the
 * sheet's result to the delegate.
 */
#include "host/messageui/MFMailComposeViewController.h"

void MFMailComposeViewController::setMessageBodyIsHTML(const std::string& body, BOOL isHTML) {
    m_body = body;
    m_isHTML = isHTML;
}

std::vector<std::string> MFMailComposeViewController::summary() const {
    std::string to;
    // The separator comes only after an earlier recipient: "a" and "b" give "a, b", and an empty
    // list leaves just "To: ".
    for (const std::string& recipient : m_to)
        to += (to.empty() ? "" : ", ") + recipient;
    return {"To: " + to, "Subject: " + m_subject, m_body};
}

// The error is nil: the stand-in never fails to send.
void MFMailComposeViewController::finish(NSInteger result) {
    // The delegate is held weakly, so it is looked up anew for each result.
    send<void>(mailComposeDelegate(), "mailComposeController:didFinishWithResult:error:", id(this), result,
               id());
}

TRIVELA_CLASS(MFMailComposeViewController, [](ClassBuilder<MFMailComposeViewController>& cls) {
    cls.method<&MFMailComposeViewController::setSubject>("setSubject:");
    cls.method<&MFMailComposeViewController::setMessageBodyIsHTML>("setMessageBody:isHTML:");
    cls.method<&MFMailComposeViewController::setToRecipients>("setToRecipients:");
    cls.method<&MFMailComposeViewController::setMailComposeDelegate>("setMailComposeDelegate:");
});
