# Debian packages made by `cpack` from the install rules, one per component:
#   tintwell                the program (component "program")
#   libtintwell-raster-dev  the raster engine's static libraries, headers and
#                           CMake package (component "dev"), for other programs
# The program's Depends line is computed by dpkg-shlibdeps from the libraries
# the binary links. Needs cmake/Metadata.cmake's values.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tintwell)
set(CPACK_PACKAGE_VENDOR "Tintwell developers")
set(CPACK_PACKAGE_CONTACT "${TINTWELL_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME tintwell)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
# Found by name at run time, not linked: the layout's Arial, whose metric twin it is.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS fonts-liberation)
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "drawing program with pattern flood fills
Tintwell is a small single-window drawing program. It draws lines, ellipses,
rounded rectangles and freehand strokes with a round pen, and fills enclosed
areas with one of sixteen patterns in any of 64 colours.
Outlines stop a fill, while earlier fills and the sheet's grid let it
through. The program reads and writes no files.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libtintwell-raster-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "raster engine of the Tintwell drawing program
The engine draws on 32-bit pixel buffers in which every pixel carries a
drawing level: lines, ellipses and rounded rectangles with a round pen, and
pattern flood fills that need no memory beyond the pixels.
This package holds its static libraries, its C++20 headers and the CMake
package TintwellRaster, which gives the target Tintwell::raster.")

# Each package carries its own copyright notice and changelog. Outside a
# package they would only clutter a prefix, so `cmake --install` leaves them out.
foreach(component program dev)
  string(TOUPPER ${component} upper)
  set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
  install(FILES ${TINTWELL_METADATA_DIR}/copyright ${TINTWELL_METADATA_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
