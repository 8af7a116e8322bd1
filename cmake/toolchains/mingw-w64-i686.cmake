# Cross-build for i686 Windows:
#   cmake -S . -B build-win32 --toolchain cmake/toolchains/mingw-w64-i686.cmake
# 32-bit programs cannot run on these machines, so this build has no emulator for CTest.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KESTRIN_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
