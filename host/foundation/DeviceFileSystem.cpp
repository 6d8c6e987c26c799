/*
 * Maps absolute device paths onto a folder of the host and reads, writes, moves and lists files
 * there. A path is first normalised as text, then turned into a host path by a quick walk that
 * gives up at symlinks, or else by full link resolution with a check that the result is still
 * under the root. Operations go through that step before they touch the disk. Queries answer a
 * failure with false or an empty optional, while writes and folder creation return a message. One
 * instance is shared through a static slot, which is empty until setCurrent fills it.
 */
#include "host/foundation/DeviceFileSystem.h"

#include "host/foundation/FileChangeWatch.h"
#include "host/foundation/RegularFile.h"
#include "host/foundation/ReplaceFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Compares whole path parts, so /root2 does not count as inside /root, as it would by text prefix.
// The folder counts as inside itself.
bool isInsideFolder(const fs::path& folder, const fs::path& path) {
    auto [inFolder, inPath] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return inFolder == folder.end();
}

constexpr const char* outsideTheRoot = "it leads outside the device root";

std::unique_ptr<DeviceFileSystem>& currentDevice() {
    // Built on first use, so it does not depend on the order in which statics are initialised.
    static std::unique_ptr<DeviceFileSystem> device;
    return device;
}

} // namespace

DeviceFileSystem* DeviceFileSystem::current() {
    return currentDevice().get();
}

DeviceFileSystem& DeviceFileSystem::setCurrent(const fs::path& hostRoot) {
    // The previous instance is destroyed here, so a pointer or reference obtained earlier must not
    // be used afterwards.
    currentDevice() = std::make_unique<DeviceFileSystem>(hostRoot);
    return *currentDevice();
}

DeviceFileSystem::DeviceFileSystem(const fs::path& hostRoot) {
    std::error_code error;
    auto absolute = fs::absolute(hostRoot, error);
    auto canonical = fs::weakly_canonical(absolute, error);
    // A root that cannot be resolved is kept as an absolute path tidied by text alone.
    m_root = (error ? absolute.lexically_normal() : canonical);
    // A trailing slash yields an empty last part, which no path below the root would match in
    // isInsideFolder. The root "/" is left as it is.
    if (m_root.has_relative_path() && m_root.filename().empty())
        m_root = m_root.parent_path();
    // Decided once: a root that does not exist yet stays on the full resolution even after it is
    // created.
    m_rootIsCanonical = fs::is_directory(m_root, error) && fs::canonical(m_root, error) == m_root;
    // A root in the temporary folder does not outlive the machine: its writes need not reach the disk.
    const fs::path temporary = fs::weakly_canonical(fs::temp_directory_path(error), error);
    // The temporary folder is resolved as the root was, so one reached through a symlink still
    // matches.
    m_durable = error || !isInsideFolder(temporary, m_root);
}

// Works on the text alone: "/a/./b//c/../d" becomes "/a/b/d". A path that climbs above the top,
// such as "/../x", is refused rather than held at "/". A NUL is refused because C calls would end
// the path there.
std::optional<std::string> DeviceFileSystem::normalise(std::string_view devicePath) {
    if (devicePath.empty() || devicePath.front() != '/' || devicePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
    // The last part ends at the end of the text. For "/a/" the final round sees an empty part and
    // skips it.
    for (size_t start = 0; start <= devicePath.size();) {
        auto end = std::min(devicePath.find('/', start), devicePath.size());
        auto part = devicePath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part != "..") {
            parts.push_back(part);
            continue;
        }
        if (parts.empty())
            return std::nullopt;
        // The part before is dropped without asking whether it is a symlink, so "/link/../x" means
        // "/x" wherever the link leads.
        parts.pop_back();
    }
    std::string normal;
    for (auto part : parts)
        normal.append("/").append(part);
    return normal.empty() ? "/" : normal;
}

std::optional<fs::path> DeviceFileSystem::hostPath(std::string_view devicePath) const {
    ErrorOr<fs::path> path = resolved(devicePath);
    return path ? std::optional<fs::path>(*path) : std::nullopt;
}

// The order matters: the quick walk answers for paths without links, dangling links are refused
// next, and only then is the path resolved and compared with the root.
ErrorOr<fs::path> DeviceFileSystem::resolved(std::string_view devicePath) const {
    auto normal = normalise(devicePath);
    if (!normal)
        return Error{"it is not a device path"};
    if (std::optional<fs::path> plain = plainHostPath(*normal))
        return *plain;
    // The leading slash has to go, because joining an absolute path to m_root would discard
    // m_root.
    fs::path relative = normal->substr(1);
    if (!passesDanglingLink(relative))
        return Error{outsideTheRoot};
    std::error_code error;
    auto path = fs::weakly_canonical(m_root / relative, error);
    if (error)
        return Error{error.message()};
    // A link may point anywhere, so the check is made on the resolved path: a link to /etc gives a
    // path that no longer begins with the root.
    if (!isInsideRoot(path))
        return Error{outsideTheRoot};
    return path;
}

// Most device paths pass no symlink: each part is looked at once, inside the root, and the host path is
// the root and the parts. A part that is a symlink, or that cannot be looked at, leaves the answer to the
// full resolution, which decides where links lead.
std::optional<fs::path> DeviceFileSystem::plainHostPath(const std::string& normal) const {
    // A root that itself passes a link would make the joined text differ from the resolved path.
    if (!m_rootIsCanonical)
        return std::nullopt;
    std::string path = m_root.native();
    if (normal == "/")
        return fs::path(path);
    // For "/a/b" this looks at root/a and then root/a/b. Normalised text has no empty parts, so
    // each round adds a real name.
    for (std::size_t start = 1; start <= normal.size();) {
        const std::size_t end = std::min(normal.find('/', start), normal.size());
        path.append("/").append(normal, start, end - start);
        start = end + 1;
        struct stat info {};
        // lstat reports on a link itself, where stat would silently follow it.
        if (::lstat(path.c_str(), &info) != 0) {
            // What does not exist yet is the rest of the path as written.
            if (errno != ENOENT)
                return std::nullopt;
            // With "/a/b/c" and no b, path already ends in "/a/b" and the rest, "/c", is added
            // with its slash.
            if (end < normal.size())
                path.append(normal, end);
            return fs::path(path);
        }
        if (S_ISLNK(info.st_mode))
            return std::nullopt;
    }
    return fs::path(path);
}

bool DeviceFileSystem::isInsideRoot(const fs::path& path) const {
    return isInsideFolder(m_root, path);
}

// weakly_canonical stops resolving at the first part that does not exist, and a dangling symlink does not
// exist; its target, outside the root perhaps, would be reached only later by whoever opens the path.
bool DeviceFileSystem::passesDanglingLink(const fs::path& relative) const {
    auto prefix = m_root;
    for (const auto& part : relative) {
        prefix /= part;
        std::error_code error;
        auto status = fs::symlink_status(prefix, error);
        // symlink_status does not follow the last link, so a dangling link still counts as
        // existing here. Below a missing part there is nothing left to follow.
        if (!fs::exists(status))
            return true;
        // This exists does follow the link, and so tells a dangling one from a working one.
        if (fs::is_symlink(status) && !fs::exists(prefix, error))
            return false;
    }
    return true;
}

bool DeviceFileSystem::fileExists(std::string_view devicePath) const {
    auto path = hostPath(devicePath);
    std::error_code error;
    return path && fs::exists(*path, error);
}

// Judges by the owner's read bit, not by what the host process may do, so a file without that bit
// is unreadable even if the host could open it.
bool DeviceFileSystem::isReadable(std::string_view devicePath) const {
    auto path = hostPath(devicePath);
    if (!path)
        return false;
    std::error_code error;
    auto status = fs::status(*path, error);
    return fs::exists(status) && (status.permissions() & fs::perms::owner_read) != fs::perms::none;
}

std::optional<DeviceFileSystem::Bytes> DeviceFileSystem::readFile(std::string_view devicePath) const {
    auto path = hostPath(devicePath);
    if (!path)
        return std::nullopt;
    std::error_code error;
    auto status = fs::status(*path, error);
    // The same owner bit as in isReadable is tested, so the two agree. Folders and other special
    // files are turned away before anything is opened.
    if (!fs::is_regular_file(status) || (status.permissions() & fs::perms::owner_read) == fs::perms::none)
        return std::nullopt;
    ErrorOr<std::string> bytes = readRegularFile(*path, maxFileBytes);
    if (!bytes)
        return std::nullopt;
    return Bytes(bytes->begin(), bytes->end());
}

ErrorOr<void> DeviceFileSystem::writeFileAtomically(std::string_view devicePath,
                                                    std::span<const std::uint8_t> bytes) const {
    return write(devicePath, bytes, replaceFile::Folder::MayHoldLeftovers);
}

ErrorOr<void> DeviceFileSystem::writeFileAtomically(std::string_view devicePath,
                                                    std::string_view text) const {
    auto bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFileAtomically(devicePath, std::span<const std::uint8_t>(bytes, text.size()));
}

ErrorOr<void> DeviceFileSystem::writeFileCreatingFolders(std::string_view devicePath,
                                                         std::span<const std::uint8_t> bytes) const {
    std::optional<std::string> normal = normalise(devicePath);
    if (!normal || *normal == "/")
        return Error{"it is not a file name"};
    // For "/a/b.txt" the folder is "/a" and the name "b.txt". With the slash at 0 the folder is
    // the root, not an empty text.
    const std::size_t slash = normal->rfind('/');
    ErrorOr<Folder> folder = makeFolders(slash == 0 ? "/" : normal->substr(0, slash));
    if (!folder)
        return Error{folder.error()};
    // A folder that was already there may hold a symlink under this name, so the full path is
    // resolved again.
    if (!folder->madeHere)
        return write(*normal, bytes, replaceFile::Folder::MayHoldLeftovers);
    // A folder this call made and resolved holds no link to follow; whatever another process put at the
    // name since is refused as any target that is not a regular file is.
    auto text = reinterpret_cast<const char*>(bytes.data());
    return replaceFile::withBytes(folder->hostPath / normal->substr(slash + 1),
                                  std::string_view(text, bytes.size()), durability(),
                                  replaceFile::Folder::JustMade);
}

ErrorOr<void> DeviceFileSystem::write(std::string_view devicePath, std::span<const std::uint8_t> bytes,
                                      replaceFile::Folder folder) const {
    ErrorOr<fs::path> target = resolved(devicePath);
    if (!target)
        return Error{target.error()};
    auto text = reinterpret_cast<const char*>(bytes.data());
    return replaceFile::withBytes(*target, std::string_view(text, bytes.size()), durability(), folder);
}

replaceFile::Durability DeviceFileSystem::durability() const {
    return m_durable ? replaceFile::Durability::Synced : replaceFile::Durability::Unsynced;
}

// Succeeds as well when the folder already exists.
ErrorOr<void> DeviceFileSystem::createDirectories(std::string_view devicePath) const {
    ErrorOr<Folder> folder = makeFolders(devicePath);
    return folder ? ErrorOr<void>() : Error{folder.error()};
}

// madeHere is true only if this call created the folder, which is what lets
// writeFileCreatingFolders skip resolving the file name.
ErrorOr<DeviceFileSystem::Folder> DeviceFileSystem::makeFolders(std::string_view devicePath) const {
    ErrorOr<fs::path> path = resolved(devicePath);
    if (!path)
        return Error{path.error()};
    // Noted before the first change to the disk, and so even when making the folder then fails.
    FileChangeWatch::noteLocalWrite();
    // Most folders are made below one that exists: a single call.
    if (::mkdir(path->c_str(), 0777) == 0)
        return Folder{*path, true};
    std::error_code error;
    // Reports false if the folder was already there, so it is not taken for one made here.
    const bool made = fs::create_directories(*path, error);
    std::error_code unused;
    // Whether a folder stands there now decides the outcome, not the earlier error. The separate
    // error code keeps the earlier message for the return below.
    if (fs::is_directory(*path, unused))
        return Folder{*path, made};
    return Error{error ? error.message() : "it is not a folder"};
}

namespace {

// "NAME" + suffix, then "-2", "-3", ...
std::string copyName(const std::string& name, std::string_view suffix, std::size_t copy) {
    // With name "a.txt" and suffix ".old", copy 1 is "a.txt.old" and copy 3 is "a.txt.old-3".
    std::string copyName = name + std::string(suffix);
    return copy > 1 ? copyName + "-" + std::to_string(copy) : copyName;
}

// The copies already kept aside that are regular files, oldest first (by the time they were moved aside,
// the rename's ctime; a tie goes by number). Anything else under such a name is not ours to remove.
std::vector<fs::path> keptCopies(const fs::path& folder, const std::string& name, std::string_view suffix) {
    struct Copy {
        std::int64_t ctimeNs;
        std::size_t number;
        fs::path path;
    };
    std::vector<Copy> copies;
    const std::string stem = name + std::string(suffix);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // The name without a number is copy 1, as in copyName.
        std::size_t number = 1;
        if (entry != stem) {
            // The start is capped because substr throws past the end, and an entry may be shorter
            // than the stem.
            std::string_view rest = std::string_view(entry).substr(std::min(entry.size(), stem.size()));
            // At most ten characters means a dash and nine digits, so the number stays within
            // 999999999 and stoul cannot overflow.
            if (!entry.starts_with(stem) || !rest.starts_with("-") || rest.size() < 2 || rest.size() > 10 ||
                rest.find_first_not_of("0123456789", 1) != std::string_view::npos)
                continue;
            number = std::stoul(std::string(rest.substr(1)));
        }
        struct stat info {};
        // A symlink is not a regular file to lstat, so it is left out even if its target is one.
        if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            copies.push_back(
                {info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec, number, it->path()});
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        return std::tie(a.ctimeNs, a.number) < std::tie(b.ctimeNs, b.number);
    });
    std::vector<fs::path> paths;
    for (Copy& copy : copies)
        paths.push_back(std::move(copy.path));
    return paths;
}

} // namespace

// Returns the device path of the copy, or nothing if the move failed. Old copies are removed
// before the rename, so they are gone even if it then fails.
std::optional<std::string> DeviceFileSystem::moveAside(std::string_view devicePath, std::string_view suffix,
                                                       std::size_t keep) const {
    auto normal = normalise(devicePath);
    auto from = hostPath(devicePath);
    if (!normal || !from || !from->has_filename() || keep == 0)
        return std::nullopt;
    const fs::path folder = from->parent_path();
    const std::string name = from->filename().string();
    std::vector<fs::path> copies = keptCopies(folder, name, suffix);
    FileChangeWatch::noteLocalWrite();
    // Leaves room for the new copy: with keep 3 and three copies, only index 0 satisfies 0 + 3 <=
    // 3, so one goes and two remain.
    for (std::size_t oldest = 0; oldest + keep <= copies.size(); ++oldest)
        ::unlink(copies[oldest].c_str());
    // Names taken by anything (a folder, a link, a copy) are stepped over; every kept copy, each other
    // entry of the folder and one more bound the search.
    std::error_code error;
    // Counted after the removals. If the folder cannot be opened the count is 0 and a single name
    // is tried.
    const auto entries = std::size_t(std::distance(fs::directory_iterator(folder, error), {}));
    for (std::size_t copy = 1; copy <= entries + 1; ++copy) {
        const std::string to = copyName(name, suffix, copy);
        // RENAME_NOREPLACE makes the test for a free name and the move one step, so a file that
        // appears in between is not overwritten.
        if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, (folder / to).c_str(), RENAME_NOREPLACE) == 0)
            return copyName(*normal, suffix, copy);
        // Only a taken name is worth another number; other errors would meet the next one too.
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

bool DeviceFileSystem::removeFile(std::string_view devicePath) const {
    auto normal = normalise(devicePath);
    if (!normal || *normal == "/")
        return false;
    // Only the folder is resolved, so that a symlink is removed itself and its target is left alone.
    auto slash = normal->rfind('/');
    auto folder = hostPath(slash == 0 ? "/" : normal->substr(0, slash));
    if (!folder)
        return false;
    std::error_code error;
    FileChangeWatch::noteLocalWrite();
    // An empty folder is removed like a file; a missing entry or a folder with contents gives
    // false.
    return fs::remove(*folder / normal->substr(slash + 1), error);
}

std::optional<std::vector<std::string>> DeviceFileSystem::listDirectory(std::string_view devicePath) const {
    auto path = hostPath(devicePath);
    if (!path)
        return std::nullopt;
    std::error_code error;
    std::vector<std::string> names;
    // An error on opening or on stepping ends the loop, and the names gathered so far are then
    // dropped rather than returned as a full list.
    for (fs::directory_iterator it(*path, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        return std::nullopt;
    // Directory order is unspecified, so sorting gives the same list for the same contents.
    std::sort(names.begin(), names.end());
    return names;
}
