#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// A place in a dump, written as segments joined by dots: `items.0.visible`, `3.alpha`,
// `apps[bundle=com.apple.mobilemail].badge`, `subviews.#`. A segment in brackets may hold dots. A segment is
//   NAME        the member of an object;
//   INTEGER     the element of an array at that index (from the end when negative), or, in a view tree,
//               the nearest view below with that tag (`3` is the panel in `dump overlay`);
//   KEY=VALUE   the first element of an array whose KEY (itself a path) reads VALUE;
//   #           last, the number of elements of an array, members of an object or bytes of a string.
// `.` alone is the whole document.
class DumpPath {
public:
    // Throws ScenarioError for a path that cannot be read (an empty segment).
    explicit DumpPath(std::string text);

    // The value at the path, or nothing when the document has nothing there.
    std::optional<nlohmann::ordered_json> find(const nlohmann::ordered_json& document) const;
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
    std::vector<std::string> m_segments;
};
