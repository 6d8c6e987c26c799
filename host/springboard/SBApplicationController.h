#pragma once

#include "host/runtime/Runtime.h"
#include "host/springboard/SpringBoardSetup.h"

#include <string>
#include <unordered_map>
#include <vector>

class SBApplication;

// The installed apps by identifier: `applicationWithDisplayIdentifier:` before iOS 8,
// `applicationWithBundleIdentifier:` from iOS 8.
class SBApplicationController : public NSObject {
    TRIVELA_OBJECT(SBApplicationController, NSObject)
public:
    static Ref<SBApplicationController> sharedInstance();

    // Installs the apps and starts those that run, with their pids; ended processes end their apps.
    void loadApplications(const std::vector<AppSetup>& apps);

    Ref<SBApplication> applicationWithBundleIdentifier(const std::string& identifier) const;
    const std::vector<Ref<SBApplication>>& applications() const { return m_applications; }

private:
    void processDidExit(int pid);

    std::vector<Ref<SBApplication>> m_applications;
    std::unordered_map<std::string, Ref<SBApplication>> m_byBundle; // the first app of each identifier
};
