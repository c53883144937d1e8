# quenor_library(<name> [SUBFOLDERS ...] [LINKS ...]): the static library quenor_<name> from the sources of the
# calling folder and of the subfolders named.
function(quenor_library name)
  cmake_parse_arguments(ARG "" "" "SUBFOLDERS;LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subfolder ${ARG_SUBFOLDERS})
    file(GLOB subfolder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${subfolder}/*.cpp)
    list(APPEND sources ${subfolder_sources})
  endforeach()
  add_library(quenor_${name} STATIC ${sources})
  target_include_directories(quenor_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quenor_${name} PUBLIC ${ARG_LINKS})
endfunction()

# quenor_tests(<folder> <label> LINKS ...): one test program for tests/<folder>, each test its own CTest case.
function(quenor_tests folder label)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" target "test_${folder}")
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE quenor_testsupport ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()
