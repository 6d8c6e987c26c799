#pragma once

#include "host/runtime/ErrorOr.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class Supervisor;

// The guided tour: a scenario in sections, each begun by a line "## CAPTION" and ending in `shot NAME` and
// `record NAME` lines, written as pictures into a folder with an index.html whose captions quote the lines
// that made each picture. A section whose line cannot run in this build is left out and named on stderr; the
// rest of the tour goes on from the device as that section left it.
class Tour {
public:
    struct Section {
        std::string caption;
        std::vector<std::string> lines;
        std::vector<std::string> shots;
        std::vector<std::string> clips;
        std::string error;
    };

    Tour(Supervisor& supervisor, std::filesystem::path folder)
        : m_supervisor(supervisor), m_folder(std::move(folder)) {}

    // Answers 0 when every section made its pictures, 1 when some were left out, 2 when nothing could be
    // written.
    int run(std::istream& script, std::ostream& errors);
    const std::vector<Section>& sections() const { return m_sections; }

    static std::string indexHtml(const Section& preamble, const std::vector<Section>& sections);

private:
    void runLine(Section& section, const std::string& line);
    ErrorOr<void> writeIndex() const;

    Supervisor& m_supervisor;
    std::filesystem::path m_folder;
    Section m_preamble;
    std::vector<Section> m_sections;
};
