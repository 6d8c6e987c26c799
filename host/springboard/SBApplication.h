#pragma once

#include "host/runtime/Runtime.h"
#include "host/springboard/SpringBoardSetup.h"

#include <string>

class SBApplicationProcess;

// An installed app: its identity, badge, process and snapshots. Its identifier answers to
// `displayIdentifier` before iOS 8 and to `bundleIdentifier` from iOS 8.
class SBApplication : public NSObject {
    TRIVELA_OBJECT(SBApplication, NSObject)
public:
    // Snapshots of an app lie in a folder named after it under here.
    static inline const std::string snapshotBasePath = "/var/mobile/Library/Caches/Snapshots";

    SBApplication* initWithSetup(const AppSetup& setup);

    const std::string& bundleIdentifier() const { return m_setup.bundleIdentifier; }
    std::string displayName() const { return m_setup.displayName; }
    BOOL isRunning() const { return m_process != nullptr; }
    int pid() const;
    id process() const;
    std::string baseAppSnapshotPath() const { return snapshotBasePath; }
    // nil clears the badge; an object answering stringValue sets its text.
    void setBadge(const id& badge);
    // Leaves the front, without ending the process.
    void deactivate();
    // The moments the app comes to the front and starts leaving it; the workspace sends them.
    void willActivate() {}
    void willAnimateDeactivation(BOOL) {}

    const std::string& badgeText() const { return m_badge; }
    // The badge as a number, as icons report it: 0 for none or for a text that is not a number.
    NSInteger badgeNumber() const;
    void setBadgeText(const std::string& text);
    const std::string& iconPath() const { return m_setup.iconPath; }

    // Starts the app's process, with the wanted pid when it is free; nothing when it already runs.
    void launchProcess(int wantedPid = 0);
    void processDidExit(SBApplicationProcess* process);

private:
    AppSetup m_setup;
    std::string m_badge;
    Ref<SBApplicationProcess> m_process;
};
