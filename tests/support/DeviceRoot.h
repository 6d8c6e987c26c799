#pragma once

#include "host/foundation/PlistValue.h"

#include <filesystem>
#include <string>

// A fresh device root for one test, set as the current device file system; removed afterwards.
class DeviceRoot {
public:
    DeviceRoot();
    ~DeviceRoot();
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path hostPath(const std::string& devicePath) const;
    void writePlist(const std::string& devicePath, const PlistDictionary& dictionary) const;
    void writeBytes(const std::string& devicePath, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

// A dictionary of string texts, for language files and settings.
PlistDictionary stringDictionary(std::initializer_list<std::pair<std::string, std::string>> entries);
