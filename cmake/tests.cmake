# One test program for each folder under tests/ (but the driver and its journeys), named after it:
# tests/platform -> korvex-test-platform. A helper builds and runs only its own.
include(GoogleTest)
# A test for each case (the default: `ctest -R Suite.Case`), or for each suite, "<area>.<Suite>", its cases run in
# one process (cmake/test-suites.cmake): what the sanitized check runs.
option(KORVEX_TEST_SUITES "One CTest test for each suite of a test program rather than for each case" OFF)
function(korvex_test_suites target area)
  set(program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${target})
  set(include_file ${CMAKE_BINARY_DIR}/${target}_suites_include.cmake)
  file(WRITE ${include_file}
       "if(EXISTS [==[${program}]==])\n"
       "  set(PROGRAM [==[${program}]==])\n"
       "  set(AREA [==[${area}]==])\n"
       "  set(TESTS_FILE [==[${CMAKE_BINARY_DIR}/${target}_suites.cmake]==])\n"
       "  set(WORKING_DIRECTORY [==[${CMAKE_BINARY_DIR}]==])\n"
       "  set(ENVIRONMENT [==[SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy]==])\n"
       "  set(COSTS_FILE [==[${CMAKE_SOURCE_DIR}/tests/test-costs.txt]==])\n"
       "  include([==[${CMAKE_SOURCE_DIR}/cmake/test-suites.cmake]==])\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
# Flags of the test programs' own sources, after the build type's (the sanitized preset: -O0, which halves their
# compile). The linker keeps the first copy of an inline function that several objects emit, and the areas' objects
# come first on the link line, so the game runs its own optimised copies in the tests too.
set(KORVEX_TEST_CXX_FLAGS "" CACHE STRING "Extra compile flags of the test programs' own sources")
# korvex_test_headers(OUT SOURCES...): gtest and the headers that every one of the sources includes (a harness, a
# fixture), as absolute paths, for a test program's precompiled header. Only a header that each source names itself:
# one that most of them include would hide a missing include from the others in the sanitized build, which alone
# precompiles them.
function(korvex_test_headers out)
  list(LENGTH ARGN total)
  set(names)
  foreach(source IN LISTS ARGN)
    get_filename_component(source_dir ${source} DIRECTORY)
    file(STRINGS ${source} lines REGEX "^#include \"[^\"]+\"")
    set(own)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" name "${line}")
      foreach(base IN ITEMS ${source_dir} ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
        if(EXISTS ${base}/${name})
          file(REAL_PATH ${base}/${name} path)
          list(APPEND own ${path})
          break()
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES own)
    foreach(path IN LISTS own)
      list(APPEND names ${path})
      if(NOT DEFINED uses_${path})
        set(uses_${path} 0)
      endif()
      math(EXPR uses_${path} "${uses_${path}} + 1")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(least ${total})
  if(least LESS 2)
    set(least 2)
  endif()
  set(headers <gtest/gtest.h>)
  foreach(path IN LISTS names)
    if(uses_${path} GREATER_EQUAL least)
      list(APPEND headers ${path})
    endif()
  endforeach()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

file(GLOB test_dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/tests/*)
foreach(dir IN LISTS test_dirs)
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(area ${dir} NAME)
  if(area STREQUAL "drive" OR area STREQUAL "journeys" OR area STREQUAL "fixtures")
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    continue()
  endif()
  korvex_test_headers(headers ${sources})
  # The program's own sources compile in korvex-test-<area>-objects (OBJECTS), beside the game's, while only its
  # link waits for the content below.
  korvex_program(korvex-test-${area} SOURCES ${sources} AREAS ${KORVEX_GAME_AREAS} korvex_packer korvex_tools
                 PCH ${headers} OBJECTS)
  set(objects ${korvex_compiled})
  separate_arguments(test_flags UNIX_COMMAND "${KORVEX_TEST_CXX_FLAGS}")
  target_compile_options(${objects} PRIVATE ${test_flags})
  # Tests of HTTP clients start a loopback server of their own.
  set(targets ${objects} korvex-test-${area})
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    target_link_libraries(${target} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock PkgConfig::CPPHTTPLIB)
  endforeach()
  target_compile_definitions(${objects} PRIVATE KORVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${objects} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Tests read the content as the build packed it (tests/PackedContent.h): building a test program packs it too.
  if(TARGET content)
    add_dependencies(korvex-test-${area} content)
  endif()
  if(KORVEX_TEST_SUITES)
    korvex_test_suites(korvex-test-${area} ${area})
  else()
    # Listing a sanitized program's tests on a busy machine can take longer than the default five seconds.
    gtest_discover_tests(korvex-test-${area} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
endforeach()

# Journeys: scripts that korvex-drive plays through real taps. A first line "#! ARGS" adds driver options.
if(TARGET korvex-drive)
  file(GLOB journeys CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/journeys/*.txt)
  foreach(journey IN LISTS journeys)
    get_filename_component(name ${journey} NAME_WE)
    file(STRINGS ${journey} first LIMIT_COUNT 1)
    set(extra)
    if(first MATCHES "^#! (.*)$")
      separate_arguments(extra UNIX_COMMAND "${CMAKE_MATCH_1}")
    endif()
    add_test(NAME journey.${name}
             COMMAND korvex-drive run ${journey} --out ${CMAKE_BINARY_DIR}/journeys/${name} ${extra})
    # A journey takes 2 to 70 s, a test case mostly under two: CTest starts the costliest first, so that none
    # is left running alone at the end. Without a past run's times, a journey's length in lines stands for its
    # cost (about a quarter of a second a line under the sanitizers).
    file(STRINGS ${journey} steps REGEX "^[a-z]")
    list(LENGTH steps cost)
    math(EXPR cost "${cost} / 4 + 2")
    set_tests_properties(journey.${name} PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" COST ${cost})
  endforeach()
  # Every declared view opened with its sample data and pictured at 16:9: each appears, and none logs an error.
  add_test(NAME drive.gallery COMMAND korvex-drive gallery --out ${CMAKE_BINARY_DIR}/gallery --size 1280x720)
  set_tests_properties(drive.gallery PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" COST 120)
  # Headless battles of random teams of shipped characters with their kits, and of generic fighters: each
  # ends, nothing is logged as an error, and a rerun repeats them.
  add_test(NAME drive.battles COMMAND korvex-drive battles --count 30 --seed 1)
  add_test(NAME drive.battles-generic COMMAND korvex-drive battles --generic --count 40 --seed 1)
  # Random play: a veteran's account and a first launch, each a few hundred taps, drags, back keys and waits.
  add_test(NAME drive.monkey COMMAND korvex-drive monkey --seed 1 --actions 400)
  add_test(NAME drive.monkey-first-launch COMMAND korvex-drive monkey --seed 2 --actions 400 --player fresh)
  # A new player from the start: this seed typed a name too long for the tutorial's name entry, which keeps its
  # field until the name is shortened; typing alone never got past it (a dead end of the monkey's own).
  add_test(NAME drive.monkey-new-player COMMAND korvex-drive monkey --seed 308 --actions 1200 --player new
                                                --never-restart)
  # The game and its services killed at a few random moments of a first launch's play: each next start works
  # and the database holds what had been written.
  add_test(NAME drive.kill COMMAND korvex-drive kill --rounds 3 --seed 1 --shortest 3 --longest 12 --player fresh)
  # A separate korvex-server killed alone at a few random moments while one game plays on against it: the
  # database holds what the server had written each time, the game plays on, and a next start is clean.
  if(TARGET korvex-server)
    add_test(NAME drive.kill-server
             COMMAND korvex-drive kill --server --server-program $<TARGET_FILE:korvex-server> --rounds 2 --seed 1
                     --shortest 3 --longest 8 --player new)
    set_tests_properties(drive.kill-server PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()
  # The drift check finds a client's copy that differs from the stored player, each way it can differ: a
  # record changed on the client, one the client lost, and a change made in the store alone.
  foreach(drift held missing stored)
    add_test(NAME drive.drift-planted-${drift}
             COMMAND korvex-drive monkey --seed 1 --actions 400 --plant-drift ${drift})
  endforeach()
  set_tests_properties(drive.drift-planted-held drive.drift-planted-stored PROPERTIES
                       PASS_REGULAR_EXPRESSION "drifted from the stored one: currency [^ ]+ differs")
  set_tests_properties(drive.drift-planted-missing PROPERTIES
                       PASS_REGULAR_EXPRESSION "drifted from the stored one: character [^ ]+ is stored but not held")
  # The stored player one refill of resin behind the client's copy, as the services keep it until a call reads
  # the resin, is no drift: the check counts both up to the same moment.
  add_test(NAME drive.drift-refill-not-yet-stored
           COMMAND korvex-drive monkey --seed 1 --actions 400 --plant-drift refilled)
  # Nor is the stored player one refill ahead: the client drops the part of an interval that had passed at each
  # of its grants, the services carry it over.
  add_test(NAME drive.drift-refill-ahead
           COMMAND korvex-drive monkey --seed 1 --actions 400 --plant-drift ahead)
  # Nor is a stage's preset team that the team page added to the client's copy and has not saved.
  add_test(NAME drive.drift-preset-team-not-yet-stored
           COMMAND korvex-drive monkey --seed 1 --actions 400 --plant-drift preset-team)
  set_tests_properties(drive.drift-planted-held drive.drift-planted-missing drive.drift-planted-stored
                       drive.drift-refill-not-yet-stored drive.drift-refill-ahead drive.drift-preset-team-not-yet-stored
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # A dead end over the lobby (a confirmation whose buttons do nothing and the back key blocked): the run fails
  # as shut in one place once it has stayed there the stretch asked.
  add_test(NAME drive.dead-end-planted
           COMMAND korvex-drive monkey --seed 1 --actions 1500 --plant-dead-end --shut-actions 300 --shut-minutes 2)
  # The same dead end whose back key opens a question over it, which closes and leaves it there.
  add_test(NAME drive.dead-end-asking-planted
           COMMAND korvex-drive monkey --seed 1 --actions 1500 --plant-dead-end --dead-end-asks --shut-actions 300
                   --shut-minutes 2)
  set_tests_properties(drive.dead-end-planted drive.dead-end-asking-planted PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy"
                       PASS_REGULAR_EXPRESSION "stayed shut in one place for [0-9]+ actions" COST 30)
  # The shop's journey, as its first line starts it, with two of its calls failed in turn (a reply lost, a
  # reply that does not read): the player gets back to the lobby each time.
  add_test(NAME drive.faults
           COMMAND korvex-drive faults ${CMAKE_SOURCE_DIR}/tests/journeys/shop.txt --kinds lost,unreadable
                   --every 8 --recover 60)
  # After a fault the recovery checks the drift as well: a drift planted after the shop's purchase was lost is found.
  add_test(NAME drive.faults-drift-planted
           COMMAND korvex-drive run ${CMAKE_SOURCE_DIR}/tests/journeys/shop.txt --player veteran
                   --out ${CMAKE_BINARY_DIR}/journeys/faults-drift-planted --fault-at 8 --fault-kind lost
                   --plant-drift held)
  set_tests_properties(drive.faults-drift-planted PROPERTIES
                       PASS_REGULAR_EXPRESSION "drifted from the stored one: currency [^ ]+ differs")
  # Names that choose none of the journey's calls are refused rather than passing with nothing failed.
  add_test(NAME drive.faults-none-chosen
           COMMAND korvex-drive faults ${CMAKE_SOURCE_DIR}/tests/journeys/shop.txt --kinds lost --only no-such-call)
  set_tests_properties(drive.faults-none-chosen PROPERTIES PASS_REGULAR_EXPRESSION "is named by --only" COST 20)
  set_tests_properties(drive.monkey drive.monkey-first-launch drive.monkey-new-player drive.kill drive.faults
                       drive.faults-none-chosen drive.faults-drift-planted PROPERTIES
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  # Seconds of a sanitized run, for the order of a first run (see the journeys').
  set_tests_properties(drive.faults PROPERTIES COST 110)
  set_tests_properties(drive.kill PROPERTIES COST 45)
  set_tests_properties(drive.monkey drive.monkey-first-launch drive.monkey-new-player drive.drift-refill-not-yet-stored
                       drive.drift-preset-team-not-yet-stored PROPERTIES COST 30)
  set_tests_properties(drive.battles PROPERTIES COST 10)
  set_tests_properties(drive.battles-generic PROPERTIES COST 9)
  set_tests_properties(drive.drift-planted-held drive.drift-planted-missing drive.drift-planted-stored PROPERTIES COST 15)
  # Without a cost it started last and ran a minute alone at the end of the check.
  if(TARGET korvex-server)
    set_tests_properties(drive.kill-server PROPERTIES COST 70)
  endif()
endif()

# Real windows under Xvfb, pressed by real mouse clicks from xdotool: the interface's own check, and the game's
# first start from the download prompt to the title.
find_program(XVFB_RUN xvfb-run)
find_program(XDOTOOL xdotool)
if(XVFB_RUN AND XDOTOOL AND TARGET korvex AND TARGET korvex-test-ui)
  set(screen -a -s "-screen 0 1280x720x24")
  add_test(NAME window.ui-clicks
           COMMAND ${XVFB_RUN} ${screen} $<TARGET_FILE:korvex-test-ui> --gtest_filter=RealWindowTest.*)
  add_test(NAME window.game-clicks
           COMMAND ${XVFB_RUN} ${screen} ${CMAKE_SOURCE_DIR}/tests/window/real-clicks.sh $<TARGET_FILE:korvex>
                   ${CMAKE_BINARY_DIR}/window/game-clicks)
  # A new commander's first launch and tutorial, played in a real window against a separate korvex-server.
  if(TARGET korvex-drive AND TARGET korvex-server)
    add_test(NAME window.journey-server
             COMMAND ${XVFB_RUN} ${screen} ${CMAKE_SOURCE_DIR}/tests/window/journey-server.sh
                     $<TARGET_FILE:korvex-server> $<TARGET_FILE:korvex-drive>
                     ${CMAKE_SOURCE_DIR}/tests/journeys/first-launch-tutorial.txt ${CMAKE_BINARY_DIR}/window/journey-server)
    set_tests_properties(window.journey-server PROPERTIES
                         ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                         RESOURCE_LOCK xvfb TIMEOUT 900 COST 300)
  endif()
  # The display's own libraries (dbus, the X drivers) keep what they allocate to the end: leaks are looked for in
  # the headless tests, not here.
  set_tests_properties(window.ui-clicks window.game-clicks PROPERTIES
                       ENVIRONMENT "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
                       RESOURCE_LOCK xvfb TIMEOUT 600)
endif()

# The measured seconds of the slowest tests (tests/test-costs.txt) where they exceed the COST given above; the
# suites' are read where CTest adds them (cmake/test-suites.cmake).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/test-costs.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/tests/test-costs.txt measured REGEX "^[^# ]+ [0-9]+$")
foreach(line IN LISTS measured)
  string(REPLACE " " ";" line "${line}")
  list(GET line 0 name)
  list(GET line 1 seconds)
  if(TEST ${name})
    get_test_property(${name} COST cost)
    if(NOT cost OR cost LESS seconds)
      set_tests_properties(${name} PROPERTIES COST ${seconds})
    endif()
  endif()
endforeach()
