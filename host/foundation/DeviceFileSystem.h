#pragma once

#include "host/foundation/ReplaceFile.h"
#include "host/runtime/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file system of one simulated device: device paths ("/var/mobile/...") live inside a host folder,
// the device root, and no path, however written and whatever symlinks it passes, reaches outside it.
// Every call takes a device path; a refused path behaves as a missing file.
class DeviceFileSystem {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr std::size_t maxFileBytes = 64 * 1024 * 1024;

    // The device of this process, set at boot; null before that, when every file reads as missing.
    static DeviceFileSystem* current();
    static DeviceFileSystem& setCurrent(const std::filesystem::path& hostRoot);

    explicit DeviceFileSystem(const std::filesystem::path& hostRoot);

    const std::filesystem::path& root() const { return m_root; }

    // Resolves "." and ".." and repeated slashes as text: "/var//mobile/./x/.." is "/var/mobile".
    // Nothing for a relative path, a path climbing above "/", or one holding a NUL.
    static std::optional<std::string> normalise(std::string_view devicePath);

    // The host file a device path names, with symlinks resolved; nothing when it would lie outside the root.
    std::optional<std::filesystem::path> hostPath(std::string_view devicePath) const;

    bool fileExists(std::string_view devicePath) const;
    // Readability follows the owner's permission bits, as for the device's user, not this host's user.
    bool isReadable(std::string_view devicePath) const;
    // A regular file of at most maxFileBytes; anything else reads as missing.
    std::optional<Bytes> readFile(std::string_view devicePath) const;
    // Writes a temporary file beside the target, then renames it over the target, so that a reader sees
    // the old file or the new one and a failed write leaves the old one. The folder must exist. The bytes
    // reach the disk before the rename, unless the root lies in the temporary folder. Errors follow
    // "cannot write FILE: " and "cannot create FOLDER: " (see ReplaceFile.h), naming the cause: a full
    // disk is "...: No space left on device".
    ErrorOr<void> writeFileAtomically(std::string_view devicePath, std::span<const std::uint8_t> bytes) const;
    ErrorOr<void> writeFileAtomically(std::string_view devicePath, std::string_view text) const;
    ErrorOr<void> createDirectories(std::string_view devicePath) const;
    // As writeFileAtomically, once the file's folders are made; a folder this call made is not searched
    // for temporary files of dead writers.
    ErrorOr<void> writeFileCreatingFolders(std::string_view devicePath,
                                           std::span<const std::uint8_t> bytes) const;
    // Renames a file (or folder) to the first of "PATH" + suffix, "PATH" + suffix + "-2", ... that nothing
    // takes, never replacing anything; answers the device path it now has, or nothing when it could not
    // move. At most `keep` such copies stay: the oldest regular files among them are removed first.
    std::optional<std::string> moveAside(std::string_view devicePath, std::string_view suffix,
                                         std::size_t keep) const;
    // Removes a file, a symlink itself or an empty folder.
    bool removeFile(std::string_view devicePath) const;
    // The names in a folder, sorted.
    std::optional<std::vector<std::string>> listDirectory(std::string_view devicePath) const;

private:
    std::optional<std::filesystem::path> plainHostPath(const std::string& normal) const;
    ErrorOr<void> write(std::string_view devicePath, std::span<const std::uint8_t> bytes,
                        replaceFile::Folder folder) const;
    struct Folder {
        std::filesystem::path hostPath;
        bool madeHere;
    };
    ErrorOr<Folder> makeFolders(std::string_view devicePath) const;
    replaceFile::Durability durability() const;
    // The host file, or why there is none.
    ErrorOr<std::filesystem::path> resolved(std::string_view devicePath) const;
    bool isInsideRoot(const std::filesystem::path& path) const;
    bool passesDanglingLink(const std::filesystem::path& relative) const;

    std::filesystem::path m_root;
    bool m_rootIsCanonical = false;
    bool m_durable = true;
};
