/*
 * Cuts a fixture and a scenario out of the documentation and runs them on a simulated device, so
 * that a reader's copy keeps working.
 */
#include "tests/support/SimulatedDevice.h"
#include "tests/support/SourceTree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// The body of the fenced block whose opening line is "```" + info.
std::string fencedBlock(const std::string& text, const std::string& info) {
    const std::string opening = "```" + info + "\n";
    auto from = text.find(opening);
    if (from == std::string::npos)
        return "";
    from += opening.size();
    // The + 1 keeps the newline before the closing fence: a body of two lines "a" and "b" comes
    // back as "a\nb\n".
    return text.substr(from, text.find("\n```", from) - from + 1);
}

} // namespace

// The example of docs/scenarios.md runs as it stands, from a folder holding the fixture as example.json.
TEST(Docs, TheScenarioExampleRunsAsItStands) {
    const std::string doc = fileText(sourceTree() / "docs/scenarios.md");
    const std::string fixture = fencedBlock(doc, "json example-fixture");
    const std::string scenario = fencedBlock(doc, "text example-scenario");
    ASSERT_FALSE(fixture.empty());
    ASSERT_FALSE(scenario.empty());

    SimulatedDevice device;
    const std::filesystem::path folder = device.simulator().root() / "example";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scenario reads it.
    std::ofstream(folder / "example.json") << fixture;
    // The example names its files relative to the working folder, so this comes before the run.
    std::filesystem::current_path(folder);
    testing::internal::CaptureStderr();
    EXPECT_EQ(device.status(scenario), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("warning"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "example-panel.png"));
    nlohmann::json apps = device.dump("apps");
    EXPECT_EQ(apps["apps"].size(), 5u);
    EXPECT_EQ(apps["apps"][1]["badge"], "12");
}
