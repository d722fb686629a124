# Cross build for 32-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-i686).
# The win32 thread variant: the program starts no thread, so it needs no
# winpthread runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ZELVORA_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELVORA_MINGW_PREFIX}-gcc-win32)
set(CMAKE_CXX_COMPILER ${ZELVORA_MINGW_PREFIX}-g++-win32)
set(CMAKE_RC_COMPILER ${ZELVORA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELVORA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Size: every function and datum in its own section, so that the linker
# drops what nothing uses (the program links with --gc-sections).
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
