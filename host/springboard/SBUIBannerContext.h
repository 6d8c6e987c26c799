#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// What a banner shows: the app it speaks for and its message.
class SBUIBannerContext : public NSObject {
    TRIVELA_OBJECT(SBUIBannerContext, NSObject)
public:
    SBUIBannerContext* initWithTitleMessage(const std::string& title, const std::string& message);
    std::string title() const { return m_title; }
    std::string message() const { return m_message; }

private:
    std::string m_title;
    std::string m_message;
};
