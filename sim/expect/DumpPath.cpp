/*
 * Reads a textual path once into segments and then follows them through a JSON document. The
 * constructor does the splitting and rejects malformed text. The lookup moves a pointer down one
 * segment at a time, choosing by the kind of value it stands on: arrays take an index or a key and
 * value, objects a member name or a view's tag. A null pointer from a step means nothing is there,
 * which ends the lookup without an error.
 */
#include "sim/expect/DumpPath.h"

#include "sim/CommandRegistry.h"

#include <charconv>
#include <deque>
#include <optional>

using nlohmann::ordered_json;

namespace {

std::optional<long> integerOf(const std::string& text) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: `-1` passes, while `3a`, `+3`, an empty text and a
    // number too big for long do not.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A scalar as a path writes it: strings bare, everything else in JSON.
std::string asWritten(const ordered_json& value) {
    // The comparison is of text, so a number must be written as JSON prints it: 1.0 prints as
    // `1.0` and is not matched by `alpha=1`.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Breadth first, so that the view nearest the top wins when tags repeat deeper down.
const ordered_json* viewWithTag(const ordered_json& view, long tag) {
    std::deque<const ordered_json*> queue{&view};
    while (!queue.empty()) {
        const ordered_json* next = queue.front();
        queue.pop_front();
        auto subviews = next->find("subviews");
        if (subviews == next->end() || !subviews->is_array())
            continue;
        for (const ordered_json& subview : *subviews) {
            // Tags are tested as children are queued, which keeps the level order. The starting
            // view's own tag is never tested, only those below it.
            auto found = subview.find("tag");
            if (found != subview.end() && found->is_number_integer() && found->get<long>() == tag)
                return &subview;
            queue.push_back(&subview);
        }
    }
    return nullptr;
}

const ordered_json* element(const ordered_json& array, const std::string& segment) {
    if (std::optional<long> index = integerOf(segment)) {
        const long size = long(array.size());
        // With three elements, -1 becomes 2, the last, and -4 becomes -1, which is out of range
        // and finds nothing.
        const long at = *index < 0 ? size + *index : *index;
        return at >= 0 && at < size ? &array[std::size_t(at)] : nullptr;
    }
    const auto equals = segment.find('=');
    if (equals == std::string::npos)
        return nullptr;
    // The split is at the first equals sign, so the wanted value may hold others. The key is
    // parsed as a path of its own and throws when malformed, as the empty key in `=x` does.
    const DumpPath key(segment.substr(0, equals));
    const std::string wanted = segment.substr(equals + 1);
    for (const ordered_json& item : array) {
        const std::optional<ordered_json> found = key.find(item);
        if (found && !found->is_structured() && asWritten(*found) == wanted)
            return &item;
    }
    return nullptr;
}

const ordered_json* member(const ordered_json& object, const std::string& segment) {
    // A real member wins over a tag, so an object with a member named `3` answers that member.
    auto found = object.find(segment);
    if (found != object.end())
        return &*found;
    if (std::optional<long> tag = integerOf(segment))
        return viewWithTag(object, *tag);
    return nullptr;
}

} // namespace

DumpPath::DumpPath(std::string text) : m_text(std::move(text)) {
    // No segments are stored, so find() answers the whole document.
    if (m_text == ".")
        return;
    std::string segment;
    bool closed = false; // a bracketed segment just ended: a dot or a bracket must follow
    // Ends the segment being read. A bracketed one was stored at its closing bracket, so then only
    // the state is reset. In `apps[k=v].badge` the bracket stores `apps` and then `k=v`, the dot
    // stores nothing, and the end of the text stores `badge`.
    auto endSegment = [&] {
        if (segment.empty() && !closed)
            throw ScenarioError("the path \"" + m_text + "\" has an empty segment");
        if (!closed)
            m_segments.push_back(std::move(segment));
        segment.clear();
        closed = false;
    };
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '.') {
            endSegment();
        } else if (c == '[') {
            // At the start of the path or just after a dot there is nothing to end, and calling
            // endSegment() would throw.
            if (!segment.empty() || closed)
                endSegment();
            const std::size_t close = m_text.find(']', i);
            if (close == std::string::npos || close == i + 1)
                throw ScenarioError("the path \"" + m_text + "\" has an unclosed or empty [ ]");
            m_segments.push_back(m_text.substr(i + 1, close - i - 1));
            closed = true;
            // Continues after the bracket, so dots inside it do not split. The first `]` closes
            // the segment, which therefore cannot contain one.
            i = close;
        } else if (closed) {
            throw ScenarioError("the path \"" + m_text + "\" needs a dot after ]");
        } else {
            segment += c;
        }
    }
    // Stores the last segment, and throws for an empty path or one that ends in a dot.
    endSegment();
}

std::optional<ordered_json> DumpPath::find(const ordered_json& document) const {
    const ordered_json* at = &document;
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const std::string& segment = m_segments[i];
        // Tested before any lookup, so `#` always means the count, even where an object has a
        // member of that name.
        if (segment == "#") {
            if (i + 1 != m_segments.size() || (!at->is_structured() && !at->is_string()))
                return std::nullopt;
            return ordered_json(at->is_string() ? at->get_ref<const std::string&>().size() : at->size());
        }
        if (at->is_array())
            at = element(*at, segment);
        else if (at->is_object())
            at = member(*at, segment);
        else
            return std::nullopt;
        if (!at)
            return std::nullopt;
    }
    // A copy, so the result does not depend on the document staying alive.
    return *at;
}
