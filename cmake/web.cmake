# The web edition, built with emscripten (see web.sh, which runs this): the
# game with the browser's backend, as pyrahop.js + pyrahop.wasm beside the
# page. The art is made by a native artc given in PYRAHOP_HOST_ARTC, since a
# tool built here would be WebAssembly.
if(NOT PYRAHOP_HOST_ARTC)
  message(FATAL_ERROR "the web build needs -DPYRAHOP_HOST_ARTC=<native artc> (use ./web.sh)")
endif()

set(PYRAHOP_GENERATED ${CMAKE_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${PYRAHOP_GENERATED})
include(${CMAKE_SOURCE_DIR}/cmake/art.cmake)
pyrahop_art_data(${PYRAHOP_HOST_ARTC})

file(GLOB WEB_GAME_SOURCES CONFIGURE_DEPENDS
  src/platform/*.cpp src/platform/web/*.cpp src/state/*.cpp src/clock/*.cpp
  src/gfx/*.cpp src/input/*.cpp src/sound/*.cpp src/store/*.cpp
  src/play/*.cpp src/front/*.cpp src/scores/*.cpp src/program/*.cpp)
add_executable(pyrahop-web src/app/pyrahop_web.cpp ${WEB_GAME_SOURCES}
  ${PYRAHOP_GENERATED}/art_data.cpp)
target_include_directories(pyrahop-web PRIVATE ${CMAKE_SOURCE_DIR}/src)
# clang counts sign changes under -Wconversion, which GCC (the native
# builds) does not; the game is kept to the GCC meaning.
target_compile_options(pyrahop-web PRIVATE ${PYRAHOP_WARNINGS} -Wno-sign-conversion)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)
set_target_properties(pyrahop-web PROPERTIES OUTPUT_NAME pyrahop SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/web)
# The game's waits suspend through asyncify; the memory is fixed (the game
# allocates nothing while it runs), so the canvas may look at it directly.
target_link_options(pyrahop-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sINITIAL_MEMORY=33554432 -sALLOW_MEMORY_GROWTH=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]
  -sENVIRONMENT=web -sMINIFY_HTML=0
  --shell-file ${WEB_DIR}/shell.html --pre-js ${WEB_DIR}/page.js)
set_property(TARGET pyrahop-web APPEND PROPERTY LINK_DEPENDS
  ${WEB_DIR}/shell.html ${WEB_DIR}/page.js)
