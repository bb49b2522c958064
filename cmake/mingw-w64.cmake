# Cross-builds for 64-bit Windows with MinGW-w64's POSIX-thread compilers (std::thread and std::mutex need them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FRV_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FRV_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FRV_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${FRV_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FRV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and programs run under Wine on the build machine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
