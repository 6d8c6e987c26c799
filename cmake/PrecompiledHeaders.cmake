# Precompiled headers: the library headers that most of a target's files parse (the standard library,
# GoogleTest, nlohmann/json) are parsed once per target instead of once per file. Only libraries' headers
# go in, never ours, so an edit of ours rebuilds no more than it did without them.
option(TRIVELA_PRECOMPILED_HEADERS "Precompile the library headers most files include (a shorter build)" ON)

# ccache caches a file compiled with a precompiled header only when told that the header's macros and
# time stamps may be taken as they are.
if(TRIVELA_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# The standard headers most of our files include.
set(TRIVELA_STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <variant> <vector>)

# trivela_precompile(TARGET HEADER...): the standard headers above and the given ones, precompiled for TARGET.
# In a unity build the choice waits until the target's batches are known (cmake/UnityBuild.cmake): a header
# precompiled for one or two batches costs about what it saves.
function(trivela_precompile target)
    if(NOT TRIVELA_PRECOMPILED_HEADERS)
        return()
    endif()
    if(CMAKE_UNITY_BUILD)
        set_property(TARGET ${target} PROPERTY TRIVELA_PRECOMPILE ${TRIVELA_STANDARD_HEADERS} ${ARGN})
    else()
        trivela_precompile_now(${target} ${TRIVELA_STANDARD_HEADERS} ${ARGN})
    endif()
endfunction()

# Called for each target once it is batched.
function(trivela_precompile_batched target batches)
    get_target_property(headers ${target} TRIVELA_PRECOMPILE)
    if(headers AND batches GREATER_EQUAL 3)
        trivela_precompile_now(${target} ${headers})
    endif()
endfunction()

function(trivela_precompile_now target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # With precompiled headers GCC 12 inlines std::string's copies further and then warns of copies out
    # of bounds, overflowing or overlapping inside char_traits.h in ordinary concatenations (a + "/" + b):
    # false positives that move with the optimiser's choices. CI's Release build has no precompiled
    # headers, so these warnings still check our own code there.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
    endif()
endfunction()
