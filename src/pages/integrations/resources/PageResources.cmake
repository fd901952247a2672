# The WordPress plugin archive that the developer page saves for the user.
# The plugin's source is packaging/wordpress-plugin/; its files are copied
# with the build's public API address filled in (@PELLIX_PUBLIC_API_BASE_URL@)
# and zipped at build time into the page library's resources, as
# :/integrations/pellixorvanemessage-send-sms.zip.
set(_plugin_name pellixorvanemessage-send-sms)
set(_plugin_source "${PROJECT_SOURCE_DIR}/packaging/wordpress-plugin/${_plugin_name}")
set(_plugin_stage "${CMAKE_CURRENT_BINARY_DIR}/wordpress-plugin")
set(_plugin_zip "${CMAKE_CURRENT_BINARY_DIR}/integrations_resources/${_plugin_name}.zip")

file(GLOB_RECURSE _plugin_files CONFIGURE_DEPENDS RELATIVE "${_plugin_source}" "${_plugin_source}/*")
list(SORT _plugin_files)
if(NOT _plugin_files)
  message(FATAL_ERROR "The WordPress plugin's files are missing from ${_plugin_source}")
endif()
# Files left from an earlier configure must not reach the archive. The others
# stay: configure_file rewrites a file only when its text changes, so the
# archive, the resources that hold it and the program are built again only
# when the plugin or the address changed, not on every configure.
file(GLOB_RECURSE _plugin_left LIST_DIRECTORIES false RELATIVE "${_plugin_stage}/${_plugin_name}"
     "${_plugin_stage}/${_plugin_name}/*")
foreach(_file ${_plugin_left})
  if(NOT _file IN_LIST _plugin_files)
    file(REMOVE "${_plugin_stage}/${_plugin_name}/${_file}")
  endif()
endforeach()
set(_plugin_staged "")
set(_plugin_entries "")
foreach(_file ${_plugin_files})
  configure_file("${_plugin_source}/${_file}" "${_plugin_stage}/${_plugin_name}/${_file}" @ONLY)
  list(APPEND _plugin_staged "${_plugin_stage}/${_plugin_name}/${_file}")
  list(APPEND _plugin_entries "${_plugin_name}/${_file}")
endforeach()

# A fixed time stamp and file order: the same sources give the same archive.
add_custom_command(
  OUTPUT "${_plugin_zip}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/integrations_resources"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${_plugin_zip}"
  COMMAND ${CMAKE_COMMAND} -E tar cf "${_plugin_zip}" --format=zip "--mtime=2025-01-01 00:00:00 UTC" -- ${_plugin_entries}
  WORKING_DIRECTORY "${_plugin_stage}"
  DEPENDS ${_plugin_staged}
  COMMENT "Packing the WordPress plugin archive"
  VERBATIM)
set_source_files_properties("${_plugin_zip}" PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS "${_plugin_name}.zip")
qt_add_resources(pellix_pages_integrations pellix_integrations_resources
  PREFIX "/integrations"
  FILES "${_plugin_zip}")
