# The general libraries, all from Debian packages (packages.txt).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(yaml-cpp REQUIRED)
find_package(fmt REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(SQLiteCpp REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# The services serve HTTP with Boost.Beast (header-only); the tests and benchmarks call them with cpp-httplib.
find_path(BOOST_BEAST_INCLUDE boost/beast.hpp REQUIRED)
find_path(HTTPLIB_INCLUDE httplib.h REQUIRED)
# The Debian build is a compiled library whose flags change its classes: take them from pkg-config.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(litehtml QUIET)

# Everything the engine layer and the game link against.
add_library(korvex_deps INTERFACE)
target_include_directories(korvex_deps INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(korvex_deps INTERFACE
  SDL2::SDL2 SDL2_image::SDL2_image nlohmann_json::nlohmann_json fmt::fmt CURL::libcurl
  OpenSSL::Crypto PkgConfig::LIBZIP PkgConfig::FREETYPE PkgConfig::FONTCONFIG PkgConfig::HARFBUZZ
  PkgConfig::OPENAL Threads::Threads)
if(TARGET litehtml)
  target_link_libraries(korvex_deps INTERFACE litehtml)
endif()
target_compile_definitions(korvex_deps INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)
