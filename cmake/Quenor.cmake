# Sources compiled together as one batch: a fresh build (every CI run's) reads the shared headers once per batch,
# at the cost of more recompiled after an edit. So no two sources of one library or test program may define one
# file-local name: a helper that two of them need lives once, in a header.
set(QUENOR_UNITY_BATCH 16)

# quenor_library(<name> [SUBFOLDERS ...] [SOURCES ...] [EXCLUDE ...] [LINKS ...]): the static library quenor_<name>
# from the sources of the calling folder and of the subfolders named, or from the SOURCES given; sources named in
# EXCLUDE are left out (a smaller library holds them, which this one links). Paths are relative to the calling folder.
function(quenor_library name)
  cmake_parse_arguments(ARG "" "" "SUBFOLDERS;SOURCES;EXCLUDE;LINKS" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    foreach(subfolder ${ARG_SUBFOLDERS})
      file(GLOB subfolder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp)
      list(APPEND sources ${subfolder_sources})
    endforeach()
  endif()
  list(TRANSFORM ARG_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  list(REMOVE_ITEM sources ${ARG_EXCLUDE})
  add_library(quenor_${name} STATIC ${sources})
  target_include_directories(quenor_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # Most of a source's compile time goes to the headers it shares with its neighbours (the class library, Qt,
  # the serialisation templates): the sources are compiled in batches that read them once per batch.
  set_target_properties(quenor_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUENOR_UNITY_BATCH})
  target_link_libraries(quenor_${name} PUBLIC ${ARG_LINKS})
endfunction()

# quenor_test_headers(): the headers every test program precompiles, made once as quenor_test_headers. GCC takes
# precompiled headers only into a compile of the same code model: they are made position-independent, as Qt
# has the test programs that use it compiled, and quenor_tests compiles the others so too.
function(quenor_test_headers)
  add_library(quenor_test_headers OBJECT ${PROJECT_SOURCE_DIR}/tests/support/PrecompiledTestHeaders.cpp)
  target_link_libraries(quenor_test_headers PRIVATE GTest::gtest GTest::gmock)
  target_precompile_headers(quenor_test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h> <filesystem> <functional>
    <map> <memory> <string> <vector>)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without its build time in it, the compiler cache can take the header and every compile that uses it.
    target_compile_options(quenor_test_headers PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# quenor_tests(<folder> <label> LINKS ...): one test program for tests/<folder>, each test suite its own CTest case.
function(quenor_tests folder label)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${folder}")
  add_executable(${target} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/TestBuildWall.cpp)
  target_link_libraries(${target} PRIVATE quenor_testsupport ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET quenor_sanitizer_options)
    # The test programs run Qt and threads in-process: their leak check at exit needs the installer's options.
    target_link_libraries(${target} PRIVATE quenor_sanitizer_options)
  endif()
  # GoogleTest's headers and templates cost more to compile than most test files themselves: the headers are
  # precompiled once for every test program (quenor_test_headers), and the files compiled in batches that
  # instantiate the templates once per batch.
  target_precompile_headers(${target} REUSE_FROM quenor_test_headers)
  target_compile_options(${target} PRIVATE -fPIC)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # The top level's false reports again, as -Warray-bounds and -Wstringop-overread: optimised, GCC 12 takes
    # libstdc++'s copy into a std::string temporary grown by "+" ("std::string(kFolder) + "\\" + name", as the
    # tests build names everywhere) or made from a long literal for an access past that temporary. The
    # program's own code keeps the checks.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUENOR_UNITY_BATCH})
  # Never shipped, so linked at a fixed address: each start then applies none of the millions of relative
  # relocations that sanitized code holds, which took a wizard test program about two CPU-seconds per start
  # (one per CTest case, and again for a walk's child on the virtual display).
  target_link_options(${target} PRIVATE -no-pie)
  quenor_discover_test_suites(${target} ${label})
endfunction()

# The program's CTest cases, listed from the program after each build (cmake/QuenorListSuites.cmake). The
# target's QUENOR_SUITE_PARTS (<suite>=<n> ...) names the suites run in parts side by side.
function(quenor_discover_test_suites target label)
  set(cases "${CMAKE_CURRENT_BINARY_DIR}/${target}_cases.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXECUTABLE=$<TARGET_FILE:${target}> -D LABEL=${label} -D OUTPUT=${cases}
      -D COSTS=${PROJECT_SOURCE_DIR}/tests/case-costs.txt
      "-DPARTS=$<JOIN:$<TARGET_PROPERTY:${target},QUENOR_SUITE_PARTS>,$<COMMA>>"
      -P ${PROJECT_SOURCE_DIR}/cmake/QuenorListSuites.cmake
    BYPRODUCTS ${cases}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS \"${cases}\")\n  include(\"${cases}\")\nelse()\n  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# quenor_fast_pixels(<name> <glob> ...): in sanitizer builds, the per-pixel loops of these sources of quenor_<name> are
# optimised. At -O0 they dominate every test that draws (walks, galleries, screenshots); the sanitizers still check
# them. They are compiled apart, as quenor_<name>_pixels with the library's own flags and -O2, in batches as the
# library's other sources are: options set on single sources would keep them out of any batch.
function(quenor_fast_pixels name)
  if(NOT QUENOR_SANITIZE)
    return()
  endif()
  set(library quenor_${name})
  set(pixels ${library}_pixels)
  set(sources "")
  foreach(pattern ${ARGN})
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    list(APPEND sources ${matched})
  endforeach()
  get_target_property(library_sources ${library} SOURCES)
  list(REMOVE_ITEM library_sources ${sources})
  set_property(TARGET ${library} PROPERTY SOURCES ${library_sources})
  add_library(${pixels} OBJECT ${sources})
  # Compiled as the library is: its own include folders and what the libraries it links require.
  get_target_property(includes ${library} INCLUDE_DIRECTORIES)
  get_target_property(links ${library} LINK_LIBRARIES)
  target_include_directories(${pixels} PRIVATE ${includes})
  target_link_libraries(${pixels} PRIVATE ${links})
  target_compile_options(${pixels} PRIVATE -O2)
  set_target_properties(${pixels} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QUENOR_UNITY_BATCH})
  target_sources(${library} PRIVATE $<TARGET_OBJECTS:${pixels}>)
endfunction()
