/*
 * Translates each device path to a host path through the current DeviceFileSystem, then leaves the
 * reading or writing to propertyList and the file tests to that file system. Where there is no
 * current file system, reads answer nothing, tests answer false and a write answers an error.
 */
#include "host/foundation/PropertyListFile.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyList.h"

std::optional<PlistDictionary> dictionaryWithContentsOfFile(std::string_view devicePath) {
    DeviceFileSystem* files = DeviceFileSystem::current();
    auto path = files ? files->hostPath(devicePath) : std::nullopt;
    if (!path)
        return std::nullopt;
    std::optional<PlistValue> value = propertyList::readFile(*path);
    if (!value || !value->isDictionary())
        return std::nullopt;
    // The dictionary is copied into the result, since value ends with this call.
    return *value->asDictionary();
}

ErrorOr<void> writeToFileAtomically(const PlistDictionary& dictionary, std::string_view devicePath) {
    DeviceFileSystem* files = DeviceFileSystem::current();
    auto path = files ? files->hostPath(devicePath) : std::nullopt;
    if (!path)
        return Error{"the path leads outside the device"};
    return propertyList::writeFile(*path, PlistValue::dictionary(dictionary));
}

bool fileExistsAtPath(std::string_view devicePath) {
    DeviceFileSystem* files = DeviceFileSystem::current();
    return files && files->fileExists(devicePath);
}

bool isReadableFileAtPath(std::string_view devicePath) {
    DeviceFileSystem* files = DeviceFileSystem::current();
    return files && files->isReadable(devicePath);
}
