# Writes the CTest cases of one GoogleTest program: a case per test suite, so that the program starts once for
# the suite rather than once for each test, and a case per test of a parameterised suite, whose cases (the
# wizard's walks) are long enough to be worth running side by side.
# -D EXECUTABLE=<program> -D LABEL=<label> -D OUTPUT=<file> [-D COSTS=<file of "case seconds" lines>]
execute_process(COMMAND "${EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# A fresh build has no times of its own: the long cases' measured seconds let ctest start them first, so that
# the run does not end waiting on one long case while the other cores stand idle.
if(DEFINED COSTS AND EXISTS "${COSTS}")
  file(STRINGS "${COSTS}" cost_lines REGEX "^[^#]")
  foreach(cost_line IN LISTS cost_lines)
    string(REGEX REPLACE "^([^ ]+) +([0-9.]+)$" "\\1;\\2" cost_pair "${cost_line}")
    list(GET cost_pair 0 cost_case)
    list(GET cost_pair 1 cost_seconds)
    set("cost_${cost_case}" "${cost_seconds}")
  endforeach()
endif()

set(script "")
function(add_case name filter)
  string(APPEND script "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
  set(cost "${cost_${name}}")
  if(cost STREQUAL "")
    set(cost 0)
  endif()
  string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES LABELS [==[${LABEL}]==] COST ${cost})\n")
  set(script "${script}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^[^ ]")
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    if(NOT suite MATCHES "/" AND NOT suite MATCHES "^DISABLED_")
      add_case("${suite}" "${suite}.*")
    endif()
  elseif(suite MATCHES "/" AND NOT suite MATCHES "^DISABLED_")
    string(STRIP "${line}" test)
    if(NOT test MATCHES "^DISABLED_")
      add_case("${suite}.${test}" "${suite}.${test}")
    endif()
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${script}")
