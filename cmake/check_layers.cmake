# Fails when a file includes a header of a layer above its own. The layers,
# lowest first (docs/architecture.md); a file may include its own layer's
# headers and those of the layers below. The backends stand beside the
# platform interface and include nothing of the game; the programs (src/app)
# and the tests are on top.
set(layers
  "platform:platform"
  "state:state"
  "machine:clock gfx input sound store"
  "play:play"
  "screens:front scores"
  "program:program"
  "programs:app")
# platform/shared holds what the backends share (key script, recordings,
# picture files); it stands beside them and any of them may include it.
set(backends "platform/sdl" "platform/headless" "platform/web" "platform/win32" "platform/shared")

# Layer index of a path below src/ ("play/hopper.h" -> 3), or -1 when unknown.
function(layer_of path out)
  set(index 0)
  foreach(layer ${layers})
    string(REPLACE ":" ";" parts "${layer}")
    list(GET parts 1 dirs)
    string(REPLACE " " ";" dirs "${dirs}")
    foreach(dir ${dirs})
      if(path MATCHES "^${dir}/")
        set(${out} ${index} PARENT_SCOPE)
        return()
      endif()
    endforeach()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(bad "")
foreach(f ${sources})
  set(backend "")
  foreach(b ${backends})
    if(f MATCHES "^${b}/")
      set(backend ${b})
    endif()
  endforeach()
  layer_of(${f} own)
  file(STRINGS ${SOURCE_DIR}/src/${f} includes REGEX "^#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
    if(backend)
      # A backend includes the platform interface and its own files only.
      if(header MATCHES "^platform/" AND (NOT header MATCHES "^platform/[^/]+/" OR
                                           header MATCHES "^${backend}/" OR
                                           header MATCHES "^platform/shared/"))
        continue()
      endif()
      list(APPEND bad "${f} includes ${header} (a backend sees only the platform)")
      continue()
    endif()
    if(header MATCHES "^platform/[^/]+/" AND NOT own EQUAL 6)
      list(APPEND bad "${f} includes ${header} (only the programs pick a backend)")
      continue()
    endif()
    layer_of(${header} theirs)
    if(theirs EQUAL -1 OR own EQUAL -1)
      continue()
    endif()
    if(theirs GREATER own)
      list(GET layers ${own} own_name)
      list(GET layers ${theirs} their_name)
      string(REGEX REPLACE ":.*" "" own_name "${own_name}")
      string(REGEX REPLACE ":.*" "" their_name "${their_name}")
      list(APPEND bad "${f} (${own_name}) includes ${header} (${their_name}, a layer above)")
    endif()
  endforeach()
endforeach()
if(bad)
  list(JOIN bad "\n  " text)
  message(FATAL_ERROR "Includes that point up the layers:\n  ${text}")
endif()
