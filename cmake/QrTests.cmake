# The environment of every test: no sound device is opened, whatever the machine has.
set(QR_TEST_ENVIRONMENT "SDL_AUDIODRIVER=dummy")

# qr_add_gtests(PREFIX p LIBS libs... [DEFINES defs...] [INCLUDES dirs...] [RESOURCES targets...]
#               [EXTRA_SOURCES files...] [SLOW names...] [SLOW_TIMEOUT seconds])
# One GoogleTest executable per *_test.cpp file of the calling folder, named p_<file>, so each
# area builds and fails on its own. Every test sees QR_TEST_RESOURCE_ROOT, its own folder and
# tests/support, and runs in QR_TEST_ENVIRONMENT; RESOURCES are targets (generators, programs)
# whose output the tests read. The tests of the files named in SLOW (without .cpp) carry the
# label slow and may take SLOW_TIMEOUT seconds (600 unless given).
function(qr_add_gtests)
  cmake_parse_arguments(T "" "PREFIX;SLOW_TIMEOUT" "LIBS;DEFINES;INCLUDES;RESOURCES;EXTRA_SOURCES;SLOW" ${ARGN})
  if(NOT T_SLOW_TIMEOUT)
    set(T_SLOW_TIMEOUT 600)
  endif()
  file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
  foreach(test_source ${test_sources})
    get_filename_component(test_name "${test_source}" NAME_WE)
    set(target ${T_PREFIX}_${test_name})
    add_executable(${target} "${test_source}" ${T_EXTRA_SOURCES})
    target_link_libraries(${target} PRIVATE ${T_LIBS} engine_test_support GTest::gtest_main)
    target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/tests/support"
                               ${T_INCLUDES})
    target_compile_definitions(${target} PRIVATE QR_TEST_RESOURCE_ROOT="${QR_RESOURCE_ROOT}" ${T_DEFINES})
    foreach(resource ${T_RESOURCES})
      if(TARGET ${resource})
        add_dependencies(${target} ${resource})
      endif()
    endforeach()
    set(properties ENVIRONMENT "${QR_TEST_ENVIRONMENT}")
    if(test_name IN_LIST T_SLOW)
      list(APPEND properties LABELS slow TIMEOUT ${T_SLOW_TIMEOUT})
    endif()
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endforeach()
endfunction()
