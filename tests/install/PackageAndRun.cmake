# Builds the Debian package, inspects it, unpacks it into a scratch root with dpkg -x (no container, no
# installing) and runs the program from there: the package must carry everything the program needs, its
# dependencies computed from the binaries, and nothing of the build folder. The tour is not drawn again
# (the Tour case draws it from the build folder): the package carries every data file the build has, the
# same bytes, and the unpacked program finds each kind of them from its own place.
set(work "${BUILD}/package-test")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${status}):\n${output}\n${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

run(cpack --config "${BUILD}/CPackConfig.cmake" -B "${work}")
file(GLOB deb "${work}/trivela_*_*.deb")
list(LENGTH deb count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one trivela_VERSION_ARCH.deb, found: ${deb}")
endif()

run(dpkg-deb --field "${deb}" Depends)
foreach(library libplist libcairo2 libpango libicu libssl libpng libisal libjpeg libstdc fonts-texgyre
        fonts-roboto-unhinted fonts-inter)
    if(NOT output MATCHES "${library}")
        message(FATAL_ERROR "the package's dependencies lack ${library}: ${output}")
    endif()
endforeach()

run(dpkg-deb --contents "${deb}")
foreach(path ./usr/bin/trivela-sim ./usr/lib/trivela/libtrivela.so ./usr/share/man/man1/trivela-sim.1.gz
        ./usr/share/bash-completion/completions/trivela-sim ./usr/share/doc/trivela/copyright
        ./usr/share/trivela/sim/scenarios/tour.trivela ./usr/share/trivela/sim/web/page/)
    string(FIND "${output}" " ${path}\n" at)
    string(FIND "${output}" " ${path} " linked)
    if(at EQUAL -1 AND linked EQUAL -1)
        message(FATAL_ERROR "the package lacks ${path}:\n${output}")
    endif()
endforeach()
if(output MATCHES "/usr/local|install-test|package-test|\\.a\n|trivela-tests|trivela-bench")
    message(FATAL_ERROR "the package carries files that are not for users:\n${output}")
endif()

set(root "${work}/root")
run(dpkg-deb -x "${deb}" "${root}")
# Neither the build folder nor the source tree may be named anywhere inside.
execute_process(COMMAND grep -rlF -e "${SOURCE}" "${root}" RESULT_VARIABLE status OUTPUT_VARIABLE named)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "files of the package name the build machine's tree (${SOURCE}):\n${named}")
endif()

# Every resource, scenario and page file of the build, unchanged: whatever the tour reads is there.
foreach(pair "${BUILD}/resources=resources" "${SOURCE}/sim/scenarios=sim/scenarios"
        "${SOURCE}/sim/web/page=sim/web/page")
    string(REPLACE "=" ";" pair "${pair}")
    list(GET pair 0 built)
    list(GET pair 1 packed)
    execute_process(COMMAND diff -rq --exclude=stamp "${built}" "${root}/usr/share/trivela/${packed}"
        RESULT_VARIABLE status OUTPUT_VARIABLE differences ERROR_VARIABLE differences)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the package's ${packed} differs from the build's:\n${differences}")
    endif()
endforeach()

# The unpacked program runs from its own place, writing only where it is told and to its cache: SpringBoard
# with the extension and its artwork, the Settings app's process with the pane, and the tour finds its
# script (a folder it cannot make stops it only after the script was read).
set(program env -u LD_LIBRARY_PATH XDG_CACHE_HOME=${work}/cache "${root}/usr/bin/trivela-sim")
set(scenarios "${root}/usr/share/trivela/sim/scenarios")
file(GLOB_RECURSE before LIST_DIRECTORIES true "${root}/*")
file(MAKE_DIRECTORY "${work}/run/build" "${work}/run/docs")
foreach(scenario demo settings-pane)
    execute_process(COMMAND ${program} run "${scenarios}/${scenario}.trivela" WORKING_DIRECTORY "${work}/run"
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the unpacked program failed on ${scenario}.trivela (${status}):\n${errors}")
    endif()
endforeach()
if(NOT EXISTS "${work}/run/build/demo-panel.png" OR NOT EXISTS "${work}/run/docs/settings-root.png")
    message(FATAL_ERROR "the unpacked program drew neither the panel nor the settings pane")
endif()
file(TOUCH "${work}/not-a-folder")
execute_process(COMMAND ${program} tour "${work}/not-a-folder/tour" RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT errors MATCHES "cannot make")
    message(FATAL_ERROR "the unpacked program's tour did not find its script:\n${errors}")
endif()
file(GLOB_RECURSE after LIST_DIRECTORIES true "${root}/*")
if(NOT before STREQUAL after)
    message(FATAL_ERROR "running the program changed its own installed files")
endif()
run(env -u LD_LIBRARY_PATH "${root}/usr/bin/trivela-sim" help --man)
file(REMOVE_RECURSE "${work}")
