/*
 * Carries a banner's title and message as its own copies of the strings, and answers for both
 * through the runtime.
 */
#include "host/springboard/SBUIBannerContext.h"

#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBUIBannerContext, [](ClassBuilder<SBUIBannerContext>& cls) {
    cls.method<&SBUIBannerContext::title>("title");
    cls.method<&SBUIBannerContext::message>("message");
});

SBUIBannerContext* SBUIBannerContext::initWithTitleMessage(const std::string& title,
                                                           const std::string& message) {
    m_title = title;
    m_message = message;
    return this;
}
