# Shared by mingw-i686.cmake and mingw-x86_64.cmake, which set MINGW_TRIPLE and
# CMAKE_SYSTEM_PROCESSOR before including this file.
set(CMAKE_SYSTEM_NAME Windows)

# The posix-thread variants are needed: the win32-thread ones lack std::thread
# and std::mutex, which JUCE uses.
set(CMAKE_C_COMPILER   ${MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${MINGW_TRIPLE}-windres)

# MINGW_DEPS_PREFIX is where scripts/windows/build-mingw-deps.sh installed libpng and
# libjpeg-turbo for this arch; try_compile projects must see it too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MINGW_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
if(MINGW_DEPS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH "${MINGW_DEPS_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The sysroot ships libz.dll.a next to libz.a and the linker would prefer the
# import library, making the exe depend on zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

# The exe has to start on a bare Windows, so nothing from the MinGW runtime
# (libgcc_s, libstdc++, libwinpthread, zlib1) may be left as a DLL import.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
