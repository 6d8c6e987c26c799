#include "host/libstatusbar/LSStatusBarServer.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>

// Never destroyed: items held by an extension's globals leave the list during the process's exit,
// after function-local statics created later than the extension's load would already be gone.
LSStatusBarServer& LSStatusBarServer::shared() {
    static NeverDestroyed<LSStatusBarServer> server;
    return server;
}

std::string LSStatusBarServer::imagePath(const std::string& directory, const std::string& imageName,
                                         double scale) {
    // A name is a file name, never a path: anything that could climb out of the folder finds nothing.
    if (imageName.empty() || imageName.find('/') != std::string::npos || imageName.starts_with("."))
        return "";
    if (!directory.starts_with('/'))
        return "";
    std::string folder = directory.ends_with('/') ? directory : directory + '/';
    DeviceFileSystem* files = DeviceFileSystem::current();
    if (!files)
        return "";
    std::vector<std::string> candidates = {folder + imageName + ".png"};
    if (scale >= 2)
        candidates.insert(candidates.begin(), folder + imageName + "@2x.png");
    for (const auto& path : candidates) {
        if (files->fileExists(path))
            return path;
    }
    return "";
}

void LSStatusBarServer::add(LSStatusBarItem* item, ItemKey) {
    m_items.push_back(item);
    notify();
}

void LSStatusBarServer::remove(LSStatusBarItem* item, ItemKey) {
    std::erase(m_items, item);
    notify();
}

void LSStatusBarServer::itemDidChange(ItemKey) {
    notify();
}

void LSStatusBarServer::notify() {
    if (m_observer)
        m_observer();
}
