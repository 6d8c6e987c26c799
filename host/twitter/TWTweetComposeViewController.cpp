/*
 * Holds the tweet text and the result the sheet was closed with; the text setter is the method
 * registered here for the runtime.
 */
#include "host/twitter/TWTweetComposeViewController.h"

BOOL TWTweetComposeViewController::setInitialText(const std::string& text) {
    m_text = text;
    return YES;
}

void TWTweetComposeViewController::finish(NSInteger result) {
    // Stored before dismissing, so code run by the dismissal already reads the final result.
    m_result = result;
    dismissViewControllerAnimatedCompletion(YES, nullptr);
}

TRIVELA_CLASS(TWTweetComposeViewController, [](ClassBuilder<TWTweetComposeViewController>& cls) {
    cls.method<&TWTweetComposeViewController::setInitialText>("setInitialText:");
});
