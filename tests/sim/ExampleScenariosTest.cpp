#include "sim/BuildPaths.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"
#include "sim/TemporaryRoot.h"
#include "sim/expect/PictureDifference.h"
#include "sim/supervisor/Supervisor.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TestNames.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Example {
    std::string name;
    bool inOneProcess; // false: it resprings, or opens the Settings app beside SpringBoard
};

const Example examples[] = {{"demo", true}, {"settings-pane", true}};
// The tour prints no dumps: its checks are its `expect` lines and its pictures, which its own test runs and
// compares with docs/tour.
const std::set<std::string> runInSections = {"tour"};

fs::path scenarios() {
    return sourceTree() / "sim/scenarios";
}

// A scratch folder as the working folder, with the folders the script's pictures go to: a run draws its
// pictures there, never into the tree.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& script) : m_previous(fs::current_path()) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string command, file;
            if (words >> command >> file && command == "shot") {
                fs::create_directories(m_folder.path() / fs::path(file).parent_path());
                m_shots.push_back(file);
            }
        }
        fs::current_path(m_folder.path());
    }
    ~ScratchFolder() { fs::current_path(m_previous); }

    fs::path path() const { return m_folder.path(); }
    // The pictures the script draws, as its lines name them.
    const std::vector<std::string>& shots() const { return m_shots; }

private:
    TemporaryRoot m_folder;
    fs::path m_previous;
    std::vector<std::string> m_shots;
};

// Text drawn by another build of pango may move an edge by a shade.
constexpr int pictureTolerance = 16;

// The pictures a scenario draws into docs/ are the README's, drawn by `./trivela docs`: they must not go
// stale.
void expectCurrentPictures(const ScratchFolder& scratch) {
    for (const std::string& shot : scratch.shots()) {
        if (shot.rfind("docs/", 0) != 0)
            continue;
        Surface fresh = adoptSurface(cairo_image_surface_create_from_png((scratch.path() / shot).c_str()));
        Surface committed = adoptSurface(cairo_image_surface_create_from_png((sourceTree() / shot).c_str()));
        ASSERT_EQ(cairo_surface_status(fresh.get()), CAIRO_STATUS_SUCCESS) << shot;
        ASSERT_EQ(cairo_surface_status(committed.get()), CAIRO_STATUS_SUCCESS)
            << shot << ": run ./trivela docs";
        const PictureDifference difference =
            PictureDifference::between(fresh.get(), committed.get(), pictureTolerance);
        EXPECT_LT(difference.share(), 0.002) << shot << " is stale: run ./trivela docs";
    }
}

std::string inOneProcess(const std::string& script, const std::string& name) {
    std::ostringstream out;
    std::istringstream lines(script);
    Simulator simulator(std::nullopt, out);
    simulator.files().references = scenarios();
    EXPECT_EQ(ScenarioRunner(simulator).run(lines, name), 0) << name;
    return out.str();
}

std::string supervised(const std::string& script, const std::string& name) {
    std::ostringstream out;
    std::istringstream lines(script);
    Supervisor supervisor({buildPaths::simulator(), std::nullopt}, out);
    supervisor.files().references = scenarios();
    EXPECT_EQ(supervisor.run(lines, name), 0) << name;
    return out.str();
}

class ExampleScenario : public testing::TestWithParam<Example> {};

} // namespace

// `./trivela docs` writes the expected dumps again after a deliberate change.
TEST_P(ExampleScenario, GivesTheDumpsCheckedInBesideIt) {
    const Example& example = GetParam();
    const std::string script = fileText(scenarios() / (example.name + ".trivela"));
    ASSERT_FALSE(script.empty());
    const fs::path expectedFile = scenarios() / (example.name + ".dumps");
    ASSERT_TRUE(fs::is_regular_file(expectedFile)) << expectedFile << ": run ./trivela docs";
    const std::string expected = fileText(expectedFile);
    ScratchFolder scratch(script);
    EXPECT_EQ(supervised(script, example.name), expected) << "under the supervisor";
    expectCurrentPictures(scratch);
    if (example.inOneProcess) {
        EXPECT_EQ(inOneProcess(script, example.name), expected) << "in one process";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ExampleScenario, testing::ValuesIn(examples), NamedCase());

TEST(ExampleScenarios, EveryScenarioOfTheFolderIsCompared) {
    std::set<std::string> compared = runInSections;
    for (const Example& example : examples)
        compared.insert(example.name);
    for (const fs::directory_entry& entry : fs::directory_iterator(scenarios())) {
        if (entry.path().extension() == ".trivela") {
            EXPECT_TRUE(compared.count(entry.path().stem().string())) << entry.path();
        }
    }
}
