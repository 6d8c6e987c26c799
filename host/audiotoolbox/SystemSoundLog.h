#pragma once

#include "host/audiotoolbox/AudioServices.h"

#include <vector>

// Every system sound the process has played, in order, each with the virtual time of its play.
class SystemSoundLog {
public:
    struct Play {
        SystemSoundID sound;
        double time;
        bool operator==(const Play&) const = default;
    };

    static SystemSoundLog& shared();

    void record(SystemSoundID sound);
    const std::vector<Play>& plays() const { return m_plays; }

private:
    std::vector<Play> m_plays;
};
