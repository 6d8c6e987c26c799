#pragma once

#include <cstddef>
#include <optional>
#include <string>

// One of COUNT parts of a run, as CI systems spread a suite over machines: the scenarios at positions
// INDEX, INDEX + COUNT, ... of the sorted list. Every shard of one list together runs each scenario once.
struct Shard {
    std::size_t index = 0;
    std::size_t count = 1;

    // "INDEX/COUNT" with 0 <= INDEX < COUNT; throws ScenarioError for anything else.
    static Shard parse(const std::string& text);
    // GoogleTest's convention, which CI systems set: GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX. Nothing when
    // they are not set; throws ScenarioError when they are set wrong.
    static std::optional<Shard> fromEnvironment();

    bool holds(std::size_t position) const { return position % count == index; }
    bool whole() const { return count == 1; }
    std::string text() const { return std::to_string(index) + "/" + std::to_string(count); }
};
