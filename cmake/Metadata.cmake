# The program's description of itself for software centres and man: the
# metainfo file and the manual page, made in <build>/packaging/ from the
# templates in packaging/. (The packages' changelog and copyright are debian/'s.)
# Every address in them comes from TINTWELL_WEBSITE and every version from the
# project's, so that changing either changes them all.

if(NOT TINTWELL_WEBSITE MATCHES "^([a-z]+)://([A-Za-z0-9.-]+)")
  message(FATAL_ERROR "TINTWELL_WEBSITE '${TINTWELL_WEBSITE}' does not start with scheme://host")
endif()
set(TINTWELL_WEB_ROOT "${CMAKE_MATCH_1}://${CMAKE_MATCH_2}")
set(TINTWELL_WEB_HOST "${CMAKE_MATCH_2}")
set(TINTWELL_CONTACT "developers@${TINTWELL_WEB_HOST}")
set(TINTWELL_MAINTAINER "Tintwell developers <${TINTWELL_CONTACT}>")
set(TINTWELL_SCREENSHOT "${TINTWELL_WEB_ROOT}/screenshots/tintwell.png")

# Software centres name a component by its maker's host, reversed.
string(REPLACE "." ";" host_labels "${TINTWELL_WEB_HOST}")
list(REVERSE host_labels)
list(JOIN host_labels "." TINTWELL_APPSTREAM_ID)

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
