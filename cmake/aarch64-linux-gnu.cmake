# Cross-compiles for 64-bit ARM Linux with Debian 12's cross compiler (g++-aarch64-linux-gnu)
# against Debian's arm64 packages, installed through multiarch beside the desktop's
# (scripts/install-deps --cross aarch64):
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# The programs it builds run on this machine under qemu-aarch64 (scripts/cross-check).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch keeps arm64 libraries in /usr/lib/aarch64-linux-gnu and shares /usr/include, so the
# search stays rooted at / and only the library folder changes.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# pkg-config reads the arm64 .pc files only, never the desktop's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# ctest, and gtest_discover_tests when it lists a test binary's tests, run arm64 programs through
# qemu. They load the multiarch C library (libc6:arm64, /lib/ld-linux-aarch64.so.1) like the
# other arm64 libraries; with `-L /usr/aarch64-linux-gnu` (the cross compiler's copy) threads
# that start a network server hang under qemu 7.2.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
