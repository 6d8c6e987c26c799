# What each part of the extension may include. tweak/visual is the kit at the bottom; lock, statusbar and
# badges reach the panel only through its interface; the core library stands on Foundation alone. The
# panel and the start-up wiring of tweak/core sit on top and may use every part.
set(PANEL_INTERFACE tweak/panel/PanelOpenCloseViews.h tweak/panel/PanelTags.h tweak/panel/PanelResizeRule.h
    tweak/panel/PanelPlacement.h tweak/panel/PanelOpenClose.h)

function(trivela_extension_part target folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    string(REPLACE / - layer ${folder})
    trivela_check_includes(${target} ${layer} "${files}" "${folder}/;${ARGN}")
endfunction()

trivela_extension_part(trivela tweak/visual host/ tweak/core/)
trivela_extension_part(trivela tweak/lock host/ tweak/core/ tweak/visual/ ${PANEL_INTERFACE})
trivela_extension_part(trivela tweak/statusbar host/ tweak/core/ tweak/visual/ tweak/lock/PanelLock.h ${PANEL_INTERFACE})
trivela_extension_part(trivela tweak/badges host/ tweak/core/ tweak/visual/)
trivela_extension_part(trivela settings host/ tweak/core/ tweak/visual/)

set(CORE_HEADERS tweak/core/SettingsStore.h tweak/core/PasscodeDigest.h tweak/core/Localization.h
    tweak/core/Identifiers.h)
foreach(source IN LISTS CORE_SOURCES)
    string(REGEX REPLACE "\\.cpp$" ".h" header ${source})
    list(APPEND CORE_FILES ${source} ${header})
endforeach()
trivela_check_includes(trivela-core tweak-core-library "${CORE_FILES}" "host/runtime/;host/foundation/;${CORE_HEADERS}")
