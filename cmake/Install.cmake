# What `cmake --install` lays out: the program with its menu entry, icons,
# metainfo and manual page (component "program"), and the raster engine as a
# library that other projects find with find_package(TintwellRaster), which
# gives the target Tintwell::raster, or with pkg-config as tintwell-raster
# (component "dev"). Either way they include <tintwell/Unit3.h>.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TINTWELL_RASTER_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/TintwellRaster)
set(TINTWELL_RASTER_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
set(TINTWELL_RASTER_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/tintwell)

# Installed names that say whose libraries they are; linkable into shared objects too.
set_target_properties(platform_bitmap PROPERTIES OUTPUT_NAME tintwell_bitmap POSITION_INDEPENDENT_CODE ON)
set_target_properties(raster PROPERTIES OUTPUT_NAME tintwell_raster POSITION_INDEPENDENT_CODE ON)
# Users name the headers with their folder (<tintwell/Unit3.h>), so that
# generic names such as Types.h never meet another library's.
foreach(lib platform_bitmap raster)
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
endforeach()

install(TARGETS platform_bitmap raster EXPORT TintwellRasterTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
# Unit3.h includes the pixel storage's headers in quotes, found beside it.
install(FILES
  ${PROJECT_SOURCE_DIR}/raster/Unit3.h
  ${PROJECT_SOURCE_DIR}/platform/TBitmap.h
  ${PROJECT_SOURCE_DIR}/platform/Types.h
  DESTINATION ${TINTWELL_RASTER_INCLUDE_DIR} COMPONENT dev)
install(EXPORT TintwellRasterTargets NAMESPACE Tintwell:: DESTINATION ${TINTWELL_RASTER_CMAKE_DIR}
  COMPONENT dev)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TintwellRasterConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TintwellRasterConfig.cmake
  INSTALL_DESTINATION ${TINTWELL_RASTER_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TintwellRasterConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/TintwellRasterConfig.cmake
  ${PROJECT_BINARY_DIR}/TintwellRasterConfigVersion.cmake
  DESTINATION ${TINTWELL_RASTER_CMAKE_DIR} COMPONENT dev)

# The same for pkg-config. Its paths are written relative to ${prefix} (the
# libraries' to ${exec_prefix}) where they are relative here.
set(pc_base_LIBDIR "\${exec_prefix}")
set(pc_base_INCLUDEDIR "\${prefix}")
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    set(TINTWELL_PC_${dir} "${CMAKE_INSTALL_${dir}}")
  else()
    set(TINTWELL_PC_${dir} "${pc_base_${dir}}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/tintwell-raster.pc.in ${PROJECT_BINARY_DIR}/tintwell-raster.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tintwell-raster.pc DESTINATION ${TINTWELL_RASTER_PKGCONFIG_DIR} COMPONENT dev)

if(TINTWELL_QT)
  include(${PROJECT_SOURCE_DIR}/cmake/Metadata.cmake)
  install(TARGETS tintwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
  # Where desktop menus look for entries and themed icons, software centres for
  # metainfo and man for pages.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/tintwell.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
  install(FILES ${TINTWELL_ICON_SVG}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT program)
  foreach(size IN LISTS TINTWELL_ICON_SIZES)
    install(FILES ${TINTWELL_ICON_DIR}/hicolor/${size}x${size}/apps/tintwell.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT program)
  endforeach()
  install(FILES ${TINTWELL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT program)
  install(FILES ${TINTWELL_METADATA_DIR}/tintwell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
    COMPONENT program)
endif()
