/*
 * Lists four credits, each as an empty group followed by a group whose header is drawn by the
 * named cell class, so the page holds eight specifiers and no ordinary rows.
 */
#include "settings/creatorsController.h"

#include "settings/PaneGlobals.h"

PSSpecifierList creatorsController::specifiers() {
    where = this;
    return keptList([this] {
        PSSpecifierList list;
        for (const char* cell : {"veskCell", "originalCell", "developerCell", "designerCell"}) {
            list.push_back(group());
            Ref<PSSpecifier> credit = group();
            credit->setPropertyForKey(std::string(cell), "headerCellClass");
            list.push_back(credit);
        }
        return list;
    });
}

TRIVELA_CLASS(creatorsController, [](ClassBuilder<creatorsController>&) {});
