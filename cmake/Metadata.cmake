# The program's description of itself for software centres and man: the
# metainfo file and the manual page, made in <build>/packaging/ from the
# templates in packaging/ (the packages' changelog and copyright are debian/'s).
# Their names, addresses and versions are those the top-level CMakeLists.txt
# gives (the home page, TINTWELL_MAINTAINER, TINTWELL_APPSTREAM_ID and the
# project's version), so that changing one there changes them all.

if(NOT PROJECT_HOMEPAGE_URL MATCHES "^([a-z]+)://([A-Za-z0-9.-]+)")
  message(FATAL_ERROR "the home page '${PROJECT_HOMEPAGE_URL}' does not start with scheme://host")
endif()
set(TINTWELL_SCREENSHOT "${CMAKE_MATCH_1}://${CMAKE_MATCH_2}/screenshots/tintwell.png")
if(NOT TINTWELL_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "TINTWELL_MAINTAINER '${TINTWELL_MAINTAINER}' is not 'Name <address>'")
endif()

# Debian's tools read the maintainer and the home page from debian/control,
# which cannot take them from here: it must say the same.
set(debian_control ${PROJECT_SOURCE_DIR}/debian/control)
function(tintwell_control_says field want)
  file(STRINGS ${debian_control} lines REGEX "^${field}:")
  if(NOT lines)
    message(FATAL_ERROR "debian/control has no ${field} field; it should say '${want}'")
  endif()
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^${field}:[ \t]*" "" said "${line}")
    if(NOT said STREQUAL want)
      message(FATAL_ERROR "debian/control gives ${field} '${said}', CMakeLists.txt '${want}': they must agree")
    endif()
  endforeach()
endfunction()
if(EXISTS ${debian_control})
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${debian_control})
  tintwell_control_says(Maintainer "${TINTWELL_MAINTAINER}")
  tintwell_control_says(Homepage "${PROJECT_HOMEPAGE_URL}")
endif()

# Honours SOURCE_DATE_EPOCH, so a package made from one commit is made the same.
string(TIMESTAMP TINTWELL_RELEASE_DAY "%Y-%m-%d" UTC)

set(TINTWELL_METADATA_DIR ${PROJECT_BINARY_DIR}/packaging)
set(TINTWELL_METAINFO ${TINTWELL_METADATA_DIR}/${TINTWELL_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tintwell.metainfo.xml.in ${TINTWELL_METAINFO} @ONLY)

# Debian keeps manual pages compressed, without a time stamp of their own (-n)
# so that the compressed bytes follow only the text.
foreach(page tintwell.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.in ${TINTWELL_METADATA_DIR}/${page} @ONLY)
  execute_process(COMMAND gzip -9nc ${TINTWELL_METADATA_DIR}/${page}
    OUTPUT_FILE ${TINTWELL_METADATA_DIR}/${page}.gz
    RESULT_VARIABLE gzip_status)
  if(NOT gzip_status EQUAL 0)
    message(FATAL_ERROR "gzip of ${page} failed: ${gzip_status}")
  endif()
endforeach()
