# AUTOMOC in CMake 3.25 does not notice a header that a glob adds to an
# existing build; forget its timestamp whenever the file list changes.
function(pellix_refresh_autogen target sources)
  set(_list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(_previous "")
  if(EXISTS ${_list_file})
    file(READ ${_list_file} _previous)
  endif()
  if(NOT _previous STREQUAL "${sources}")
    file(WRITE ${_list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# One static library per source folder; its sources are the folder's files.
function(pellix_add_library name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  add_library(${name} STATIC ${_sources})
  pellix_refresh_autogen(${name} "${_sources}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# One test executable per tst_*.cpp file of a folder, each registered with CTest.
function(pellix_add_tests dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/tst_*.cpp)
  foreach(_test ${_tests})
    get_filename_component(_name ${_test} NAME_WE)
    add_executable(${_name} ${_test})
    pellix_refresh_autogen(${_name} "${_test}")
    target_link_libraries(${_name} PRIVATE ${ARG_LIBS} Qt6::Test)
    # Header-only helpers of tests/support/ (AccessibleDriver.h) for every test.
    target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${_name} PRIVATE
      PELLIX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    # Waits that load does not break (see the header).
    target_compile_options(${_name} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/TestWaits.h")
    add_test(NAME ${dir}/${_name} COMMAND ${_name})
    set_tests_properties(${dir}/${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=Asia/Colombo"
      TIMEOUT 300)
  endforeach()
endfunction()
