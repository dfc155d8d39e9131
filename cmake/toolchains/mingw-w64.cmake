# Cross-compiles the project for 64-bit Windows with Debian's MinGW-w64 (POSIX threads), against
# the libraries scripts/windows/build-libraries builds:
#
#   cmake -S . -B build/windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64.cmake
#
# The library prefix is MARLO_WINDOWS_PREFIX (a cache variable or the environment), else the
# prefix the build script reports for its current recipe. Programs link statically (C++
# runtime, threads and libraries), so an .exe runs on its own; tests run through wine64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MARLO_WINDOWS_HOST x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MARLO_WINDOWS_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MARLO_WINDOWS_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${MARLO_WINDOWS_HOST}-windres)
set(CMAKE_AR /usr/bin/${MARLO_WINDOWS_HOST}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${MARLO_WINDOWS_HOST}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT MARLO_WINDOWS_PREFIX AND DEFINED ENV{MARLO_WINDOWS_PREFIX})
    set(MARLO_WINDOWS_PREFIX "$ENV{MARLO_WINDOWS_PREFIX}")
endif()
if(NOT MARLO_WINDOWS_PREFIX)
    execute_process(
        COMMAND "${CMAKE_CURRENT_LIST_DIR}/../../scripts/windows/build-libraries" --print-prefix
        OUTPUT_VARIABLE MARLO_WINDOWS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE prefix_result)
    if(NOT prefix_result EQUAL 0)
        message(FATAL_ERROR "scripts/windows/build-libraries --print-prefix failed")
    endif()
endif()
set(MARLO_WINDOWS_PREFIX "${MARLO_WINDOWS_PREFIX}" CACHE PATH "Libraries built for Windows")
# try_compile projects see the same prefix without asking the script again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MARLO_WINDOWS_PREFIX MARLO_BUILD_DRAWING)
# Pango and gdk-pixbuf come last of the libraries the programs without a window need; wxWidgets
# may still be building, in which case only those programs can be configured. The core without
# drawing (-DMARLO_BUILD_DRAWING=OFF) needs only GoogleTest (and hidapi, which pkg-config finds).
set(marlo_needed_libraries pango gdkpixbuf)
if(DEFINED MARLO_BUILD_DRAWING AND NOT MARLO_BUILD_DRAWING)
    set(marlo_needed_libraries googletest)
endif()
foreach(library IN LISTS marlo_needed_libraries)
    if(NOT EXISTS "${MARLO_WINDOWS_PREFIX}/share/marlo-windows/stamps/${library}")
        message(FATAL_ERROR "${MARLO_WINDOWS_PREFIX} holds no complete library build: "
                            "run scripts/windows/build-libraries first")
    endif()
endforeach()
set(MARLO_WINDOWS_HAS_WX FALSE)
if(EXISTS "${MARLO_WINDOWS_PREFIX}/share/marlo-windows/stamps/wxwidgets")
    set(MARLO_WINDOWS_HAS_WX TRUE)
endif()

set(CMAKE_FIND_ROOT_PATH "${MARLO_WINDOWS_PREFIX}" /usr/${MARLO_WINDOWS_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config answers from the prefix alone; its files list every static dependency.
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")
set(ENV{PKG_CONFIG_LIBDIR} "${MARLO_WINDOWS_PREFIX}/lib/pkgconfig:${MARLO_WINDOWS_PREFIX}/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(wxWidgets_CONFIG_EXECUTABLE "${MARLO_WINDOWS_PREFIX}/bin/wx-config" CACHE FILEPATH "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
