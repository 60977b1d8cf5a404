# Writes the package's changelog.gz: CHANGELOG_SOURCE with @CHANGELOG_MAINTAINER@
# filled in, compressed as Debian ships it. Used when configuring and again
# by cpack (CPackProject.cmake).
configure_file(${CHANGELOG_SOURCE} ${CHANGELOG_OUT}.txt @ONLY)
execute_process(COMMAND gzip -9nc ${CHANGELOG_OUT}.txt OUTPUT_FILE ${CHANGELOG_OUT} RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip of ${CHANGELOG_OUT} failed")
endif()
