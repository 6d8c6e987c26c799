/*
 * Turns a request to play a sound into a log entry.
 */
#include "host/audiotoolbox/AudioServices.h"

#include "host/audiotoolbox/SystemSoundLog.h"

void AudioServicesPlaySystemSound(SystemSoundID inSystemSoundID) {
    SystemSoundLog::shared().record(inSystemSoundID);
}
