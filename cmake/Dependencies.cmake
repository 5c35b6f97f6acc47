# Third-party libraries, all from Debian 12 packages (see scripts/install-deps).
if(EMSCRIPTEN)
  include(WebDependencies)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(Bullet REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)

# stb ships as headers plus a small library in Debian; we compile the parts we use ourselves.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

# What only the desktop program, the tests and the benchmarks need.
if(TARNWICK_PROGRAM)
  find_package(CLI11 REQUIRED)
endif()
if(TARNWICK_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TARNWICK_BENCH AND TARNWICK_PROGRAM)
  find_package(benchmark REQUIRED)
endif()
