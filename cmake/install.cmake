# What `cmake --install` puts in place and `cpack -G DEB` packs: the two
# programs, the samples, the desktop entry, its icons (drawn at build time
# from the hopper sprite), the AppStream metainfo and the man page.
# The installed game finds its samples in ../share/pyrahop beside bin/.

set(PYRAHOP_ICON_SIZES 16 32 48 64 128 256)
add_executable(icongen tools/icongen/icongen.cpp)
target_link_libraries(icongen PRIVATE pyrahop_game pyrahop_platform_shared)
target_compile_options(icongen PRIVATE ${PYRAHOP_WARNINGS})
set(PYRAHOP_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(PYRAHOP_ICONS "")
foreach(size ${PYRAHOP_ICON_SIZES})
  list(APPEND PYRAHOP_ICONS ${PYRAHOP_ICON_DIR}/${size}/pyrahop.png)
endforeach()
add_custom_command(
  OUTPUT ${PYRAHOP_ICONS}
  COMMAND icongen ${PYRAHOP_ICON_DIR} ${PYRAHOP_ICON_SIZES}
  DEPENDS icongen
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_target(icons ALL DEPENDS ${PYRAHOP_ICONS})

set(PYRAHOP_DIST ${CMAKE_SOURCE_DIR}/dist/linux)
set(PYRAHOP_METAINFO io.github.pyrahop.PyraHop.metainfo.xml)
configure_file(${PYRAHOP_DIST}/${PYRAHOP_METAINFO}.in ${PYRAHOP_GENERATED}/${PYRAHOP_METAINFO} @ONLY)
configure_file(${PYRAHOP_DIST}/pyrahop.6.in ${PYRAHOP_GENERATED}/pyrahop.6 @ONLY)
# Debian keeps man pages compressed; -n leaves the time out, so the bytes
# stay the same from build to build.
add_custom_command(
  OUTPUT ${PYRAHOP_GENERATED}/man/pyrahop.6.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PYRAHOP_GENERATED}/pyrahop.6 ${PYRAHOP_GENERATED}/man/pyrahop.6
  COMMAND gzip -9nf ${PYRAHOP_GENERATED}/man/pyrahop.6
  DEPENDS ${PYRAHOP_GENERATED}/pyrahop.6
  VERBATIM)
add_custom_target(manpage ALL DEPENDS ${PYRAHOP_GENERATED}/man/pyrahop.6.gz)

install(TARGETS pyrahop pyrahop-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(DEFINED SAMPLE_FILES)
  install(FILES ${SAMPLE_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/pyrahop)
endif()
install(FILES ${PYRAHOP_DIST}/pyrahop.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PYRAHOP_GENERATED}/${PYRAHOP_METAINFO}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PYRAHOP_GENERATED}/man/pyrahop.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(size ${PYRAHOP_ICON_SIZES})
  install(FILES ${PYRAHOP_ICON_DIR}/${size}/pyrahop.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pyrahop)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "PyraHop")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hop across a pyramid of cubes (arcade game)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "hop across a pyramid of cubes (arcade game)
 A hopper on a pyramid of 28 cubes: hop from cube to cube to turn every top to
 the round's target colour, away from bouncing balls, a snake, green creatures
 and side walkers. A faithful modern edition of a 1997 DOS arcade game.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "PyraHop developers <pyrahop@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
