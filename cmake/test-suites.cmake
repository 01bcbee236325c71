# Run by CTest before the tests (see korvex_test_suites in tests.cmake): lists a test program's cases and adds one
# test for each of its suites, named "<area>.<Suite>", that runs the suite's cases in one process. Every case in a
# process of its own paid the start of a program that holds the whole game, under the sanitizers a second or more,
# as much as most cases take. A failing case is named in the output ("[  FAILED  ] Suite.Case", or the last
# "[ RUN      ]" line before a sanitizer's report); the program runs one case with --gtest_filter=Suite.Case.
#
# Expects PROGRAM, AREA, TESTS_FILE, WORKING_DIRECTORY, ENVIRONMENT (a list) and COSTS_FILE (tests/test-costs.txt: the
# measured seconds of the slowest tests, "name seconds" a line).
if(NOT EXISTS "${TESTS_FILE}" OR "${PROGRAM}" IS_NEWER_THAN "${TESTS_FILE}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TESTS_FILE}"
   OR "${COSTS_FILE}" IS_NEWER_THAN "${TESTS_FILE}")
  set(measured)
  if(EXISTS "${COSTS_FILE}")
    file(STRINGS "${COSTS_FILE}" measured REGEX "^${AREA}\\.[^ ]+ [0-9]+$")
  endif()
  foreach(line IN LISTS measured)
    string(REGEX REPLACE "^${AREA}\\.([^ ]+) ([0-9]+)$" "\\1" suite "${line}")
    string(REGEX REPLACE "^.* " "" seconds "${line}")
    set(measured_${suite} ${seconds})
  endforeach()
  # Listing a sanitized program's cases on a busy machine can take longer than a few seconds.
  execute_process(COMMAND "${PROGRAM}" --gtest_list_tests WORKING_DIRECTORY "${WORKING_DIRECTORY}" TIMEOUT 120
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the cases of ${PROGRAM} failed (${result}):\n${listing}\n${errors}")
  endif()
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  set(current)
  foreach(line IN LISTS lines)
    # "Suite." (a parameterised one "Prefix/Suite." and a comment after it) opens a suite; "  Case" is one of its cases.
    string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
      set(current "${CMAKE_MATCH_1}")
      list(APPEND suites "${current}")
      set(cases_${current} 0)
    elseif(current AND line MATCHES "^  [A-Za-z_]")
      math(EXPR cases_${current} "${cases_${current}} + 1")
    endif()
  endforeach()
  set(text "")
  foreach(suite IN LISTS suites)
    if(cases_${suite} EQUAL 0 OR suite MATCHES "^DISABLED_")
      continue()
    endif()
    # About two seconds a case: CTest starts the longest suites first on a run without past times.
    math(EXPR cost "${cases_${suite}} * 2")
    # A suite whose cases are slow has its measured seconds, where they are more.
    if(DEFINED measured_${suite} AND measured_${suite} GREATER cost)
      set(cost ${measured_${suite}})
    endif()
    string(APPEND text "add_test([==[${AREA}.${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n")
    # No skip pattern: a suite's output can name a skipped case beside a failed one, and the failure must count. A
    # suite whose cases all skip themselves (they need a display) passes.
    string(APPEND text "set_tests_properties([==[${AREA}.${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] "
                       "COST ${cost} ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${TESTS_FILE}" "${text}")
endif()
include("${TESTS_FILE}")
