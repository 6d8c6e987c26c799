#pragma once

#include <cstdint>

// System sounds, as AudioToolbox plays them. Here nothing is heard: each play is recorded in the
// SystemSoundLog, with the virtual time it was asked for.
using SystemSoundID = std::uint32_t;

inline constexpr SystemSoundID kSystemSoundID_Vibrate = 0x00000FFF;

void AudioServicesPlaySystemSound(SystemSoundID inSystemSoundID);
