# Installs the build into a fresh prefix and runs the demonstration from there: the installed program must
# find its libraries and resources from its own place, with nothing pointing back into the build folder.
set(prefix "${BUILD}/install-test")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
    RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

execute_process(COMMAND readelf -d "${prefix}/bin/trivela-sim" OUTPUT_VARIABLE dynamic)
string(FIND "${dynamic}" "${BUILD}" buildPath)
if(NOT buildPath EQUAL -1)
    message(FATAL_ERROR "the installed program still looks for libraries in the build folder:\n${dynamic}")
endif()

file(MAKE_DIRECTORY "${prefix}/work")
execute_process(COMMAND env -u LD_LIBRARY_PATH XDG_CACHE_HOME=${prefix}/cache
        "${prefix}/bin/trivela-sim" run "${prefix}/share/trivela/sim/scenarios/demo.trivela"
    WORKING_DIRECTORY "${prefix}/work"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "TrivelaSwitcher" OR NOT EXISTS "${prefix}/work/build/demo-panel.png")
    message(FATAL_ERROR "the installed demonstration failed (${status}):\n${errors}")
endif()
file(REMOVE_RECURSE "${prefix}")
