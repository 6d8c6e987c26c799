# Unity builds: a target's sources are compiled in batches, so the headers and templates that its files
# share (the object runtime, JSON, GoogleTest) are parsed and instantiated once a batch instead of once a
# file. Files of one batch share their file scope: helpers in anonymous namespaces need names of their own
# within their folder (`./trivela warnings unity` compiles each folder as one batch to find any two that
# do not). -DCMAKE_UNITY_BUILD=OFF compiles file by file, as an edit-compile loop may prefer.
if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()
# The check above: all of a folder's files in one batch.
option(TRIVELA_UNITY_CHECK "Batch all of a folder's files together (for the name-clash check)" OFF)
set(TRIVELA_UNITY_BATCH_SIZE 8)

# GCC takes every file of a batch but the first for a header, and warns of any class that derives from a
# type of an anonymous namespace there, as a test case does from its fixture; in a batch that is no fault.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()

# A file's batch holds files of its own folder only (folders deeper than three levels go with their
# parent three levels down), in batches of at most TRIVELA_UNITY_BATCH_SIZE, of even sizes. So a file added
# to a folder moves no file of another folder into other company.
function(trivela_unity_groups target)
    get_target_property(sources ${target} SOURCES)
    set(folders "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_SOURCE_DIR} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
        cmake_path(GET relative PARENT_PATH folder)
        string(REGEX MATCH "^[^/]+(/[^/]+)?(/[^/]+)?" folder "${folder}")
        string(MAKE_C_IDENTIFIER "${folder}" key)
        list(APPEND folders ${key})
        list(APPEND files_${key} ${path})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(total 0)
    foreach(key IN LISTS folders)
        list(SORT files_${key})
        list(LENGTH files_${key} count)
        math(EXPR batches "(${count} + ${TRIVELA_UNITY_BATCH_SIZE} - 1) / ${TRIVELA_UNITY_BATCH_SIZE}")
        if(TRIVELA_UNITY_CHECK)
            # A folder of one batch is checked by every build.
            if(count LESS_EQUAL TRIVELA_UNITY_BATCH_SIZE)
                continue()
            endif()
            set(batches 1)
        endif()
        math(EXPR total "${total} + ${batches}")
        set(index 0)
        foreach(file IN LISTS files_${key})
            math(EXPR batch "${index} * ${batches} / ${count}")
            set_property(SOURCE ${file} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${key}_${batch})
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    trivela_precompile_batched(${target} ${total})
endfunction()

# Every target of the project, batched as above once all its sources are known.
function(trivela_unity_all)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|STATIC_LIBRARY)$")
            trivela_unity_groups(${target})
        endif()
    endforeach()
endfunction()
if(CMAKE_UNITY_BUILD)
    cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL trivela_unity_all)
endif()
