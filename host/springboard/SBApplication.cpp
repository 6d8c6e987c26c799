/*
 * Holds an app's badge and its link to a running process. Badge changes pass through
 * setBadgeText(), which stores, saves and then tells the icons. A process starts in
 * launchProcess() and is let go in processDidExit(), which hands the exit on to the workspace;
 * m_process being set is what counts as running.
 */
#include "host/springboard/SBApplication.h"

#include "host/springboard/KeptBadges.h"
#include "host/springboard/ProcessTable.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBApplicationProcess.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/springboard/SystemVersion.h"

#include <charconv>

TRIVELA_SPRINGBOARD_CLASS(SBApplication, [](ClassBuilder<SBApplication>& cls) {
    if (springboard::isIOS8OrLater())
        cls.method<&SBApplication::bundleIdentifier>("bundleIdentifier");
    else
        cls.method<&SBApplication::bundleIdentifier>("displayIdentifier");
    cls.method<&SBApplication::displayName>("displayName");
    cls.method<&SBApplication::isRunning>("isRunning");
    cls.method<&SBApplication::pid>("pid");
    cls.method<&SBApplication::process>("_process");
    cls.method<&SBApplication::baseAppSnapshotPath>("_baseAppSnapshotPath");
    cls.method<&SBApplication::setBadge>("setBadge:");
    cls.method<&SBApplication::deactivate>("deactivate");
    cls.method<&SBApplication::willActivate>("willActivate");
    cls.method<&SBApplication::willAnimateDeactivation>("willAnimateDeactivation:");
});

SBApplication* SBApplication::initWithSetup(const AppSetup& setup) {
    m_setup = setup;
    // Set directly, not through setBadgeText(), so loading an app neither writes the badge file
    // nor touches the icons.
    m_badge = setup.badge;
    return this;
}

int SBApplication::pid() const {
    return m_process ? m_process->pid() : 0;
}

id SBApplication::process() const {
    return m_process;
}

void SBApplication::setBadge(const id& badge) {
    if (!badge) {
        setBadgeText("");
        return;
    }
    // An object without stringValue leaves the badge as it is.
    if (badge->respondsToSelector("stringValue"))
        setBadgeText(send<std::string>(badge, "stringValue"));
}

NSInteger SBApplication::badgeNumber() const {
    NSInteger value = 0;
    auto [end, error] = std::from_chars(m_badge.data(), m_badge.data() + m_badge.size(), value);
    // The whole text must be a number: "12" gives 12, while "12a" stops early and gives 0. Empty
    // or overflowing text gives 0 too.
    if (error != std::errc() || end != m_badge.data() + m_badge.size())
        return 0;
    return value;
}

void SBApplication::setBadgeText(const std::string& text) {
    // A badge of zero is no badge, as SpringBoard shows it.
    std::string badge = text == "0" ? "" : text;
    // An unchanged badge costs no file write and no icon update.
    if (badge == m_badge)
        return;
    m_badge = badge;
    // Saves the badges of all apps, so the new text must already be in m_badge.
    keptBadges::save(SBApplicationController::sharedInstance()->applications());
    if (Ref<SBIconModel> model = SBIconModel::existing())
        model->applicationBadgeDidChange(this);
}

void SBApplication::deactivate() {
    SBWorkspace& workspace = SBWorkspace::shared();
    // An app that is not in front has nothing to leave.
    if (workspace.frontApplication() == this)
        workspace.deactivateFrontApplication(NO);
}

void SBApplication::launchProcess(int wantedPid) {
    if (m_process)
        return;
    int pid = ProcessTable::shared().spawn(bundleIdentifier(), wantedPid);
    m_process = alloc<SBApplicationProcess>()->initWithPid(pid, this);
}

void SBApplication::processDidExit(SBApplicationProcess* process) {
    // An exit of a process this app no longer holds must not stop its current one.
    if (m_process != process)
        return;
    // Keeps the app alive until the workspace has been told.
    Ref<SBApplication> self(this);
    // Cleared before the workspace is told, so that it finds the app not running and its pid 0.
    m_process = nullptr;
    SBWorkspace::shared().applicationDidExit(this);
}
