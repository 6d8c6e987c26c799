#include "sim/scenariotest/ScenarioCollection.h"

#include "sim/CommandRegistry.h"

#include <algorithm>
#include <set>

namespace fs = std::filesystem;

namespace {

void addFolder(const fs::path& folder, std::vector<fs::path>& found) {
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (entry->path().extension() == ".trivela" && entry->is_regular_file(error))
            found.push_back(entry->path().lexically_normal());
    }
    if (error)
        throw ScenarioError("cannot read the folder " + folder.string() + ": " + error.message());
}

} // namespace

std::vector<fs::path> collectScenarios(const std::vector<std::string>& paths) {
    std::vector<fs::path> found;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status))
            addFolder(path, found);
        else if (fs::is_regular_file(status))
            found.push_back(fs::path(path).lexically_normal());
        else
            throw ScenarioError("no scenario or folder of scenarios at " + path);
    }
    std::sort(found.begin(), found.end());
    // A scenario named by two paths (a folder and a file in it, a link) runs once.
    std::set<fs::path> seen;
    std::erase_if(found, [&](const fs::path& path) {
        std::error_code error;
        return !seen.insert(fs::weakly_canonical(path, error)).second;
    });
    return found;
}
