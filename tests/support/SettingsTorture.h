#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Two processes on one settings file, as on the device: a writer doing the settings pane's
// read-modify-write again and again, killed at a random moment of each interleaving, and a reader
// doing SpringBoard's reads and, now and then, its launch write. Every read must be a whole file
// written by someone (never torn, partial or unparseable), reads never go back in time except to the
// reader's own later write, and after each kill the reader's write wins and leftovers trip nothing.
struct TortureFigures {
    int interleavings = 0;
    int kills = 0; // writers killed before they ended by themselves
    long reads = 0;
    long writerWrites = 0; // whole-file writes the writers reported
    int launchWrites = 0;
    long tornReads = 0;                // reads that were not a whole file: must be 0
    int leftoverTemporaries = 0;       // temporary files of killed writers, left beside the settings file
    std::vector<std::string> problems; // the first few failures, in words
};

// Runs in the current device root (DeviceFileSystem::current()); the same seed gives the same delays.
TortureFigures tortureSettings(int interleavings, std::uint32_t seed);
