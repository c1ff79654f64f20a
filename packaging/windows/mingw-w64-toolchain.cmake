# Cross-compiling for 64-bit Windows with Debian's mingw-w64 GCC. The posix
# thread model is the one whose runtime has std::thread and std::mutex, which
# Qt 6 needs. Used for the Qt SDK (scripts/build-windows-sdk.sh) and for the
# program (scripts/build-windows.sh), so both are built by the same compiler.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(cookiora_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${cookiora_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${cookiora_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${cookiora_mingw}-windres)
find_program(CMAKE_AR ${cookiora_mingw}-gcc-ar-posix)
find_program(CMAKE_RANLIB ${cookiora_mingw}-gcc-ranlib-posix)
find_program(CMAKE_STRIP ${cookiora_mingw}-strip)
find_program(CMAKE_OBJDUMP ${cookiora_mingw}-objdump)

# Libraries, headers and packages come from the mingw sysroot and the given
# prefixes (the Qt SDK), never from the build machine's /usr; programs (moc,
# rcc, the compilers) do come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${cookiora_mingw} ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  string(REPLACE ":" ";" cookiora_env_prefixes "$ENV{CMAKE_PREFIX_PATH}")
  list(APPEND CMAKE_FIND_ROOT_PATH ${cookiora_env_prefixes})
endif()
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CMAKE_PREFIX_PATH)

# Test programs run under Wine.
if(NOT DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(cookiora_wine NAMES wine)
  if(cookiora_wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${cookiora_wine})
  endif()
endif()
