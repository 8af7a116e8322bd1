# Cross-build for 64-bit ARM Linux:
#   cmake -S . -B build-arm64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
# Debian's cross compiler, and Qt 6 and the other libraries for arm64 from Debian's multiarch
# (dpkg --add-architecture arm64): they live in /usr/lib/aarch64-linux-gnu next to the amd64
# ones, and the host's moc, uic and rcc serve this build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KESTRIN_CROSS_TRIPLE aarch64-linux-gnu)

set(CMAKE_C_COMPILER ${KESTRIN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KESTRIN_CROSS_TRIPLE}-g++)
set(CMAKE_OBJDUMP ${KESTRIN_CROSS_TRIPLE}-objdump)
set(CMAKE_STRIP ${KESTRIN_CROSS_TRIPLE}-strip)
set(CMAKE_LIBRARY_ARCHITECTURE ${KESTRIN_CROSS_TRIPLE})

# Programs from the host; libraries, headers and CMake packages of the target only (multiarch
# puts them under the same root, in the triple's directories).
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the arm64 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${KESTRIN_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
unset(ENV{PKG_CONFIG_PATH})

# Qt's own tools (moc, uic, rcc) are the host's.
set(QT_HOST_PATH /usr)

# CTest runs the programs under qemu; -L / lets the arm64 loader and libraries of multiarch be
# found where they are installed.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /)
