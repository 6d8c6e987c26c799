#pragma once

#include <gtest/gtest.h>
#include <string>
#include <string_view>

// Every parameterised suite names its cases (INSTANTIATE_TEST_SUITE_P's fourth argument), so that each test
// name says what the case is, is the same at every build and is unique: gtest's default is the case's index,
// and CTest would otherwise show the parameter's raw bytes.

// A name made of the given words: letters and digits kept, every other run of characters one underscore.
std::string testName(std::string_view words);

// For cases that carry their own `name`.
struct NamedCase {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return testName(info.param.name);
    }
};

// For cases that are plain words (const char*, std::string).
struct WordCase {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return testName(info.param);
    }
};

// For a suite of one flag: the words for YES and for NO.
inline auto flagNames(std::string yes, std::string no) {
    return [=](const testing::TestParamInfo<bool>& info) { return info.param ? yes : no; };
}
