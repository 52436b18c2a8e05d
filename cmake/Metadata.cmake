# The program's description of itself for software centres and man: the
# metainfo file and the manual page, made in <build>/packaging/ from the
# templates in packaging/. Their names, addresses and versions are those the
# top-level CMakeLists.txt gives (the home page, TINTWELL_MAINTAINER,
# TINTWELL_APPSTREAM_ID and the project's version), so that changing one there
# changes them all. Nothing here reads debian/: a distribution's packager puts
# their own name and versions there, and the build must not care; the package
# test checks that the project's own debian/ agrees with what is said here.

if(NOT PROJECT_HOMEPAGE_URL MATCHES "^([a-z]+)://([A-Za-z0-9.-]+)")
  message(FATAL_ERROR "the home page '${PROJECT_HOMEPAGE_URL}' does not start with scheme://host")
endif()
set(TINTWELL_SCREENSHOT "${CMAKE_MATCH_1}://${CMAKE_MATCH_2}/screenshots/tintwell.png")
# AppStream names a developer by the reversed host of their home page
# (tintwell.example.org: org.example.tintwell), and by the maintainer's name.
string(REPLACE "." ";" host_labels "${CMAKE_MATCH_2}")
list(REVERSE host_labels)
list(JOIN host_labels "." TINTWELL_DEVELOPER_ID)
if(NOT TINTWELL_MAINTAINER MATCHES "^([^<>]+) <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "TINTWELL_MAINTAINER '${TINTWELL_MAINTAINER}' is not 'Name <address>'")
endif()
set(TINTWELL_DEVELOPER_NAME "${CMAKE_MATCH_1}")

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
