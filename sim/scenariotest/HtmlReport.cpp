/*
 * Builds the report page in memory: a table with a row for each result, then a section for each
 * one whose status is not 0. Pictures are copied into the folder while those sections are made,
 * and index.html is written last. A picture that cannot be copied only changes its own cell,
 * whereas a failure to make the folder or write the page is returned as an error. Text taken from
 * the results goes through htmlText on its way into the page.
 */
#include "sim/scenariotest/HtmlReport.h"

#include "host/foundation/RegularFile.h"
#include "host/foundation/ReplaceFile.h"
#include "sim/HtmlText.h"

#include <sstream>

namespace fs = std::filesystem;

namespace {

// The same limit as in readPicture, so a reference that the check could read is not too large for
// the report.
constexpr std::size_t maxPictureBytes = 64 * 1024 * 1024;

const char* statusWord(int status) {
    return status == 0 ? "passed" : status == 1 ? "failed" : "could not run";
}

// A picture of the run copied into the report as NAME; answers its name there, or nothing where it could
// not be read (the cell says so).
std::optional<std::string> copyPicture(const fs::path& from, const fs::path& folder,
                                       const std::string& name) {
    ErrorOr<std::string> bytes = readRegularFile(from, maxPictureBytes);
    // The order matters: the bytes may be used only once the read is known to have worked.
    if (!bytes || !replaceFile::withBytes(folder / name, *bytes))
        return std::nullopt;
    return name;
}

// The source can be missing, as the difference is when there was no reference to compare with.
// That and a failed copy both show "none". The caption goes into the page unescaped, so it must be
// plain text without markup.
void pictureCell(std::ostream& html, const char* caption, const std::optional<fs::path>& from,
                 const fs::path& folder, const std::string& name) {
    html << "<figure><figcaption>" << caption << "</figcaption>";
    const std::optional<std::string> copied = from ? copyPicture(*from, folder, name) : std::nullopt;
    if (copied)
        html << "<a href=\"" << htmlText(*copied) << "\"><img src=\"" << htmlText(*copied) << "\" alt=\""
             << caption << "\"></a>";
    else
        html << "<p>none</p>";
    html << "</figure>\n";
}

void failure(std::ostream& html, const ScenarioResult& result, std::size_t number, const fs::path& folder) {
    html << "<section class=\"failure\">\n<h2>" << htmlText(result.script.string()) << "</h2>\n<pre>"
         << htmlText(result.script.string() + ":" + std::to_string(result.outcome.line) + ": " +
                     result.outcome.message)
         << "</pre>\n";
    // Only a picture mismatch carries pictures; other failures end after their message.
    if (const auto& pictures = result.outcome.pictures) {
        // The number keeps apart scripts of the same name in different folders: a/home.trivela as
        // the third result gives "3-home-actual.png", b/home.trivela as the fifth
        // "5-home-actual.png".
        const std::string prefix = std::to_string(number) + "-" + result.script.stem().string();
        html << "<div class=\"pictures\">\n";
        pictureCell(html, "reference", pictures->reference, folder, prefix + "-reference.png");
        pictureCell(html, "actual", pictures->actual, folder, prefix + "-actual.png");
        pictureCell(html, "difference", pictures->difference, folder, prefix + "-difference.png");
        html << "</div>\n";
    }
    html << "</section>\n";
}

} // namespace

ErrorOr<void> writeHtmlReport(const fs::path& folder, const std::vector<ScenarioResult>& results,
                              const std::string& title) {
    std::error_code error;
    // A folder that already exists is no error here, so a report can be written over an earlier
    // one.
    fs::create_directories(folder, error);
    if (error)
        return Error{"cannot make " + folder.string() + ": " + error.message()};
    std::ostringstream html;
    html << "<!doctype html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
         << htmlText(title) << "</title>\n"
         << "<style>body{font:15px system-ui,sans-serif;margin:2em;color:#222}"
            "td,th{padding:.2em .8em;text-align:left}.passed{color:#17692b}.failed{color:#b3261e}"
            "pre{background:#f4f4f6;padding:.6em;border-radius:6px;white-space:pre-wrap}"
            ".pictures{display:flex;gap:1em}figure{margin:0;flex:1}img{max-width:100%;border:1px solid #ccc}"
            "</style>\n</head>\n<body>\n<h1>"
         << htmlText(title) << "</h1>\n<table>\n<tr><th>scenario</th><th>status</th><th>seconds</th></tr>\n";
    for (const ScenarioResult& result : results) {
        const char* word = statusWord(result.outcome.status);
        // There are two colours for three words: "could not run" is shown in the colour of a
        // failure. The seconds are cut to tenths, not rounded, so 1.27 reads 1.2.
        html << "<tr><td>" << htmlText(result.script.string()) << "</td><td class=\""
             << (result.outcome.status == 0 ? "passed" : "failed") << "\">" << word << "</td><td>"
             << int(result.seconds * 10) / 10.0 << "</td></tr>\n";
    }
    html << "</table>\n";
    // A second pass puts the sections below the finished table. The number passed on is the
    // result's row in it, counted from 1.
    for (std::size_t number = 0; number < results.size(); ++number) {
        if (results[number].outcome.status != 0)
            failure(html, results[number], number + 1, folder);
    }
    html << "</body>\n</html>\n";
    // Written after the pictures, so that a new page does not appear before the files it links to.
    if (ErrorOr<void> written = replaceFile::withBytes(folder / "index.html", html.str()); !written)
        return Error{"cannot write " + (folder / "index.html").string() + ": " + written.error()};
    return {};
}
