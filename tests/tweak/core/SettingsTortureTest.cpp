/*
 * Puts a settings file through 300 rounds in which a writer is killed part-way, then checks that
 * no read came back torn and that each round really did kill its writer.
 */
#include "tests/support/SettingsTorture.h"

#include "tests/support/DeviceRoot.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// A bounded run of the two-process torture; bench/ runs 10,000 interleavings.
TEST(SettingsTorture, AKilledWriterNeverLeavesATornReadAndTheLaterWriteWins) {
    DeviceRoot root;
    // A fresh seed each run varies the interleavings; it is printed before the run starts, so a
    // failing order can be tried again by passing the same number in.
    std::uint32_t seed = std::random_device()();
    std::cout << "settings torture seed " << seed << "\n";
    TortureFigures figures = tortureSettings(300, seed);
    for (const std::string& problem : figures.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(figures.tornReads, 0);
    EXPECT_EQ(figures.interleavings, 300);
    EXPECT_EQ(figures.kills, 300) << "every writer dies mid-run";
    EXPECT_GT(figures.writerWrites, 0);
    EXPECT_GT(figures.reads, figures.interleavings);
    std::cout << figures.interleavings << " interleavings, " << figures.kills << " kills, " << figures.reads
              << " reads, " << figures.writerWrites << " writer writes, " << figures.tornReads
              << " torn reads, " << figures.leftoverTemporaries
              << " temporary files left by killed writers\n";
}

} // namespace
