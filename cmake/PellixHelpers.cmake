# One static library per source folder; its sources are the folder's files.
function(pellix_add_library name dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
  add_library(${name} STATIC ${_sources})
  # Re-run moc when the glob brings a new header into an existing build.
  set_property(TARGET ${name} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS ${_sources})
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
    target_link_libraries(${_name} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_compile_definitions(${_name} PRIVATE
      PELLIX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    add_test(NAME ${dir}/${_name} COMMAND ${_name})
    set_tests_properties(${dir}/${_name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;LANG=C.UTF-8;TZ=Asia/Colombo"
      TIMEOUT 300)
  endforeach()
endfunction()
