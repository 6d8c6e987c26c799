/*
 * Declares the object that Activator talks to. It has no fields: whether the panel is open is kept
 * in the shared globals, so every answer depends only on those, the language files and the icon
 * file. The C++ methods get their Objective-C selectors in the source file, so a changed signature
 * has to be matched there.
 */
#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <optional>
#include <string>
#include <vector>

// The Activator listener: any gesture bound to it opens the panel, or closes it when it is open.
class QLActivatorListener : public NSObject {
    TRIVELA_OBJECT(QLActivatorListener, NSObject)
public:
    // Both arguments are ignored, so every bound gesture has the same effect.
    void activatorReceiveEvent(const id& activator, const id& event);
    id activatorRequiresIconForListenerNameScale(const id& activator, const std::string& name, CGFloat scale);
    id activatorRequiresSmallIconForListenerNameScale(const id& activator, const std::string& name,
                                                      CGFloat scale);
    // An empty optional means that no group is named.
    std::optional<std::string> activatorRequiresLocalizedGroupForListenerName(const id& activator,
                                                                              const std::string& name);
    std::optional<std::string> activatorRequiresLocalizedTitleForListenerName(const id& activator,
                                                                              const std::string& name);
    std::optional<std::string> activatorRequiresLocalizedDescriptionForListenerName(const id& activator,
                                                                                    const std::string& name);
    std::vector<std::string>
    activatorRequiresCompatibleEventModesForListenerWithName(const id& activator, const std::string& name);
};
