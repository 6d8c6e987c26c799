/*
 * Walks through the credits page with text commands and checks what would leave the pane: the text
 * a composer is filled with, the URLs that are probed and the one that is opened. The tests set
 * the installed URL schemes and the ability to send messages on the host classes before the tap
 * that depends on them. The "presented" entry of the dump then tells whether the detail view or a
 * composer is still up.
 */
#include "host/messageui/MFMessageComposeViewController.h"
#include "host/uikit/UIApplication.h"
#include "tests/settings/PaneTestSupport.h"

#include <gtest/gtest.h>

// The credits page, its detail views, composers and links. Each test is a
// Settings app process of its own.
namespace {

using namespace paneTest;

TEST(CreditsPage, MailAndFollowReachTheComposerAndTheClientsInOrder) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Development");
    EXPECT_EQ(device.dump("pane")["presented"]["sheet"], "LockedUIViewController");
    device.run("settings-app tap Mail");
    json composer = device.dump("pane")["presented"];
    EXPECT_EQ(composer["sheet"], "MFMailComposeViewController");
    EXPECT_EQ(composer["texts"][0], "To: code@example.com\nSubject: Trivela\n");
    device.run("settings-app tap Send");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    // Sending the mail closed the detail view along with the composer, so it has to be opened
    // again before Follow can be tapped.
    device.run("settings-app tap Development\nsettings-app tap Follow");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["presented"], nullptr);
    // No client is installed in this test, so each of the three schemes is probed in turn and the
    // web page is opened as the last resort.
    EXPECT_EQ(pane["probedURLs"],
              json({"tweetbot:///user_profile/TrivelaCode", "tweetings:///user?screen_name=TrivelaCode",
                    "twitter://user?screen_name=TrivelaCode"}));
    EXPECT_EQ(pane["openedURLs"], json({"https://twitter.com/intent/follow?screen_name=TrivelaCode"}));
}

TEST(CreditsPage, FollowOpensTheFirstClientInstalledAndClosesTheDetail) {
    SimulatedDevice device;
    device.run("settings-app open");
    UIApplication::sharedApplication()->setInstalledURLSchemes({"tweetings", "twitter"});
    device.run("settings-app tap Credits\nsettings-app tap Design\nsettings-app tap Follow");
    json pane = device.dump("pane");
    // The first scheme is not installed and the second is, so probing stops after two. The third
    // is installed as well but must not be asked.
    EXPECT_EQ(pane["probedURLs"], json({"tweetbot:///user_profile/TrivelaDesign",
                                        "tweetings:///user?screen_name=TrivelaDesign"}));
    EXPECT_EQ(pane["openedURLs"], json({"tweetings:///user?screen_name=TrivelaDesign"}));
    EXPECT_EQ(pane["presented"], nullptr);
}

TEST(CreditsPage, APackageTileOpensThePackageManagerOnlyWhenItIsInstalled) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Development\nsettings-app tap "
               "Trivela");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["openedURLs"], json::array());
    EXPECT_EQ(pane["presented"]["sheet"], "LockedUIViewController")
        << "without a package manager nothing happens";
    UIApplication::sharedApplication()->setInstalledURLSchemes({"cydia"});
    // The earlier tap left the detail view open, so the same tile can be tapped again; this time
    // the link opens and the view closes.
    device.run("settings-app tap Trivela");
    pane = device.dump("pane");
    EXPECT_EQ(pane["openedURLs"], json({"cydia://package/app.trivela"}));
    EXPECT_EQ(pane["presented"], nullptr);
}

TEST(CreditsPage, TheMessageComposerIsAddressedToThePerson) {
    SimulatedDevice device;
    device.run(
        "settings-app open\nsettings-app tap Credits\nsettings-app tap Design\nsettings-app tap Message");
    json composer = device.dump("pane")["presented"];
    EXPECT_EQ(composer["sheet"], "MFMessageComposeViewController");
    EXPECT_EQ(composer["texts"][0], "To: design@example.com\nI'm using Trivela");
    device.run("settings-app tap Cancel");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

TEST(CreditsPage, NoMessageComposerWhereNoMessageCanBeSent) {
    SimulatedDevice device;
    // This setting belongs to the class, not to one composer, so it has to be made before the tap
    // and lasts for the rest of the process.
    MFMessageComposeViewController::setCanSendText(NO);
    device.run(
        "settings-app open\nsettings-app tap Credits\nsettings-app tap Design\nsettings-app tap Message");
    EXPECT_EQ(device.dump("pane")["presented"]["sheet"], "LockedUIViewController");
}

TEST(CreditsPage, TheDetailViewKeepsTheOrientationItWasPresentedIn) {
    SimulatedDevice device;
    // The rotation is refused while the detail view is up, so the orientation stays 1. Repeating
    // the same command after Close gives 3, which shows that the view was what held it.
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Design\nsettings-app rotate 3");
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarOrientation(), 1);
    device.run("settings-app tap Close\nsettings-app rotate 3");
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarOrientation(), 3);
}

TEST(CreditsPage, TheOriginalIdeaOnlyOffersFollow) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Credits\nsettings-app tap Original idea");
    // There is no Mail button to tap here, so the command is expected to fail, and its status is
    // compared instead of the command being run as a step that must succeed.
    EXPECT_EQ(device.status("settings-app tap Mail"), 2);
    device.run("settings-app tap Close");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

} // namespace
