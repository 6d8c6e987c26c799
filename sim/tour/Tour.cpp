/*
 * Plays a tour script on one running device and turns what worked into a web page. run hands each
 * line to runLine, which collects commands, picture names and clip names in the current section,
 * starting with the preamble before the first caption. An exception from a line is stored in that
 * section's error, and the rest of the code reads it: later lines of the section are skipped,
 * indexHtml leaves it off the page and run answers 1. The device is not reset between sections, so
 * their order matters.
 */
#include "sim/tour/Tour.h"

#include "host/foundation/ReplaceFile.h"
#include "sim/CommandRegistry.h"
#include "sim/HtmlText.h"
#include "sim/ScenarioRunner.h"
#include "sim/supervisor/Supervisor.h"

#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The second group keeps its leading space, so it can be appended as it stands: `shot home.png 2`
// gives "home.png" and " 2".
const std::regex shotRule(R"(shot\s+([a-z0-9][a-z0-9-]*\.png)(\s+[12])?)");
const std::regex recordRule(R"(record\s+([a-z0-9][a-z0-9-]*\.webp)(\s+.*))");

} // namespace

void Tour::runLine(Section& section, const std::string& line) {
    std::smatch shot;
    if (std::regex_match(line, shot, shotRule)) {
        // A picture's name stays inside the tour's folder.
        m_supervisor.runLine("shot " + (m_folder / shot[1].str()).string() + shot[2].str());
        // Stored after the supervisor returns, so a picture whose command threw is not linked; the
        // bare name suffices because index.html lies in the same folder.
        section.shots.push_back(shot[1]);
        return;
    }
    // Reached only when the rule above did not match. Without the throw, the line would fall
    // through to the supervisor with its file name unchecked.
    if (line.rfind("shot", 0) == 0)
        throw ScenarioError("a tour's shot is `shot NAME.png [SCALE]`, its name in lower case");
    std::smatch clip;
    if (std::regex_match(line, clip, recordRule)) {
        m_supervisor.runLine("record " + (m_folder / clip[1].str()).string() + clip[2].str());
        section.clips.push_back(clip[1]);
        return;
    }
    if (line.rfind("record", 0) == 0)
        throw ScenarioError("a tour's clip is `record NAME.webp SECONDS [FPS]`, its name in lower case");
    m_supervisor.runLine(line);
    // An expectation checks the picture; it draws nothing, so the caption leaves it out.
    if (line.rfind("expect", 0) != 0)
        section.lines.push_back(line);
}

int Tour::run(std::istream& script, std::ostream& errors) {
    std::error_code error;
    fs::create_directories(m_folder, error);
    if (error) {
        errors << "trivela-sim: cannot make " << m_folder.string() << ": " << error.message() << "\n";
        return 2;
    }
    Section* section = &m_preamble;
    std::string raw;
    for (int number = 1; std::getline(script, raw); ++number) {
        const std::string line = trimmedLine(raw);
        // Tested before the comment check below, which would otherwise swallow captions, as they
        // begin with # too.
        if (line.rfind("## ", 0) == 0) {
            m_sections.push_back({line.substr(3), {}, {}, {}, {}});
            // Taken anew after each push_back, since growing the vector may move the sections an
            // older pointer referred to.
            section = &m_sections.back();
            continue;
        }
        if (line.empty() || line[0] == '#' || !section->error.empty())
            continue;
        try {
            runLine(*section, line);
        } catch (const std::exception& failure) {
            section->error = "line " + std::to_string(number) + ": " + failure.what();
            // Sections rely on the preamble's setup, so its failure ends the run before an index
            // is written.
            if (section == &m_preamble) {
                errors << "trivela-sim: the tour cannot start: " << section->error << "\n";
                return 2;
            }
            errors << "trivela-sim: left out \"" << section->caption << "\": " << section->error << "\n";
        }
    }
    if (ErrorOr<void> written = writeIndex(); !written) {
        errors << "trivela-sim: cannot write " << (m_folder / "index.html").string() << ": "
               << written.error() << "\n";
        return 2;
    }
    for (const Section& done : m_sections) {
        if (!done.error.empty())
            return 1;
    }
    return 0;
}

std::string Tour::indexHtml(const Section& preamble, const std::vector<Section>& sections) {
    std::ostringstream html;
    html << "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Trivela: a guided "
            "tour</title>\n"
            "<style>body{font:15px system-ui,sans-serif;max-width:960px;margin:2em auto;color:#222}"
            "figure{margin:0 0 2.5em}img{max-width:100%;border:1px solid #ccc;border-radius:8px}"
            "pre{background:#f4f4f6;padding:.6em;border-radius:6px;font-size:13px;white-space:pre-wrap}</"
            "style>\n"
            "</head>\n<body>\n<h1>Trivela: a guided tour</h1>\n"
            "<p>Each picture was drawn by the simulator from the scenario lines under it, run after "
            "these:</p>\n<pre>";
    for (const std::string& line : preamble.lines)
        html << htmlText(line) << "\n";
    html << "</pre>\n";
    for (const Section& section : sections) {
        // A section needs at least one still: one with clips alone gets no figure.
        if (!section.error.empty() || section.shots.empty())
            continue;
        html << "<figure>\n";
        for (const std::string& shot : section.shots)
            html << "<img src=\"" << htmlText(shot) << "\" alt=\"" << htmlText(section.caption) << "\">\n";
        for (const std::string& clip : section.clips)
            html << "<img src=\"" << htmlText(clip) << "\" alt=\"" << htmlText(section.caption)
                 << " (moving)\">\n";
        html << "<figcaption><p>" << htmlText(section.caption) << "</p>\n<pre>";
        for (const std::string& line : section.lines)
            html << htmlText(line) << "\n";
        html << "</pre></figcaption>\n</figure>\n";
    }
    html << "</body>\n</html>\n";
    return html.str();
}

ErrorOr<void> Tour::writeIndex() const {
    return replaceFile::withBytes(m_folder / "index.html", indexHtml(m_preamble, m_sections));
}
