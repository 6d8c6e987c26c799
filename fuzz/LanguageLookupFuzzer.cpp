#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/UserDefaults.h"
#include "host/foundation/ValidText.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/Localization.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// One device root for the whole run, its chosen language file replaced by each input.
const DeviceFileSystem& device() {
    static const DeviceFileSystem* files = [] {
        std::string pattern = (fs::temp_directory_path() / "trivela-fuzz-XXXXXX").string();
        fs::path root = mkdtemp(pattern.data());
        DeviceFileSystem& created = DeviceFileSystem::setCurrent(root);
        created.createDirectories(SupportDir + "Languages");
        UserDefaults::standard().setStringArray("AppleLanguages", {"it"});
        std::atexit([] { fs::remove_all(DeviceFileSystem::current()->root()); });
        return &created;
    }();
    return *files;
}

} // namespace

// The language lookup with its fallbacks, over a hostile Italian file and an English file made of the
// same bytes: a text that comes back is valid text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const DeviceFileSystem& files = device();
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    files.writeFileAtomically(languageFilePath("it"), bytes);
    files.writeFileAtomically(languageFilePath("en"), size % 2 ? bytes : std::string_view());
    for (const char* key : {"no_badge", "enable", "", "desc_amount"}) {
        std::optional<std::string> text = translate(key, {"en", "it", "es"});
        if (text && !isValidText(*text))
            std::abort();
    }
    return 0;
}
