# Sources are globbed: a new file needs no edit here. Each area is an object library, so that
# self-registering classes are linked into every program that names the area.

# The development builds link the areas once, into one shared library that every program loads: thirty test
# programs that each carried the whole game took gigabytes of disk and most of an incremental build's time.
option(KORVEX_SHARED_GAME "Link the game once as a shared library that every program loads" OFF)
if(KORVEX_SHARED_GAME)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
  # A program loads the library when it starts, so an edit inside the game relinks the library alone, not every
  # program that loads it; a program whose own objects changed still relinks, and so finds a symbol it names that
  # the library no longer has.
  set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
endif()

# The common header is included in every file. Precompiling it is off in the presets that every work tree builds:
# ccache cannot share objects built with it between work trees, and a shared cache saves more than precompiling
# does. The sanitized check turns it on, since it builds from a clean tree. The areas and programs reuse one
# precompiled header; a test program, which is compiled with other flags, gets its own (korvex_own_pch).
option(KORVEX_PCH "Precompile the standard headers" OFF)
if(KORVEX_PCH)
  add_library(korvex_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(korvex_pch PUBLIC korvex_deps)
  target_precompile_headers(korvex_pch PRIVATE ${CMAKE_SOURCE_DIR}/src/pch.h)
  # Without its build time in the header, a re-run of the same tree still hits the compiler cache.
  target_compile_options(korvex_pch PRIVATE -Xclang -fno-pch-timestamp)
endif()

function(korvex_use_pch target)
  if(KORVEX_PCH)
    target_precompile_headers(${target} REUSE_FROM korvex_pch)
  else()
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/src/pch.h)
  endif()
endfunction()

# korvex_own_pch(TARGET HEADERS...): the target precompiles the common header and the given ones for itself (or,
# without KORVEX_PCH, includes the common header as every source does). The headers go through a file of their own,
# rewritten only when the list changes: CMake gives its precompiled header's wrapper the time of the first header
# named, so a wrapper that named a changed list would look older than its precompiled header and be refused.
function(korvex_own_pch target)
  if(KORVEX_PCH)
    set(text "// Precompiled for ${target}: the common header and the ones its sources share.\n")
    foreach(header IN ITEMS ${CMAKE_SOURCE_DIR}/src/pch.h ${ARGN})
      if(header MATCHES "^<")
        string(APPEND text "#include ${header}\n")
      else()
        string(APPEND text "#include \"${header}\"\n")
      endif()
    endforeach()
    set(listed ${CMAKE_BINARY_DIR}/pch/${target}.h)
    file(CONFIGURE OUTPUT ${listed} CONTENT "${text}" @ONLY)
    target_precompile_headers(${target} PRIVATE ${listed})
    target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
  else()
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/src/pch.h)
  endif()
endfunction()

function(korvex_area name)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  if(NOT files)
    return()
  endif()
  add_library(${name} OBJECT ${files})
  target_link_libraries(${name} PUBLIC korvex_deps)
  korvex_use_pch(${name})
  set_property(GLOBAL APPEND PROPERTY KORVEX_AREAS ${name})
endfunction()

korvex_area(korvex_platform src/platform)
korvex_area(korvex_model src/core src/rules)
korvex_area(korvex_client src/backend src/app src/views src/battle src/screens src/legacy)
korvex_area(korvex_server src/server)
korvex_area(korvex_packer src/packer)
korvex_area(korvex_tools src/tools)
if(TARGET korvex_server)
  target_link_libraries(korvex_server PUBLIC SQLiteCpp PkgConfig::CPPHTTPLIB)
  target_include_directories(korvex_server PUBLIC ${HTTPLIB_INCLUDE})
endif()
if(TARGET korvex_packer)
  target_link_libraries(korvex_packer PUBLIC yaml-cpp)
  # The packer's build stamp (cmake/packer-stamp.cmake), which every bundle's signature carries: a changed packer
  # makes every bundle again, an unchanged one keeps them. Its source is rewritten only when the stamp differs,
  # and the marker is touched each time the step runs, so it runs again only after a packer source changed.
  file(GLOB_RECURSE packer_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/packer/*.cpp
       ${CMAKE_SOURCE_DIR}/src/packer/*.h)
  set(packer_stamp ${CMAKE_BINARY_DIR}/generated/packer/BuildStamp.cpp)
  set(packer_stamped ${CMAKE_BINARY_DIR}/generated/packer/BuildStamp.done)
  add_custom_command(OUTPUT ${packer_stamped}
    BYPRODUCTS ${packer_stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${packer_stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/packer-stamp.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${packer_stamped}
    DEPENDS ${packer_sources} ${CMAKE_SOURCE_DIR}/cmake/packer-stamp.cmake
    VERBATIM)
  add_custom_target(korvex_packer_stamp DEPENDS ${packer_stamped})
  add_dependencies(korvex_packer korvex_packer_stamp)
  target_sources(korvex_packer PRIVATE ${packer_stamp})
endif()

if(KORVEX_SHARED_GAME)
  # Objects of an object library go only into the target that links it directly; the programs that link the shared
  # library get the areas' include paths and libraries through it.
  add_library(korvex_game SHARED)
  get_property(all_areas GLOBAL PROPERTY KORVEX_AREAS)
  target_link_libraries(korvex_game PUBLIC ${all_areas})
endif()

# korvex_program(NAME SOURCES... AREAS area... [PCH header...] [OBJECTS]): an executable from its own sources and
# areas (or, in a shared build, the library that holds every area).
# PCH headers...: the program precompiles these beside the common header for itself rather than reusing the areas'.
# OBJECTS: in a static build its own sources are compiled in an object library of their own, NAME-objects, so that a
# dependency added to the program (add_dependencies) holds its link alone, not its compiles; its objects come after
# the areas' on the link line, as a program's own do. (The shared build keeps one target: an object library there
# would compile position-independent code for a library, not for a program.) Either way korvex_compiled names the
# target that compiles the sources, where target_compile_options and the like go.
function(korvex_program name)
  cmake_parse_arguments(P "OBJECTS" "" "SOURCES;AREAS;PCH" ${ARGN})
  if(P_OBJECTS AND KORVEX_SHARED_GAME)
    set(P_OBJECTS FALSE)
  endif()
  if(P_OBJECTS)
    set(compiled ${name}-objects)
    add_library(${compiled} OBJECT ${P_SOURCES})
    add_executable(${name})
  else()
    set(compiled ${name})
    add_executable(${name} ${P_SOURCES})
  endif()
  set(targets ${name} ${compiled})
  list(REMOVE_DUPLICATES targets)
  foreach(target IN LISTS targets)
    target_link_libraries(${target} PRIVATE korvex_deps)
    if(KORVEX_SHARED_GAME)
      target_link_libraries(${target} PRIVATE korvex_game)
    else()
      foreach(area IN LISTS P_AREAS)
        if(TARGET ${area})
          target_link_libraries(${target} PRIVATE ${area})
        endif()
      endforeach()
    endif()
  endforeach()
  if(P_OBJECTS)
    target_link_libraries(${name} PRIVATE ${compiled})
  endif()
  if(DEFINED P_PCH)
    korvex_own_pch(${compiled} ${P_PCH})
  else()
    korvex_use_pch(${compiled})
  endif()
  set(korvex_compiled ${compiled} PARENT_SCOPE)
endfunction()

set(KORVEX_GAME_AREAS korvex_platform korvex_model korvex_client korvex_server)
file(GLOB main_programs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/main/*.cpp)
foreach(source IN LISTS main_programs)
  get_filename_component(program ${source} NAME_WE)
  if(program STREQUAL "korvex-pack")
    # The content check builds every template, so the packer knows every component of the game.
    korvex_program(${program} SOURCES ${source} AREAS ${KORVEX_GAME_AREAS} korvex_packer korvex_tools)
  elseif(program STREQUAL "korvex-data")
    korvex_program(${program} SOURCES ${source} AREAS korvex_platform korvex_model korvex_tools)
  elseif(program STREQUAL "korvex-server")
    korvex_program(${program} SOURCES ${source} AREAS korvex_platform korvex_model korvex_server)
  else()
    korvex_program(${program} SOURCES ${source} AREAS ${KORVEX_GAME_AREAS})
  endif()
endforeach()

file(GLOB_RECURSE drive_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/drive/*.cpp)
# The road's benchmark plays the game through the driver: in a static build the driver is compiled once, for both
# programs (korvex_driver); the shared build compiles it for each, as programs.
set(driver_sources ${drive_sources})
list(FILTER driver_sources EXCLUDE REGEX "/tests/drive/main\\.cpp$")
if(driver_sources AND NOT KORVEX_SHARED_GAME)
  add_library(korvex_driver OBJECT ${driver_sources})
  target_link_libraries(korvex_driver PRIVATE korvex_deps ${KORVEX_GAME_AREAS})
  korvex_use_pch(korvex_driver)
  set(driver_sources)
endif()
if(drive_sources)
  korvex_program(korvex-drive SOURCES ${CMAKE_SOURCE_DIR}/tests/drive/main.cpp ${driver_sources}
                 AREAS ${KORVEX_GAME_AREAS})
  if(TARGET korvex_driver)
    target_link_libraries(korvex-drive PRIVATE korvex_driver)
  endif()
endif()
file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
# The services' benchmark is a program of its own with its own main() (below).
list(FILTER bench_sources EXCLUDE REGEX "/bench/ServicesBench\\.cpp$")
if(bench_sources)
  korvex_program(korvex-bench SOURCES ${bench_sources} ${driver_sources} AREAS ${KORVEX_GAME_AREAS} korvex_packer
                 korvex_tools)
  if(TARGET korvex_driver)
    target_link_libraries(korvex-bench PRIVATE korvex_driver)
  endif()
  target_link_libraries(korvex-bench PRIVATE benchmark::benchmark)
  target_compile_definitions(korvex-bench PRIVATE KORVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()

# The services' benchmark alone, which needs neither the client nor the packer: quick to build in a release tree.
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/ServicesBench.cpp)
  korvex_program(korvex-bench-services SOURCES ${CMAKE_SOURCE_DIR}/bench/ServicesBench.cpp
                 AREAS korvex_platform korvex_model korvex_server)
  target_link_libraries(korvex-bench-services PRIVATE benchmark::benchmark)
endif()

# The content of a build, build/<preset>/content: packed and checked again only when a file under content/ or the
# packer has changed. The glob re-runs CMake when a file comes or goes, and the list of files, rewritten only when
# it differs, then repacks; an edited file is newer than the stamp, which is written only when the pack and its
# check succeed, so content with problems is checked again on the next build. In a shared build the packer's code
# is in the game's library.
if(TARGET korvex-pack)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  list(FILTER content_files EXCLUDE REGEX "/content/(.*/)?\\.")  # hidden files, which the packer skips
  list(SORT content_files)
  list(JOIN content_files "\n" content_list)
  set(content_listed ${CMAKE_BINARY_DIR}/content.files)
  file(CONFIGURE OUTPUT ${content_listed} CONTENT "${content_list}\n" @ONLY)
  set(packer_files korvex-pack)
  if(TARGET korvex_game)
    list(APPEND packer_files korvex_game)
  endif()
  set(packed ${CMAKE_BINARY_DIR}/content.packed)
  add_custom_command(OUTPUT ${packed}
    BYPRODUCTS ${CMAKE_BINARY_DIR}/content/catalogue.json ${CMAKE_BINARY_DIR}/content/manifest.json
    COMMAND korvex-pack --content ${CMAKE_SOURCE_DIR}/content --out ${CMAKE_BINARY_DIR}/content
    COMMAND ${CMAKE_COMMAND} -E touch ${packed}
    DEPENDS ${packer_files} ${content_listed} ${content_files}
    COMMENT "Packing and checking content"
    VERBATIM)
  add_custom_target(content ALL DEPENDS ${packed})
  # The game and the driver read the packed content when they start: building either packs it too.
  foreach(program IN ITEMS korvex korvex-drive)
    if(TARGET ${program})
      add_dependencies(${program} content)
    endif()
  endforeach()
endif()
