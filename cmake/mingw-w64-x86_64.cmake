# Cross build of the Windows edition with Debian's MinGW-w64 (x86_64, POSIX
# threads). Everything links statically, so each .exe stands alone with no DLL
# beside it. Programs built here run under wine, through wine-run.sh, whenever the
# build or CTest runs one (the tests, the discovery of GoogleTest cases).
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PERI_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PERI_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PERI_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${PERI_MINGW_PREFIX}-windres)
set(CMAKE_DLLTOOL ${PERI_MINGW_PREFIX}-dlltool)

set(CMAKE_FIND_ROOT_PATH /usr/${PERI_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# One wine prefix per build directory, made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine")
