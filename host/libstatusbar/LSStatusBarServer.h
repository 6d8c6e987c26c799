#pragma once

#include <functional>
#include <string>
#include <vector>

class LSStatusBarItem;

// libstatusbar's side inside SpringBoard: the process-wide list of status items, in the order they were
// made, and the status bar that shows them, told of every change.
class LSStatusBarServer {
public:
    static LSStatusBarServer& shared();

    const std::vector<LSStatusBarItem*>& items() const { return m_items; }
    // The device path of an image name at a scale in an item's folder, or empty when neither file exists:
    // "Name" is "Name@2x.png" on a 2x screen, else "Name.png".
    static std::string imagePath(const std::string& directory, const std::string& imageName, double scale);

    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

    // Only the items themselves enter and leave the list.
    class ItemKey {
        friend class LSStatusBarItem;
        ItemKey() = default;
    };
    void add(LSStatusBarItem* item, ItemKey);
    void remove(LSStatusBarItem* item, ItemKey);
    void itemDidChange(ItemKey);

private:
    void notify();

    std::vector<LSStatusBarItem*> m_items;
    std::function<void()> m_observer;
};
