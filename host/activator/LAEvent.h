#pragma once

#include "host/runtime/Runtime.h"

#include <string>

// One Activator event: the gesture's name and the mode the device was in ("springboard", "lockscreen",
// "application"). A listener marks it handled to keep the gesture from its default action.
class LAEvent : public NSObject {
    TRIVELA_OBJECT(LAEvent, NSObject)
public:
    static Ref<LAEvent> eventWithNameMode(const std::string& name, const std::string& mode);

    std::string name() const { return m_name; }
    std::string mode() const { return m_mode; }

private:
    std::string m_name;
    std::string m_mode;
};
