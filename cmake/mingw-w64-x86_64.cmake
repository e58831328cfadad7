# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64).
# The programs are linked statically, so roxcust.exe and chartlst.exe need no
# DLL beyond those of Windows itself. Tests run through Wine when it is found.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ROX_MINGW_PREFIX x86_64-w64-mingw32)
# The posix thread model: GoogleTest needs std::mutex, which the win32 model
# of this compiler lacks. -static links its thread library in, no DLL.
set(CMAKE_C_COMPILER ${ROX_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ROX_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ROX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ROX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package keeps its loader outside PATH; /usr/bin/wine is a
# wrapper that looks for a 32-bit Wine first.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(ROX_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CACHE)
  if(ROX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ROX_WINE})
  endif()
endif()
