# Cross-building the suite for 64-bit Windows with Debian's MinGW-w64 (posix threads):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DwxWidgets_CONFIG_EXECUTABLE=<wx MSW prefix>/bin/wx-config -DSUITE_HOST_TO_UTF16=<host tool>
# (`./suite windows` does all of it.) Every program is linked statically: one .exe that
# needs nothing beside it on a Windows machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(SUITE_MINGW_TRIPLET x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${SUITE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SUITE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SUITE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SUITE_MINGW_TRIPLET})
# wx for Windows lives in a cache folder of its own (tools/windows/build-wx-msw), beside the
# MinGW root: its libraries are looked up there.
if(wxWidgets_CONFIG_EXECUTABLE)
  get_filename_component(SUITE_WX_PREFIX ${wxWidgets_CONFIG_EXECUTABLE} DIRECTORY)
  get_filename_component(SUITE_WX_PREFIX ${SUITE_WX_PREFIX} DIRECTORY)
  list(APPEND CMAKE_FIND_ROOT_PATH ${SUITE_WX_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(wxWidgets_USE_STATIC ON CACHE BOOL "")
