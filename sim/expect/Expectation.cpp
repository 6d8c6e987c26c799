/*
 * Parses the words of an expectation into a path, an operator and a JSON value, evaluates it
 * against a document and words the failure message. Parsing rejects values that the operator
 * cannot use, and evaluation relies on that when it reads the stored value as a boolean or a
 * number. An unreadable line and an expectation that does not hold throw different exception
 * types, and the second derives from the first, so a handler that tells them apart must catch the
 * derived one first.
 */
#include "sim/expect/Expectation.h"

#include "sim/NearestName.h"

#include <algorithm>
#include <cmath>
#include <utility>

using nlohmann::ordered_json;

namespace {

// `~=` without a tolerance: what a dump's rounding and a frame's animation leave over.
constexpr double defaultTolerance = 0.01;

// The text is matched as a whole word and is also what messages print. An operator added here must
// also be added to the list in parse()'s error message.
const std::pair<const char*, Expectation::Op> ops[] = {
    {"==", Expectation::Op::Equal},      {"!=", Expectation::Op::NotEqual},
    {"<", Expectation::Op::Less},        {"<=", Expectation::Op::LessOrEqual},
    {">", Expectation::Op::Greater},     {">=", Expectation::Op::GreaterOrEqual},
    {"~=", Expectation::Op::Near},       {"contains", Expectation::Op::Contains},
    {"exists", Expectation::Op::Exists},
};

ordered_json valueOf(const std::string& text) {
    // Parsing without exceptions: text that is not JSON comes back as discarded and is kept as a
    // string. So `1` is a number, `"1"` a string, and `Mail` the same string as `"Mail"`.
    ordered_json value = ordered_json::parse(text, nullptr, false);
    return value.is_discarded() ? ordered_json(text) : value;
}

// Puts the words back together with single blanks, since a value such as [0, 20] arrives as two
// words.
std::string joined(const CommandArguments& words, std::size_t from) {
    std::string text;
    for (std::size_t i = from; i < words.size(); ++i)
        text += (i > from ? " " : "") + words[i];
    return text;
}

// Equal as a scenario means it: 1 and 1.0 are one number.
bool same(const ordered_json& a, const ordered_json& b) {
    if (a.is_number() && b.is_number())
        return a.get<double>() == b.get<double>();
    // Sizes are compared first because std::equal takes its length from the first array alone and
    // would read past the end of a shorter second one.
    if (a.is_array() && b.is_array())
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), same);
    return a == b;
}

bool near(const ordered_json& a, const ordered_json& b, double tolerance) {
    // The bound is inclusive. Arrays are compared element by element: [0.005, 19.995] is near [0,
    // 20] with the default tolerance. Values of other kinds are never near, even when identical.
    if (a.is_number() && b.is_number())
        return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
    if (a.is_array() && b.is_array())
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                                  [&](auto& x, auto& y) { return near(x, y, tolerance); });
    return false;
}

// The meaning depends on what was found: a substring of a string, an equal element of an array, or
// a member name of an object. Elements are compared with same(), so 1 finds 1.0.
bool contains(const ordered_json& found, const ordered_json& value) {
    if (found.is_string() && value.is_string())
        return found.get_ref<const std::string&>().find(value.get_ref<const std::string&>()) !=
               std::string::npos;
    if (found.is_array())
        return std::any_of(found.begin(), found.end(),
                           [&](const ordered_json& item) { return same(item, value); });
    if (found.is_object() && value.is_string())
        return found.contains(value.get<std::string>());
    return false;
}

bool ordered(Expectation::Op op, double found, double value) {
    switch (op) {
    case Expectation::Op::Less:
        return found < value;
    case Expectation::Op::LessOrEqual:
        return found <= value;
    case Expectation::Op::Greater:
        return found > value;
    // Stands for GreaterOrEqual; holds() passes only the four order operators.
    default:
        return found >= value;
    }
}

} // namespace

Expectation Expectation::parse(const CommandArguments& words) {
    if (words.size() < 2)
        throw ScenarioError("usage: expect DUMP PATH OP VALUE");
    const auto op =
        std::find_if(std::begin(ops), std::end(ops), [&](auto& entry) { return words[1] == entry.first; });
    if (op == std::end(ops))
        throw ScenarioError("unknown op \"" + words[1] + "\": ==, !=, <, <=, >, >=, ~=, contains or exists");
    DumpPath path(words[0]);
    if (op->second == Op::Exists) {
        if (words.size() > 3 || (words.size() == 3 && words[2] != "true" && words[2] != "false"))
            throw ScenarioError("usage: expect DUMP PATH exists [true|false]");
        // `exists` alone means `exists true`. The answer is stored as a JSON boolean, which
        // holds() and text() read back.
        return {std::move(path), op->second, op->first, words.size() < 3 || words[2] == "true", 0};
    }
    if (words.size() < 3)
        throw ScenarioError("usage: expect DUMP PATH " + std::string(op->first) + " VALUE");
    if (op->second == Op::Near) {
        // The value may be an array with blanks in it; a last word after it is the tolerance.
        ordered_json value = valueOf(joined(words, 2));
        double tolerance = defaultTolerance;
        // The whole text is tried as a value first, and only if that fails is the last word split
        // off. For `[0, 20] 0.5` the whole is not JSON, so the value becomes [0, 20] and the
        // tolerance 0.5. More than three words are needed, so that one is left for the value.
        if (!value.is_number() && !value.is_array() && words.size() > 3) {
            value = valueOf(joined(CommandArguments(words.begin(), words.end() - 1), 2));
            tolerance = parseNumber(words.back(), "TOLERANCE");
        }
        if (!value.is_number() && !value.is_array())
            throw ScenarioError("usage: expect DUMP PATH ~= NUMBER [TOLERANCE], not \"" + joined(words, 2) +
                                "\"");
        // A distance is never below zero, so with a negative tolerance nothing could match.
        if (tolerance < 0)
            throw ScenarioError("TOLERANCE must not be negative");
        return {std::move(path), op->second, op->first, std::move(value), tolerance};
    }
    ordered_json value = valueOf(joined(words, 2));
    // Relies on the enum listing the four order operators side by side, from Less to
    // GreaterOrEqual.
    const bool isOrder = op->second >= Op::Less && op->second <= Op::GreaterOrEqual;
    // Checked here because holds() reads the stored value as a double for these operators.
    if (isOrder && !value.is_number())
        throw ScenarioError(std::string(op->first) + " compares numbers, not \"" + joined(words, 2) + "\"");
    return {std::move(path), op->second, op->first, std::move(value), 0};
}

bool Expectation::holds(const std::optional<ordered_json>& found) const {
    // Decided before a missing value turns into null below, so a member that is present but null
    // still exists.
    if (m_op == Op::Exists)
        return found.has_value() == m_value.get<bool>();
    // Nothing at the path reads as null: `password != null` asks that there is one.
    const ordered_json& value = found ? *found : ordered_json();
    // With nothing at the path, `!= 5` therefore holds, while `< 5` does not, as null is not a
    // number.
    switch (m_op) {
    case Op::Equal:
        return same(value, m_value);
    case Op::NotEqual:
        return !same(value, m_value);
    case Op::Near:
        return near(value, m_value, m_tolerance);
    case Op::Contains:
        return contains(value, m_value);
    default:
        return value.is_number() && ordered(m_op, value.get<double>(), m_value.get<double>());
    }
}

std::string Expectation::check(const ordered_json& document) const {
    const std::optional<ordered_json> found = m_path.find(document);
    if (holds(found))
        return {};
    // Never empty, since even an empty string is dumped with its quotes; callers can take an empty
    // answer to mean that the expectation holds.
    return found ? found->dump() : "nothing there";
}

std::string Expectation::text() const {
    std::string text = m_path.text() + " " + m_opText;
    if (m_op == Op::Exists)
        return m_value.get<bool>() ? text : text + " false";
    text += ' ';
    // The value is printed as JSON, so a bare word from the scenario appears in quotes. With `~=`
    // the tolerance follows, as in `3.alpha ~= 1 within 0.01`.
    text += m_value.dump();
    if (m_op == Op::Near) {
        text += " within ";
        text += nlohmann::json(m_tolerance).dump();
    }
    return text;
}

void expectInDump(const CommandArguments& arguments,
                  const std::function<ordered_json(const std::string&)>& dump) {
    // The name is checked against the registry before `dump` is called, so the callback is only
    // asked for registered names.
    if (arguments.empty() || !CommandRegistry::shared().dump(arguments[0]))
        throw ScenarioError(
            "unknown dump \"" + (arguments.empty() ? "" : arguments[0]) + "\"" +
            knownNamesHint(arguments.empty() ? "" : arguments[0], CommandRegistry::shared().dumpNames()));
    // Parsed before the dump is made, so a malformed line fails without producing one.
    const Expectation expectation =
        Expectation::parse(CommandArguments(arguments.begin() + 1, arguments.end()));
    // A failure reads like `expected overlay 3.alpha == 1, found 0.5`.
    if (const std::string found = expectation.check(dump(arguments[0])); !found.empty())
        throw ExpectationFailed("expected " + arguments[0] + " " + expectation.text() + ", found " + found);
}
