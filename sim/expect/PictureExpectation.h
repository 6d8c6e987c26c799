#pragma once

#include "sim/CommandRegistry.h"

#include <filesystem>
#include <string>

class ScenarioDevice;

// `expect-shot FILE [TOLERANCE [SHARE%]]`: the screen matches the reference picture FILE (a PNG file of the
// screen at scale 1 or 2, found in the scenario's references folder) when at most SHARE% of its pixels have
// a channel more than TOLERANCE (0 to 255) apart. When it does not, the screen and a picture of the
// differences are written beside the reference, as NAME.actual.png and NAME.difference.png. A device whose
// files say so takes the screen as the new reference instead.
class PictureExpectation {
public:
    static constexpr int defaultTolerance = 16; // text drawn by another build of pango moves an edge a shade
    static constexpr double defaultSharePercent = 0.01; // a new badge on one icon is 0.07 %

    // Throws ScenarioError for arguments it cannot use.
    static PictureExpectation parse(const CommandArguments& args);

    // Throws ExpectationFailed when the screen does not match, ScenarioError when the reference cannot be
    // read or a picture cannot be written.
    void check(ScenarioDevice& device) const;

    // Where a failed check writes the screen and its differences: beside the reference.
    static std::filesystem::path actualPicture(const std::filesystem::path& reference);
    static std::filesystem::path differencePicture(const std::filesystem::path& reference);

private:
    PictureExpectation(std::string file, int tolerance, double sharePercent)
        : m_file(std::move(file)), m_tolerance(tolerance), m_sharePercent(sharePercent) {}

    std::string m_file;
    int m_tolerance;
    double m_sharePercent;
};
