/*
 * Holds the fixed content of the credits and hands it out by row; the records are built on the
 * first call and last until the program ends, so callers may keep the reference.
 */
#include "settings/CreditContent.h"

namespace {

// Copied into every record, so creditFor must not run before this file's own statics are set up.
const CreditPackage trivelaPackage = {"Trivela", "Trivela.png", "app.trivela"};

} // namespace

const Credit& creditFor(CreditRow row) {
    static const Credit original = {"Original idea",   "The first Trivela", "avatar_original.png",
                                    "TrivelaOriginal", "idea@example.com",  {trivelaPackage}};
    static const Credit developer = {
        "Development",          "Code and tests",
        "avatar_developer.png", "TrivelaCode",
        "code@example.com",     {{"Example Dock", "preview.png", "app.trivela.exampledock"}, trivelaPackage}};
    static const Credit designer = {
        "Design",
        "Icons and pages",
        "avatar_designer.png",
        "TrivelaDesign",
        "design@example.com",
        {{"Example Theme", "preview.png", "app.trivela.exampletheme"}, trivelaPackage}};
    static const Credit group = {
        "Trivela Studio", "", "avatar_group.png", "TrivelaStudio", "studio@example.com", {trivelaPackage}};
    // Group leaves the switch for the final return, which also catches a value outside the
    // enumeration.
    switch (row) {
    case CreditRow::Original:
        return original;
    case CreditRow::Developer:
        return developer;
    case CreditRow::Designer:
        return designer;
    case CreditRow::Group:
        break;
    }
    return group;
}
