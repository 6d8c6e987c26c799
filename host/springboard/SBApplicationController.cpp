/*
 * Owns the installed apps and leads process exits back to them. loadApplications() fills the list
 * and the lookup by identifier, then hooks into the process table; from then on an ended pid is
 * matched to its app, whose process object does the rest.
 */
#include "host/springboard/SBApplicationController.h"

#include "host/springboard/ProcessTable.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SpringBoardClass.h"
#include "host/springboard/SystemVersion.h"

TRIVELA_SPRINGBOARD_CLASS(SBApplicationController, [](ClassBuilder<SBApplicationController>& cls) {
    cls.classMethod<&SBApplicationController::sharedInstance>("sharedInstance");
    if (springboard::isIOS8OrLater())
        cls.method<&SBApplicationController::applicationWithBundleIdentifier>(
            "applicationWithBundleIdentifier:");
    else
        cls.method<&SBApplicationController::applicationWithBundleIdentifier>(
            "applicationWithDisplayIdentifier:");
});

Ref<SBApplicationController> SBApplicationController::sharedInstance() {
    static Ref<SBApplicationController> shared = alloc<SBApplicationController>();
    return shared;
}

void SBApplicationController::loadApplications(const std::vector<AppSetup>& apps) {
    for (const auto& setup : apps) {
        Ref<SBApplication> app = alloc<SBApplication>()->initWithSetup(setup);
        if (setup.running)
            app->launchProcess(setup.pid);
        m_applications.push_back(app);
        // emplace() keeps the first entry, so a second app with the same identifier is listed in
        // m_applications but not found by lookup.
        m_byBundle.emplace(app->bundleIdentifier(), app);
    }
    // The handler holds a bare pointer to this controller, which must outlive it; the shared
    // instance is held by a static reference.
    ProcessTable::shared().setExitHandler([this](int pid) { processDidExit(pid); });
}

Ref<SBApplication>
SBApplicationController::applicationWithBundleIdentifier(const std::string& identifier) const {
    auto found = m_byBundle.find(identifier);
    return found == m_byBundle.end() ? nullptr : found->second;
}

// A process ended from outside SpringBoard (a signal): SpringBoard learns of it as of any exit.
void SBApplicationController::processDidExit(int pid) {
    for (const auto& app : m_applications) {
        // An app that is not running reports pid 0, which the table never gives out, so it cannot
        // match. When the process object itself began the exit, this second message returns at
        // once.
        if (app->pid() == pid)
            send<void>(app->process(), "_queue_processDidExit");
    }
}
