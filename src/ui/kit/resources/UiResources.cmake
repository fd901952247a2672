# Resources of the UI kit. The icon font is copied from the system package at
# configure time and compiled into the library; it is not kept in the repository.
set(PELLIX_ICON_FONT
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
    CACHE FILEPATH "Material Icons font compiled into the UI resources")
if(NOT EXISTS "${PELLIX_ICON_FONT}")
  message(FATAL_ERROR "Icon font not found at ${PELLIX_ICON_FONT}: run scripts/bootstrap")
endif()

set(_ui_font_copy "${CMAKE_CURRENT_BINARY_DIR}/ui_resources/MaterialIcons-Regular.ttf")
configure_file("${PELLIX_ICON_FONT}" "${_ui_font_copy}" COPYONLY)
set_source_files_properties("${_ui_font_copy}" PROPERTIES
  QT_RESOURCE_ALIAS "fonts/MaterialIcons-Regular.ttf")

set(_ui_images
  "${CMAKE_CURRENT_SOURCE_DIR}/ui/kit/resources/images/LogoIcon.svg"
  "${CMAKE_CURRENT_SOURCE_DIR}/ui/kit/resources/images/LogoFull.svg")
foreach(_image ${_ui_images})
  get_filename_component(_image_name "${_image}" NAME)
  set_source_files_properties("${_image}" PROPERTIES QT_RESOURCE_ALIAS "images/${_image_name}")
endforeach()

# With a target, qt_add_resources also registers the resources of a static
# library in every program that links it.
qt_add_resources(pellix_ui_kit pellix_ui_resources
  PREFIX "/ui"
  FILES "${_ui_font_copy}" ${_ui_images})
