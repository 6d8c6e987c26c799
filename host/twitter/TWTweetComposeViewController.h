#pragma once

#include "host/messageui/ComposeSheet.h"

// The tweet sheet: it keeps its initial text, and dismisses itself on Send or Cancel.
class TWTweetComposeViewController : public ComposeSheet {
    TRIVELA_OBJECT(TWTweetComposeViewController, ComposeSheet)
public:
    const std::string& initialText() const { return m_text; }
    BOOL setInitialText(const std::string& text);
    // How the user left the sheet: -1 while it is up.
    NSInteger result() const { return m_result; }

    std::vector<std::string> summary() const override { return {m_text}; }
    void finish(NSInteger result) override;

private:
    std::string m_text;
    NSInteger m_result = -1;
};
