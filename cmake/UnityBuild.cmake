# Unity builds: a target's sources are compiled in batches, so the headers and templates that its files
# share (the object runtime, JSON, GoogleTest) are parsed and instantiated once a batch instead of once a
# file. Files of one batch share their file scope: helpers in anonymous namespaces need names of their own
# within a target. -DCMAKE_UNITY_BUILD=OFF compiles file by file, as an edit-compile loop may prefer.
if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()
set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)

# GCC takes every file of a batch but the first for a header, and warns of any class that derives from a
# type of an anonymous namespace there, as a test case does from its fixture; in a batch that is no fault.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()
