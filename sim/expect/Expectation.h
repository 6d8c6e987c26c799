#pragma once

#include "sim/CommandRegistry.h"
#include "sim/expect/DumpPath.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The pictures of a screen that did not match its reference, for a report to show side by side. A
// reference that was missing has no difference picture.
struct PictureMismatch {
    std::filesystem::path reference;
    std::filesystem::path actual;
    std::optional<std::filesystem::path> difference;
};

// A scenario's expectation did not hold: the run stops with exit status 1, where a line that cannot run
// stops it with 2.
class ExpectationFailed : public ScenarioError {
public:
    explicit ExpectationFailed(const std::string& what,
                               std::optional<PictureMismatch> pictures = std::nullopt)
        : ScenarioError(what), m_pictures(std::move(pictures)) {}

    const std::optional<PictureMismatch>& pictures() const { return m_pictures; }

private:
    std::optional<PictureMismatch> m_pictures;
};

// `PATH OP VALUE` of an `expect` line. VALUE is read as JSON (1, true, null, "text", [0, 20]) and
// otherwise as the bare text that follows OP.
class Expectation {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Near, Contains, Exists };

    // From the words after the dump's name; throws ScenarioError for an unknown op or a value it cannot use.
    static Expectation parse(const CommandArguments& words);

    // Answers an empty string when the expectation holds, else what was found.
    std::string check(const nlohmann::ordered_json& document) const;
    // "3.alpha == 1", for messages.
    std::string text() const;

private:
    Expectation(DumpPath path, Op op, std::string opText, nlohmann::ordered_json value, double tolerance)
        : m_path(std::move(path)), m_op(op), m_opText(std::move(opText)), m_value(std::move(value)),
          m_tolerance(tolerance) {}
    bool holds(const std::optional<nlohmann::ordered_json>& found) const;

    DumpPath m_path;
    Op m_op;
    std::string m_opText;
    nlohmann::ordered_json m_value;
    double m_tolerance;
};

// An `expect DUMP PATH OP VALUE` line's arguments, checked against the document `dump` answers for DUMP;
// throws ScenarioError for an unknown dump or a bad expectation and ExpectationFailed when it does not hold.
void expectInDump(const CommandArguments& arguments,
                  const std::function<nlohmann::ordered_json(const std::string& dump)>& dump);
