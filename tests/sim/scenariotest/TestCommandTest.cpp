/*
 * Runs the simulator's `test` command as a separate program on a scratch folder of scenarios and
 * checks what a user or a build server sees: exit status, printed lines, JUnit XML and the HTML
 * report. The fixture first lets the simulator take reference pictures and then changes one
 * scenario, so every test starts with one pass and two failures. Commands go through the shell,
 * and the XML is read back with xmllint. The last test splits the scenarios over two shards and
 * merges their JUnit files.
 */
#include "sim/TemporaryRoot.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/SourceTree.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// A fixed command line of our own programs and the scratch folder's paths: no outside text reaches it.
CommandOutput runWithErrors(const std::string& command) {
    // Error messages join the captured output, so the searches below find a text whichever stream
    // it was printed on.
    return runCommand(command + " 2>&1");
}

// Single quotes keep spaces in a path from splitting the argument; the path itself must hold no
// single quote.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

CommandOutput simulator(const std::string& arguments) {
    return runWithErrors(std::string("'") + TRIVELA_SIM_PROGRAM + "' " + arguments);
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // simulator starts.
    std::ofstream(path) << text;
}

// A folder of scenarios as a user keeps them: one that passes, a wrong `expect`, a picture that changed,
// the last two in a subfolder with their reference pictures beside them.
class ScenarioFolder : public testing::Test {
protected:
    void SetUp() override {
        write(path("passes.trivela"),
              "boot\nsettings {\"enable\": true}\nwait 1.5\n"
              "expect statusbar items[identifier=app.trivela.statusitem].visible == true\n"
              "expect-shot home.png\n");
        write(path("more/wrong-expect.trivela"),
              "boot\nwait 1\nexpect statusbar items[identifier=app.trivela.statusitem].visible == true\n");
        write(path("more/changed-picture.trivela"), "boot\nbadge com.apple.mobilenotes 4\nwait 1\n"
                                                    "expect-shot pictures/notes.png\n");
        // Takes the references while the badge is still 4. The rewrite to 9 has to come after
        // this, or the reference would show 9 too and the scenario would pass. A failed ASSERT
        // here keeps the test body from running.
        CommandOutput update = simulator("test --update " + quoted(m_folder.path()));
        ASSERT_EQ(update.status, 1) << "only the wrong expect fails:\n" << update.output;
        ASSERT_TRUE(fs::is_regular_file(path("home.png")));
        ASSERT_TRUE(fs::is_regular_file(path("more/pictures/notes.png")));
        // The behaviour changed since the reference was taken.
        write(path("more/changed-picture.trivela"), "boot\nbadge com.apple.mobilenotes 9\nwait 1\n"
                                                    "expect-shot pictures/notes.png\n");
    }

    fs::path path(const std::string& name) const { return m_folder.path() / name; }

    TemporaryRoot m_folder;
    // Kept apart from the scenarios so that results do not land among them; it also serves as a
    // folder without scenarios.
    TemporaryRoot m_outputs;
};

// What xmllint finds at the expression, without its newline.
std::string xpath(const fs::path& file, const std::string& expression) {
    // The expression stands in double quotes for the shell, so string literals inside it must use
    // single quotes.
    std::string found = runWithErrors("xmllint --xpath \"" + expression + "\" " + quoted(file)).output;
    while (!found.empty() && found.back() == '\n')
        found.pop_back();
    return found;
}

} // namespace

TEST_F(ScenarioFolder, FailuresGiveExitOneAJUnitFileAndAReportWithTheDifferencePicture) {
    const fs::path junit = m_outputs.path() / "junit.xml", report = m_outputs.path() / "report";
    CommandOutput run = simulator("test " + quoted(m_folder.path()) + " --junit " + quoted(junit) +
                                  " --report " + quoted(report));
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("pass  " + path("passes.trivela").string()), std::string::npos) << run.output;
    EXPECT_NE(
        run.output.find("FAIL  " + path("more/wrong-expect.trivela").string() + ":3: expected statusbar"),
        std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("FAIL  " + path("more/changed-picture.trivela").string() +
                              ":4: the screen differs from " + path("more/pictures/notes.png").string()),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("3 scenarios: 1 passed, 2 failed, 0 could not run"), std::string::npos)
        << run.output;
    // The difference picture is also written beside the reference, not just into the report.
    EXPECT_TRUE(fs::is_regular_file(path("more/pictures/notes.difference.png")));

    CommandOutput valid = runWithErrors("xmllint --noout " + quoted(junit));
    EXPECT_EQ(valid.status, 0) << valid.output;
    EXPECT_EQ(xpath(junit, "count(//testsuite/testcase)"), "3");
    // string() takes the first match in document order, so this also checks that changed-picture
    // is listed before wrong-expect.
    EXPECT_EQ(xpath(junit, "string(//testcase[failure]/@name)"), "changed-picture");
    EXPECT_EQ(xpath(junit, "count(//testcase/failure[@type='expectation'])"), "2");
    EXPECT_EQ(xpath(junit, "string(/testsuites/testsuite/@failures)"), "2");

    const std::string index = fileText(report / "index.html");
    EXPECT_NE(index.find("wrong-expect.trivela:3: expected statusbar"), std::string::npos) << index;
    for (const char* picture : {"reference", "actual", "difference"}) {
        const std::string name = "-changed-picture-" + std::string(picture) + ".png";
        const auto at = index.find(name + "\"");
        ASSERT_NE(at, std::string::npos) << picture;
        // Recovers the whole file name from the page, whose beginning the test does not know. For
        // a quoted "x-changed-picture-actual.png", `at` is the dash after x, rfind gives the
        // opening quote, substr yields "x", and adding `name` completes the path relative to the
        // report folder.
        const std::string file = index.substr(index.rfind('"', at) + 1, at - index.rfind('"', at) - 1) + name;
        EXPECT_TRUE(fs::is_regular_file(report / file)) << file;
    }
}

// A line that cannot run outweighs a failed expectation: exit 2, reported as the scenario's error.
TEST_F(ScenarioFolder, ALineThatCannotRunGivesExitTwo) {
    write(path("broken.trivela"), "boot\nfrobnicate\n");
    const fs::path junit = m_outputs.path() / "junit.xml";
    CommandOutput run = simulator("test " + quoted(m_folder.path()) + " --junit " + quoted(junit));
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("ERROR " + path("broken.trivela").string() + ":2: unknown command"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(xpath(junit, "string(//testcase[error]/@name)"), "broken");

    EXPECT_EQ(simulator("test " + quoted(path("passes.trivela"))).status, 0) << "a file alone";
    // The folder already holds junit.xml, so files that are not scenarios do not count as any.
    EXPECT_EQ(simulator("test " + quoted(m_outputs.path())).status, 2) << "a folder without scenarios";
    EXPECT_EQ(simulator("test " + quoted(path("missing"))).status, 2);
}

// Two shards, by the option and by GoogleTest's variables, run each scenario once between them; their JUnit
// files merge into one report.
TEST_F(ScenarioFolder, TwoShardsRunEachScenarioOnceAndTheirReportsMerge) {
    const fs::path first = m_outputs.path() / "0.xml", second = m_outputs.path() / "1.xml",
                   merged = m_outputs.path() / "all.xml";
    CommandOutput zero =
        simulator("test --shard 0/2 " + quoted(m_folder.path()) + " --junit " + quoted(first));
    // The variables must precede the program, which `simulator` puts first, so this command is put
    // together by hand.
    CommandOutput one =
        runWithErrors("GTEST_SHARD_INDEX=1 GTEST_TOTAL_SHARDS=2 '" + std::string(TRIVELA_SIM_PROGRAM) +
                      "' test " + quoted(m_folder.path()) + " --junit " + quoted(second));
    EXPECT_NE(zero.output.find("in shard 0/2"), std::string::npos) << zero.output;
    EXPECT_NE(one.output.find("in shard 1/2"), std::string::npos) << one.output;
    // A multiset keeps duplicates: a scenario run by both shards would appear twice and break the
    // comparison, where a set would hide it.
    std::multiset<std::string> ran;
    for (const fs::path& file : {first, second}) {
        // The leading 0 lets stoi read an empty or non-numeric answer as 0 instead of throwing,
        // while "2" becomes "02" and stays 2.
        const int count = std::stoi("0" + xpath(file, "count(//testcase)"));
        // XPath counts from 1, and the parentheses make the index run over the whole document
        // rather than within each suite.
        for (int i = 1; i <= count; ++i)
            ran.insert(xpath(file, "string((//testcase)[" + std::to_string(i) + "]/@name)"));
    }
    EXPECT_EQ(ran, (std::multiset<std::string>{"changed-picture", "passes", "wrong-expect"}));

    CommandOutput merge = runWithErrors(quoted(sourceTree() / "trivela") + " junit-merge " + quoted(merged) +
                                        " " + quoted(first) + " " + quoted(second));
    ASSERT_EQ(merge.status, 0) << merge.output;
    // Merging keeps one suite per shard file and does not join their cases into one.
    EXPECT_EQ(xpath(merged, "count(//testsuite)"), "2");
    EXPECT_EQ(xpath(merged, "count(//testcase)"), "3");

    // Shard numbers start at 0, so with two shards 1 is the last; a total that is no number ends
    // with 2 as well.
    EXPECT_EQ(simulator("test --shard 2/2 " + quoted(m_folder.path())).status, 2);
    EXPECT_EQ(runWithErrors("GTEST_TOTAL_SHARDS=x '" + std::string(TRIVELA_SIM_PROGRAM) + "' test " +
                            quoted(m_folder.path()))
                  .status,
              2);
}
