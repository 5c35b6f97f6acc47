# The browser build's libraries: Debian 12's sources compiled with emscripten by
# scripts/build-web-deps into one prefix, TARNWICK_WEB_DEPS (headers in include/, archives in
# lib/, the header-only libraries linked in from the desktop's packages). The targets carry the
# desktop's names, so the engine's areas link the same way on both. The browser stands in for
# curl (fetch) and for the GL library (WebGL 2, emscripten's own).
set(TARNWICK_WEB_DEPS "" CACHE PATH "The prefix scripts/build-web-deps built")
if(NOT IS_DIRECTORY "${TARNWICK_WEB_DEPS}/lib")
  message(FATAL_ERROR "TARNWICK_WEB_DEPS (${TARNWICK_WEB_DEPS}) holds no libraries: run scripts/build --web")
endif()
set(web_include ${TARNWICK_WEB_DEPS}/include)
set(web_lib ${TARNWICK_WEB_DEPS}/lib)

#   web_target(NAME INCLUDES... LIBS...)  an imported target; LIBS are archive names in lib/.
function(web_target name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDES)
    target_include_directories(${name} SYSTEM INTERFACE ${arg_INCLUDES})
  endif()
  foreach(lib ${arg_LIBS})
    target_link_libraries(${name} INTERFACE ${web_lib}/lib${lib}.a)
  endforeach()
endfunction()

web_target(glm::glm INCLUDES ${web_include})
web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
web_target(CLI11::CLI11 INCLUDES ${web_include})
# One thread in the browser: no pthreads (they would need a cross-origin isolated page).
web_target(Threads::Threads)
web_target(SQLite::SQLite3 INCLUDES ${web_include} LIBS sqlite3)
web_target(PkgConfig::SDL2 INCLUDES ${web_include}/SDL2 LIBS SDL2)
web_target(PkgConfig::SDL2_MIXER INCLUDES ${web_include}/SDL2 LIBS SDL2_mixer vorbisfile vorbis ogg)
web_target(PkgConfig::GLES)
web_target(CURL::libcurl)
set(BULLET_INCLUDE_DIRS ${web_include}/bullet)
set(BULLET_LIBRARIES ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
  ${web_lib}/libLinearMath.a)
set(STB_INCLUDE_DIR ${web_include}/stb)

# The game's code throws and catches (data files, number parsing). Frame tasks hand over from
# one coroutine to the next by a tail call (an awaiter returning the next handle), which clang
# compiles to WebAssembly's tail calls only (browsers have them since 2023: Chrome 112,
# Firefox 121, Safari 18.2).
add_compile_options(-fexceptions -mtail-call)
# emscripten 3.1.6's libc++ has only <experimental/coroutine> (engine/core/Coroutine.h), which
# clang 14 calls deprecated; EM_ASM's arguments are named $0, $1...
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -mtail-call)
