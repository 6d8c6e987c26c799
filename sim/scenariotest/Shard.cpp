#include "sim/scenariotest/Shard.h"

#include "sim/CommandRegistry.h"

#include <charconv>
#include <cstdlib>

namespace {

// A shard count beyond this is a typo: no CI farm has a million machines.
constexpr std::size_t maxShards = 1'000'000;

std::optional<std::size_t> number(std::string_view text) {
    std::size_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > maxShards)
        return std::nullopt;
    return value;
}

Shard checked(std::optional<std::size_t> index, std::optional<std::size_t> count, const std::string& text) {
    if (!index || !count || *count == 0 || *index >= *count)
        throw ScenarioError("a shard is INDEX/COUNT with 0 <= INDEX < COUNT, not \"" + text + "\"");
    return {*index, *count};
}

} // namespace

Shard Shard::parse(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return checked(std::nullopt, std::nullopt, text);
    const std::string_view whole(text);
    return checked(number(whole.substr(0, slash)), number(whole.substr(slash + 1)), text);
}

std::optional<Shard> Shard::fromEnvironment() {
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    if (!total)
        return std::nullopt;
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    const std::string text = std::string(index ? index : "") + "/" + total;
    return checked(index ? number(index) : std::nullopt, number(total), text);
}
