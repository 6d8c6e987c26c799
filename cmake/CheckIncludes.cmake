# Fails when a file of a layer includes a project header outside what the layer may use: the layers
# below it, declared in CMakeLists.txt. Run as a build step, so an upward include fails the build even
# when nothing of it is linked.
#   FILES: a file listing the layer's sources and headers, one a line
#   ALLOWED: the include prefixes (folders ending in /, or single headers) the layer may use
#   LAYER: the layer's name, for the message; STAMP: touched when every include is allowed
file(STRINGS "${FILES}" files)
set(faults "")
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"(host|tweak|settings|sim)/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
        set(allowed FALSE)
        foreach(prefix IN LISTS ALLOWED)
            string(FIND "${header}" "${prefix}" at)
            if(at EQUAL 0 AND (prefix MATCHES "/$" OR header STREQUAL prefix))
                set(allowed TRUE)
                break()
            endif()
        endforeach()
        if(NOT allowed)
            string(APPEND faults "\n  ${file}: ${header}")
        endif()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "${LAYER} includes what lies above it or inside another part:${faults}\n"
        "It may use: ${ALLOWED}")
endif()
file(TOUCH "${STAMP}")
