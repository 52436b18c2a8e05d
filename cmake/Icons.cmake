# The program's icon: one drawing, packaging/tintwell.svg, installed as it is
# for desktops that scale it and as PNGs in the sizes menus, panels and task
# switchers ask for, each rendered from it at build time by rsvg-convert
# (Debian package librsvg2-bin). The window carries the same PNGs, compiled in.
#
#   TINTWELL_ICON_SVG    the drawing
#   TINTWELL_ICON_SIZES  the PNG sizes, in pixels
#   TINTWELL_ICON_DIR    <build>/icons, laid out as share/icons is:
#                        hicolor/<N>x<N>/apps/tintwell.png
#   tintwell_add_icons(target)  renders them and compiles them into target as
#                        the resources :/icons/<N>.png

set(TINTWELL_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/tintwell.svg)
set(TINTWELL_ICON_SIZES 16 24 32 48 64 128 256)
set(TINTWELL_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) is needed to render the program's icons")
endif()

function(tintwell_add_icons target)
  set(pictures)
  foreach(size IN LISTS TINTWELL_ICON_SIZES)
    set(png ${TINTWELL_ICON_DIR}/hicolor/${size}x${size}/apps/tintwell.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TINTWELL_ICON_DIR}/hicolor/${size}x${size}/apps
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --format png --output ${png} ${TINTWELL_ICON_SVG}
      DEPENDS ${TINTWELL_ICON_SVG}
      COMMENT "Rendering the ${size}-pixel icon"
      VERBATIM)
    set_source_files_properties(${png} PROPERTIES QT_RESOURCE_ALIAS ${size}.png)
    list(APPEND pictures ${png})
  endforeach()
  qt_add_resources(${target} tintwell_icons PREFIX "/icons" FILES ${pictures})
endfunction()
