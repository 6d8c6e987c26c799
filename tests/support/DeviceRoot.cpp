/*
 * Gives a test a temporary directory that stands for the device's root: the constructor creates it
 * and makes it current, the write methods create files under it by device path, and the destructor
 * deletes the whole tree.
 */
#include "tests/support/DeviceRoot.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyList.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace fs = std::filesystem;

DeviceRoot::DeviceRoot() {
    // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the real
    // path.
    std::string pattern = (fs::temp_directory_path() / "trivela-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a device root");
    m_path = pattern;
    DeviceFileSystem::setCurrent(m_path);
}

DeviceRoot::~DeviceRoot() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

fs::path DeviceRoot::hostPath(const std::string& devicePath) const {
    // Joining an absolute path would discard m_path, so the leading slash goes first: "/var/a"
    // becomes m_path/var/a.
    return m_path / fs::path(devicePath).relative_path();
}

void DeviceRoot::writePlist(const std::string& devicePath, const PlistDictionary& dictionary) const {
    fs::create_directories(hostPath(devicePath).parent_path());
    ASSERT_TRUE(propertyList::writeFile(hostPath(devicePath), PlistValue::dictionary(dictionary)));
}

void DeviceRoot::writeBytes(const std::string& devicePath, const std::string& bytes) const {
    fs::create_directories(hostPath(devicePath).parent_path());
    std::ofstream(hostPath(devicePath), std::ios::binary) << bytes;
}

PlistDictionary stringDictionary(std::initializer_list<std::pair<std::string, std::string>> entries) {
    PlistDictionary dictionary;
    for (const auto& [key, text] : entries)
        dictionary.set(key, PlistValue::string(text));
    return dictionary;
}
