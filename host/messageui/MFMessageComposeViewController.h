#pragma once

#include "host/messageui/ComposeSheet.h"

// The message composer: it keeps what it was given, and on Send or Cancel tells its delegate
// messageComposeViewController:didFinishWithResult:, which dismisses it.
class MFMessageComposeViewController : public ComposeSheet {
    TRIVELA_OBJECT(MFMessageComposeViewController, ComposeSheet)
public:
    // Whether the device can send messages; a fixture may say it cannot.
    static BOOL canSendText();
    static void setCanSendText(BOOL can);

    const std::vector<std::string>& recipients() const { return m_recipients; }
    void setRecipients(std::vector<std::string> recipients) { m_recipients = std::move(recipients); }
    const std::string& body() const { return m_body; }
    void setBody(const std::string& body) { m_body = body; }
    id messageComposeDelegate() const { return m_delegate.lock(); }
    void setMessageComposeDelegate(const id& delegate) { m_delegate = delegate.get(); }

    std::vector<std::string> summary() const override;
    void finish(NSInteger result) override;

private:
    std::vector<std::string> m_recipients;
    std::string m_body;
    Weak<NSObject> m_delegate;
};
