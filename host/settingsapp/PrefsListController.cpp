/*
 * Turns the property lists in the entries folder into link rows and opens the pane a row names.
 * Each row carries its bundle and detail class as plain strings, so building the list loads no
 * bundle. A tap and a direct call both end in openEntry, which finds the row by label, loads its
 * bundle, makes the controller by class name and pushes it.
 */
#include "host/settingsapp/PrefsListController.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/PropertyListFile.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UINavigationController.h"

#include <algorithm>

namespace {

// A null entry, an absent key and a value that is no string all give an empty text, so callers
// test only for emptiness.
std::string text(const PlistValue* entry, std::string_view key) {
    const PlistValue* value = entry ? entry->find(key) : nullptr;
    const std::string* string = value ? value->asString() : nullptr;
    return string ? *string : std::string();
}

std::string bundlePath(const std::string& bundle) {
    return "/Library/PreferenceBundles/" + bundle + ".bundle/";
}

} // namespace

// Entries in file-name order; a file that is no entry is passed over.
PSSpecifierList PrefsListController::specifiers() {
    if (!_specifiers.empty())
        return _specifiers;
    // With no file system or no readable folder the names stay empty, and the list holds just its
    // leading group.
    DeviceFileSystem* files = DeviceFileSystem::current();
    std::vector<std::string> names =
        files ? files->listDirectory(entriesFolder).value_or(std::vector<std::string>())
              : std::vector<std::string>();
    // The order is by byte value: B.plist comes before a.plist.
    std::sort(names.begin(), names.end());
    PSSpecifierList list = {PSSpecifier::emptyGroupSpecifier()};
    for (const std::string& name : names) {
        std::optional<PlistDictionary> file =
            dictionaryWithContentsOfFile(std::string(entriesFolder) + "/" + name);
        const PlistValue* entry = file ? file->find("entry") : nullptr;
        const std::string label = text(entry, "label");
        if (!entry || label.empty() || text(entry, "detail").empty())
            continue;
        // The detail class is passed as null, since its bundle may not be loaded yet; its name is
        // kept as a property for openEntry.
        Ref<PSSpecifier> row = PSSpecifier::preferenceSpecifierNamedTargetSetGetDetailCellEdit(
            label, id(this), SEL(), SEL(), nullptr, PSLinkCell, nullptr);
        row->setPropertyForKey(text(entry, "bundle"), "bundle");
        row->setPropertyForKey(text(entry, "detail"), "detail");
        if (Ref<UIImage> icon =
                UIImage::imageWithContentsOfFile(bundlePath(text(entry, "bundle")) + text(entry, "icon")))
            row->setPropertyForKey(id(icon), "iconImage");
        list.push_back(row);
    }
    setSpecifiers(list);
    return _specifiers;
}

void PrefsListController::rowTapped(Ref<PSTableCell> cell) {
    if (Ref<PSSpecifier> row = cell ? cell->specifier() : nullptr)
        openEntry(row->name());
}

bool PrefsListController::openEntry(const std::string& label) {
    // This copy of the list holds the rows for the whole call, so the reference taken into it
    // below stays valid.
    PSSpecifierList list = specifiers();
    auto found = std::find_if(list.begin(), list.end(), [&](const Ref<PSSpecifier>& row) {
        return !row->isGroup() && row->name() == label;
    });
    if (found == list.end())
        return false;
    const Ref<PSSpecifier>& row = *found;
    // The bundle is loaded before its class is looked up by name; without a loader no entry opens.
    if (!m_loader || !m_loader(row->stringProperty("bundle")))
        return false;
    Class* cls = objc_getClass(row->stringProperty("detail"));
    if (!cls)
        return false;
    Ref<UIViewController> pane = cast<UIViewController>(send<id>(cls->createInstance(), "init"));
    if (!pane)
        return false;
    // A list pane is given its row before the push, so that it already knows its entry when it
    // comes on screen.
    if (Ref<PSListController> list = cast<PSListController>(pane))
        list->setSpecifier(row);
    pane->setTitle(row->name());
    navigationController()->pushViewControllerAnimated(pane, NO);
    return true;
}

TRIVELA_CLASS(PrefsListController, [](ClassBuilder<PrefsListController>&) {});
