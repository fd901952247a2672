# Read by cpack before it makes a package. Without dpkg-shlibdeps (and file,
# which cpack needs to find the programs it looks at) a Debian package would
# declare none of the libraries the program links, and installing it would
# not pull them in: refuse to make one.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  foreach(_pellix_tool dpkg-shlibdeps file)
    find_program(_pellix_tool_path ${_pellix_tool})
    set(_pellix_tool_rc 1)
    if(_pellix_tool_path)
      execute_process(COMMAND "${_pellix_tool_path}" --version RESULT_VARIABLE _pellix_tool_rc
                      OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT _pellix_tool_rc EQUAL 0)
      message(FATAL_ERROR "The Debian package needs ${_pellix_tool} to find its dependencies: "
                          "apt-get install dpkg-dev file")
    endif()
    unset(_pellix_tool_path CACHE)
    unset(_pellix_tool_path)
  endforeach()
endif()
