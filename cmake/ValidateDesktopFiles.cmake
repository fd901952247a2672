# Installs the desktop files alone under STAGE/usr, as the package does under
# /usr, and validates them there: desktop-file-validate on the desktop entry,
# `appstreamcli validate-tree` on the whole tree (metainfo, its launchable
# and its icon). Fails when a validator is missing or reports an error.
#   cmake -DBUILD_DIR=<build> -DSTAGE=<empty folder> -P ValidateDesktopFiles.cmake
foreach(_var BUILD_DIR STAGE)
  if(NOT ${_var})
    message(FATAL_ERROR "${_var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component desktop-files --prefix "${STAGE}/usr"
  RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "installing the desktop files failed: ${_rc}")
endif()

file(GLOB _entries "${STAGE}/usr/share/applications/*.desktop")
file(GLOB _metainfo "${STAGE}/usr/share/metainfo/*.metainfo.xml")
if(NOT _entries OR NOT _metainfo)
  message(FATAL_ERROR "no desktop entry or metainfo was installed under ${STAGE}")
endif()

function(validate)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  message("${_out}")
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "failed (${_rc}): ${ARGN}")
  endif()
endfunction()

foreach(_entry ${_entries})
  validate(desktop-file-validate "${_entry}")
endforeach()
validate(appstreamcli validate-tree --no-net "${STAGE}")
