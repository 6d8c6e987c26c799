#pragma once

#include "host/springboard/SBApplication.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardSetup.h"
#include "tests/support/DeviceRoot.h"

#include <string>
#include <vector>

// A SpringBoard process for one test, without the extension: an iPad of the given system version with
// a few apps (Mail badged and running, Clock running, Notes badged in the folder "Work", the generic
// web-view service). Tests change `setup` before launching.
class SpringBoardHarness {
public:
    explicit SpringBoardHarness(const std::string& systemVersion = "8.1", const std::string& model = "iPad");

    Ref<SpringBoard> launch();
    Ref<SBApplication> app(const std::string& bundle) const;
    Ref<SBIconView> iconView(const std::string& identifier) const;

    SpringBoardSetup setup;

private:
    DeviceRoot m_root;
};

// What the recording hooks saw, in order: each hooked selector's name, written after its previous
// implementation returned, as the extension's hooks that call it first see it.
std::vector<std::string>& recordedCalls();
