#pragma once

#include "host/messageui/ComposeSheet.h"

// The mail composer: it keeps what it was given, and on Send or Cancel tells its delegate
// mailComposeController:didFinishWithResult:error:, which dismisses it.
class MFMailComposeViewController : public ComposeSheet {
    TRIVELA_OBJECT(MFMailComposeViewController, ComposeSheet)
public:
    const std::string& subject() const { return m_subject; }
    void setSubject(const std::string& subject) { m_subject = subject; }
    BOOL isHTML() const { return m_isHTML; }
    void setMessageBodyIsHTML(const std::string& body, BOOL isHTML);
    void setToRecipients(std::vector<std::string> recipients) { m_to = std::move(recipients); }
    id mailComposeDelegate() const { return m_delegate.lock(); }
    void setMailComposeDelegate(const id& delegate) { m_delegate = delegate.get(); }

    std::vector<std::string> summary() const override;
    void finish(NSInteger result) override;

private:
    std::string m_subject;
    std::string m_body;
    BOOL m_isHTML = NO;
    std::vector<std::string> m_to;
    Weak<NSObject> m_delegate;
};
