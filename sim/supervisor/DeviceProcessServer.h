#pragma once

#include <filesystem>
#include <string>

// The inside of a device process under the supervisor: the in-process simulator, driven by the
// supervisor's requests on descriptor 3 until the supervisor closes it. SpringBoard's process boots; the
// Settings app's process never boots SpringBoard and opens the Settings app instead. Answers the exit
// status.
//
// Requests, one JSON object a line, each answered by one:
//   {"op":"line","text":LINE[,"anyPhase":true]}  runs a scenario line; the answer carries its output and
//                                    any error (anyPhase: a touch for the open Settings app, whose
//                                    process never boots SpringBoard)
//   {"op":"advance","to":T}          runs the run loop up to virtual time T
//   {"op":"frame","scale":S[,"above":LEVEL]}  the screen (or only the windows above LEVEL) as raw ARGB32
//   {"op":"hit","x":X,"y":Y,"above":LEVEL}    whether a window above LEVEL takes a touch there
// Every answer but a frame's carries the process's state: "now", "next" (its next event, or null),
// "front" (SpringBoard's app in front, or null) and "respring" (the process asked for a respring).
int serveDeviceProcess(const std::filesystem::path& root);
