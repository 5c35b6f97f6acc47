# The configure checks' results for libvorbis_1.3.7-1 built with emscripten 3.1.6~dfsg-5,
# recorded by scripts/build-web-deps --record-checks (which see). Do not edit.
set(HAVE_LIBM "1" CACHE INTERNAL "")
