# The layers the build enforces. Each host framework is a shared library of its own, linked with every
# symbol resolved (--no-undefined), so a call into a framework it does not declare below it fails to
# link; and every project include of a layer is checked against the same declaration, so an upward
# include fails the build even when nothing of it is called.

# Clang links the sanitizers' runtimes into programs only, so their shared libraries keep undefined
# references to them; the GCC build enforces the rule.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (TRIVELA_SANITIZERS OR TRIVELA_FUZZ))
    set(TRIVELA_NO_UNDEFINED "")
else()
    set(TRIVELA_NO_UNDEFINED -Wl,--no-undefined)
endif()

# Adds to target a build step that checks the includes of files against allowed (prefixes or headers).
function(trivela_check_includes target layer files allowed)
    set(list "${CMAKE_BINARY_DIR}/layers/${layer}.files")
    set(stamp "${CMAKE_BINARY_DIR}/layers/${layer}.checked")
    list(JOIN files "\n" content)
    file(CONFIGURE OUTPUT "${list}" CONTENT "${content}\n" @ONLY)
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} "-DFILES=${list}" "-DALLOWED=${allowed}" "-DLAYER=${layer}" "-DSTAMP=${stamp}"
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${files} "${list}" ${CMAKE_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking the includes of ${layer}" VERBATIM)
    target_sources(${target} PRIVATE "${stamp}")
endfunction()

# trivela_framework(NAME [DEPENDS framework...] [LIBRARIES library...]): host/NAME as the shared library
# trivela-NAME, above the frameworks it depends on.
function(trivela_framework name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;LIBRARIES")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS host/${name}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS host/${name}/*.h)
    set(target trivela-${name})
    add_library(${target} SHARED ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    set(allowed host/${name}/)
    foreach(dependency IN LISTS arg_DEPENDS)
        target_link_libraries(${target} PUBLIC trivela-${dependency})
        get_property(below GLOBAL PROPERTY TRIVELA_LAYER_${dependency})
        list(APPEND allowed ${below})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set_property(GLOBAL PROPERTY TRIVELA_LAYER_${name} ${allowed})
    target_link_libraries(${target} PUBLIC ${arg_LIBRARIES})
    target_link_options(${target} PRIVATE ${TRIVELA_NO_UNDEFINED})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    trivela_warnings(${target})
    trivela_precompile(${target})
    trivela_check_includes(${target} host-${name} "${sources};${headers}" "${allowed}")
    install(TARGETS ${target} LIBRARY DESTINATION ${TRIVELA_INSTALL_LIBDIR})
    set_property(GLOBAL APPEND PROPERTY TRIVELA_FRAMEWORKS ${target})
endfunction()
