# The art: the text sources of the sprites, fonts and title picture turned
# into the game's byte layouts (generated/art_data.cpp) by artc. Every build
# (native, web, Windows) makes it the same way; `artc` is the tool to run,
# a target or a path to a native build of it.
function(pyrahop_art_data artc)
  set(art_dir ${CMAKE_SOURCE_DIR}/src/data/art)
  file(GLOB sprite_sources CONFIGURE_DEPENDS ${art_dir}/sprites/*.txt)
  list(SORT sprite_sources)
  set(art_args --sprites ${sprite_sources})
  set(art_depends ${sprite_sources})
  foreach(pair "font-bold;font_bold.txt" "font-thin;font_thin.txt" "title;title.txt")
    list(GET pair 0 flag)
    list(GET pair 1 name)
    if(EXISTS ${art_dir}/${name})
      list(APPEND art_args --${flag} ${art_dir}/${name})
      list(APPEND art_depends ${art_dir}/${name})
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${PYRAHOP_GENERATED}/art_data.cpp
    COMMAND ${artc} ${PYRAHOP_GENERATED}/art_data.cpp ${art_args}
    DEPENDS ${artc} ${art_depends}
    COMMENT "Building the art data"
    VERBATIM)
endfunction()
