#include "host/foundation/DeviceFileSystem.h"

#include "host/foundation/FileDescriptor.h"
#include "host/foundation/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<DeviceFileSystem>& currentDevice() {
    static std::unique_ptr<DeviceFileSystem> device;
    return device;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        auto written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
            return false;
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

DeviceFileSystem* DeviceFileSystem::current() {
    return currentDevice().get();
}

DeviceFileSystem& DeviceFileSystem::setCurrent(const fs::path& hostRoot) {
    currentDevice() = std::make_unique<DeviceFileSystem>(hostRoot);
    return *currentDevice();
}

DeviceFileSystem::DeviceFileSystem(const fs::path& hostRoot) {
    std::error_code error;
    auto absolute = fs::absolute(hostRoot, error);
    auto canonical = fs::weakly_canonical(absolute, error);
    m_root = (error ? absolute.lexically_normal() : canonical);
    if (m_root.has_relative_path() && m_root.filename().empty())
        m_root = m_root.parent_path();
}

std::optional<std::string> DeviceFileSystem::normalise(std::string_view devicePath) {
    if (devicePath.empty() || devicePath.front() != '/' || devicePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::vector<std::string_view> parts;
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
        parts.pop_back();
    }
    std::string normal;
    for (auto part : parts)
        normal.append("/").append(part);
    return normal.empty() ? "/" : normal;
}

std::optional<fs::path> DeviceFileSystem::hostPath(std::string_view devicePath) const {
    auto normal = normalise(devicePath);
    if (!normal)
        return std::nullopt;
    fs::path relative = normal->substr(1);
    if (!passesDanglingLink(relative))
        return std::nullopt;
    std::error_code error;
    auto resolved = fs::weakly_canonical(m_root / relative, error);
    if (error || !isInsideRoot(resolved))
        return std::nullopt;
    return resolved;
}

bool DeviceFileSystem::isInsideRoot(const fs::path& path) const {
    auto [inRoot, inPath] = std::mismatch(m_root.begin(), m_root.end(), path.begin(), path.end());
    return inRoot == m_root.end();
}

// weakly_canonical stops resolving at the first part that does not exist, and a dangling symlink does not
// exist; its target, outside the root perhaps, would be reached only later by whoever opens the path.
bool DeviceFileSystem::passesDanglingLink(const fs::path& relative) const {
    auto prefix = m_root;
    for (const auto& part : relative) {
        prefix /= part;
        std::error_code error;
        auto status = fs::symlink_status(prefix, error);
        if (!fs::exists(status))
            return true;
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
    std::error_code error;
    if (!path || !isReadable(devicePath) || !fs::is_regular_file(*path, error))
        return std::nullopt;
    std::optional<std::string> bytes = readRegularFile(*path, maxFileBytes);
    if (!bytes)
        return std::nullopt;
    return Bytes(bytes->begin(), bytes->end());
}

bool DeviceFileSystem::writeFileAtomically(std::string_view devicePath,
                                           std::span<const std::uint8_t> bytes) const {
    auto target = hostPath(devicePath);
    std::error_code error;
    if (!target || fs::is_directory(*target, error))
        return false;
    auto temporary = (target->parent_path() / ("." + target->filename().string() + ".XXXXXX")).string();
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file)
        return false;
    bool written = ::fchmod(file.get(), 0644) == 0 && writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    written = file.close() && written;
    if (written && ::rename(temporary.c_str(), target->c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

bool DeviceFileSystem::writeFileAtomically(std::string_view devicePath, std::string_view text) const {
    auto bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return writeFileAtomically(devicePath, std::span<const std::uint8_t>(bytes, text.size()));
}

bool DeviceFileSystem::createDirectories(std::string_view devicePath) const {
    auto path = hostPath(devicePath);
    if (!path)
        return false;
    std::error_code error;
    fs::create_directories(*path, error);
    return fs::is_directory(*path, error);
}

std::optional<std::string> DeviceFileSystem::moveAside(std::string_view devicePath,
                                                       std::string_view suffix) const {
    constexpr int maxCopies = 1000;
    auto from = hostPath(devicePath);
    if (!from)
        return std::nullopt;
    for (int copy = 1; copy <= maxCopies; ++copy) {
        std::string name = std::string(devicePath) + std::string(suffix);
        if (copy > 1)
            name += "-" + std::to_string(copy);
        auto to = hostPath(name);
        if (!to)
            return std::nullopt;
        if (::renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) == 0)
            return name;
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
    return fs::remove(*folder / normal->substr(slash + 1), error);
}

std::optional<std::vector<std::string>> DeviceFileSystem::listDirectory(std::string_view devicePath) const {
    auto path = hostPath(devicePath);
    if (!path)
        return std::nullopt;
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator it(*path, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        return std::nullopt;
    std::sort(names.begin(), names.end());
    return names;
}
