# What `cmake --install` lays out: the program with its menu entry, icons,
# metainfo and manual page (component "program"), and the raster engine as a
# library that other projects find with find_package(TintwellRaster), which
# gives the target Tintwell::raster (component "dev").
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TINTWELL_RASTER_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/TintwellRaster)
set(TINTWELL_RASTER_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/tintwell)

# Installed names that say whose libraries they are; linkable into shared objects too.
set_target_properties(platform_bitmap PROPERTIES OUTPUT_NAME tintwell_bitmap POSITION_INDEPENDENT_CODE ON)
set_target_properties(raster PROPERTIES OUTPUT_NAME tintwell_raster POSITION_INDEPENDENT_CODE ON)
foreach(lib platform_bitmap raster)
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${TINTWELL_RASTER_INCLUDE_DIR}>)
endforeach()

install(TARGETS platform_bitmap raster EXPORT TintwellRasterTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
# Unit3.h includes the pixel storage's headers by plain name, so they sit side by side.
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
