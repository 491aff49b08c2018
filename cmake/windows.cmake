# The Windows edition, cross-built with mingw-w64 (cmake/mingw-w64-x86_64.cmake,
# ./windows.sh): the win32 backend instead of SDL, and the build's own tools
# (art compiler, icon maker) taken from a native build, since the cross-built
# ones cannot run here.

set(PYRAHOP_HOST_TOOLS "" CACHE PATH "Directory of the natively built artc and winicon")
if(NOT EXISTS "${PYRAHOP_HOST_TOOLS}/artc" OR NOT EXISTS "${PYRAHOP_HOST_TOOLS}/winicon")
  message(FATAL_ERROR "A Windows build needs PYRAHOP_HOST_TOOLS, a native build of tools/host "
                      "(./windows.sh makes it)")
endif()
add_executable(artc IMPORTED)

# zlib from Debian's libz-mingw-w64-dev, linked in: no DLL beside the game.
set(ZLIB_USE_STATIC_LIBS ON)
set_target_properties(artc PROPERTIES IMPORTED_LOCATION ${PYRAHOP_HOST_TOOLS}/artc)

if(NOT DEFINED PYRAHOP_VERSION)
  if(PROJECT_VERSION)
    set(PYRAHOP_VERSION ${PROJECT_VERSION})
  else()
    set(PYRAHOP_VERSION 1.0.0)
  endif()
endif()
file(WRITE ${CMAKE_BINARY_DIR}/version.txt "${PYRAHOP_VERSION}\n")

# The window's options are parsed with CLI11, which is headers only: the
# build machine's copy (Debian's libcli11-dev) serves. Only its CLI directory
# is shown to the cross compiler, through a directory of its own in the
# build tree: the rest of /usr/include (glibc's headers) must never stand in
# for mingw's.
find_path(PYRAHOP_CLI11_DIR CLI/CLI.hpp PATHS /usr/include /usr/local/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT PYRAHOP_CLI11_DIR)
  message(FATAL_ERROR "A Windows build needs CLI11's headers: apt-get install libcli11-dev")
endif()
set(PYRAHOP_CLI11_INCLUDE ${CMAKE_BINARY_DIR}/cli11)
file(MAKE_DIRECTORY ${PYRAHOP_CLI11_INCLUDE})
file(CREATE_LINK ${PYRAHOP_CLI11_DIR}/CLI ${PYRAHOP_CLI11_INCLUDE}/CLI SYMBOLIC)

# The platform services with their Windows forms: flushed and atomic saves,
# paths as wide strings.
function(pyrahop_windows_platform_sources out)
  set(sources ${${out}})
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/platform/file_sync.cpp)
  list(APPEND sources ${CMAKE_SOURCE_DIR}/src/platform/win32/file_sync_win32.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/win32/wide_paths.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# pyrahop.exe: the game in a window, with the hopper as its icon.
function(pyrahop_windows_program)
  set(icon ${PYRAHOP_GENERATED}/pyrahop.ico)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${PYRAHOP_HOST_TOOLS}/winicon ${CMAKE_SOURCE_DIR}/src/data/art/sprites/hopper.txt 14
            ${icon}
    DEPENDS ${CMAKE_SOURCE_DIR}/src/data/art/sprites/hopper.txt
    COMMENT "Making the hopper icon"
    VERBATIM)
  file(WRITE ${PYRAHOP_GENERATED}/pyrahop.rc.in
       "1 ICON \"@icon@\"\n")
  configure_file(${PYRAHOP_GENERATED}/pyrahop.rc.in ${PYRAHOP_GENERATED}/pyrahop.rc @ONLY)
  set_source_files_properties(${PYRAHOP_GENERATED}/pyrahop.rc PROPERTIES OBJECT_DEPENDS ${icon})

  file(GLOB win32_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
  list(REMOVE_ITEM win32_sources ${CMAKE_SOURCE_DIR}/src/platform/win32/file_sync_win32.cpp
       ${CMAKE_SOURCE_DIR}/src/platform/win32/wide_paths.cpp)
  add_executable(pyrahop WIN32 ${CMAKE_SOURCE_DIR}/src/app/pyrahop_win32.cpp ${win32_sources}
                               ${PYRAHOP_GENERATED}/pyrahop.rc)
  target_link_libraries(pyrahop PRIVATE pyrahop_app pyrahop_program user32 gdi32 winmm shell32)
  target_compile_options(pyrahop PRIVATE ${PYRAHOP_WARNINGS})
endfunction()

# Both executables use the wide (UTF-16) Windows API throughout.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

# The yardstick for the window's processor use (bench/window_cpu_wine.sh).
add_executable(bare-win32 WIN32 EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/bare_win32/bare_win32.cpp)
target_link_libraries(bare-win32 PRIVATE user32 gdi32 winmm)
