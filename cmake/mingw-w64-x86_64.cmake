# Cross-builds for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads variant of its compilers):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DUNMOR_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DUNMOR_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DUNMOR_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${DUNMOR_MINGW_PREFIX}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${DUNMOR_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The C and C++ runtimes of the compiler go into the executables, so that they need Windows' own DLLs only.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
