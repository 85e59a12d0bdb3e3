# qr_add_gtests(PREFIX p LIBS libs... [DEFINES defs...] [INCLUDES dirs...] [RESOURCES targets...]
#               [EXTRA_SOURCES files...])
# One GoogleTest executable per *_test.cpp file of the calling folder, named p_<file>, so each
# area builds and fails on its own. Every test sees QR_TEST_RESOURCE_ROOT, its own folder and
# tests/support; RESOURCES are generator targets whose output the tests read.
function(qr_add_gtests)
  cmake_parse_arguments(T "" "PREFIX" "LIBS;DEFINES;INCLUDES;RESOURCES;EXTRA_SOURCES" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(test_source ${test_sources})
    get_filename_component(test_name "${test_source}" NAME_WE)
    set(target ${T_PREFIX}_${test_name})
    add_executable(${target} "${test_source}" ${T_EXTRA_SOURCES})
    target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest_main)
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests/support"
                               ${T_INCLUDES})
    target_compile_definitions(${target} PRIVATE QR_TEST_RESOURCE_ROOT="${QR_RESOURCE_ROOT}" ${T_DEFINES})
    foreach(resource ${T_RESOURCES})
      if(TARGET ${resource})
        add_dependencies(${target} ${resource})
      endif()
    endforeach()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  endforeach()
endfunction()
