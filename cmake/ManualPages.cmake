# The manual page of both programs, with the version put in and compressed as Debian installs
# pages; bloxen-classic's page is a link to it.
set(BLOXEN_MAN_DIR ${CMAKE_BINARY_DIR}/man)
configure_file(${PROJECT_SOURCE_DIR}/docs/man/bloxen.6 ${BLOXEN_MAN_DIR}/bloxen.6 @ONLY)
add_custom_command(
  OUTPUT ${BLOXEN_MAN_DIR}/bloxen.6.gz
  COMMAND gzip -9 -n -k -f ${BLOXEN_MAN_DIR}/bloxen.6
  DEPENDS ${BLOXEN_MAN_DIR}/bloxen.6
  COMMENT "Compressing the manual page")
add_custom_target(manual_page ALL DEPENDS ${BLOXEN_MAN_DIR}/bloxen.6.gz)
file(CREATE_LINK bloxen.6.gz ${BLOXEN_MAN_DIR}/bloxen-classic.6.gz SYMBOLIC)
