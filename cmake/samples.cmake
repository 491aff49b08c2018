# The 37 sound samples, synthesized by our own tool into the run directory.
add_executable(samplegen tools/samplegen/samplegen.cpp tools/samplegen/synth.cpp)
target_compile_options(samplegen PRIVATE ${PYRAHOP_WARNINGS})

set(SAMPLE_NAMES
  pz-sw-a pz-sw-b pz-sw-c pz-sw-d pz-sw-m pz-jump level1 level2 level3 level4
  snakeb ball-d1 ball-d2 endlev hello pz-sw1 pz-sw2 pz-sw3 pzfall snfall
  sn-jump snake-ht spinner pzdrops pzbalhit sw-hit
  spin-b1 spin-b2 spin-b3 spin-b4 spin-b5 spin-b6 spin-b7 spin-b8
  sns exlife greenb)
set(SAMPLE_FILES "")
foreach(name ${SAMPLE_NAMES})
  list(APPEND SAMPLE_FILES ${PYRAHOP_RUN_DIR}/${name}.pcm)
endforeach()

add_custom_command(
  OUTPUT ${SAMPLE_FILES}
  COMMAND samplegen ${PYRAHOP_RUN_DIR}
  DEPENDS samplegen
  COMMENT "Synthesizing the sound samples"
  VERBATIM)
add_custom_target(samples ALL DEPENDS ${SAMPLE_FILES})

# Both programs play from the run directory, so building either builds the
# samples too (the programs are declared after this file is read).
cmake_language(DEFER CALL add_dependencies pyrahop samples)
cmake_language(DEFER CALL add_dependencies pyrahop-run samples)
