# qr_add_fuzz_target(NAME n ENTRY file [BUILT_IN files...] [LIBS libs...] [INCLUDES dirs...]
#                    [REPLAY_LIBS libs...] [DICT file])
# With clang and -DQR_FUZZ=ON: a libFuzzer target fuzz_<n> (ASan+UBSan) and a bounded CTest run of
# it over the seeds/ of the calling folder (labels fuzz;slow). BUILT_IN are the sources under test,
# compiled into the target so that libFuzzer sees their coverage. Otherwise the same entry point
# becomes a replay program fuzz_<n>_replay, linked with REPLAY_LIBS and run over the seeds.
option(QR_FUZZ "Build libFuzzer targets (needs clang)" OFF)

function(qr_add_fuzz_target)
  cmake_parse_arguments(F "" "NAME;ENTRY;DICT" "BUILT_IN;LIBS;INCLUDES;REPLAY_LIBS" ${ARGN})
  set(seeds "${CMAKE_CURRENT_SOURCE_DIR}/seeds")
  if(QR_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(target fuzz_${F_NAME})
    add_executable(${target} ${F_ENTRY} ${F_BUILT_IN})
    target_link_libraries(${target} PRIVATE ${F_LIBS})
    target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/src" ${F_INCLUDES})
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    set(corpus "${CMAKE_CURRENT_BINARY_DIR}/corpus")
    file(MAKE_DIRECTORY "${corpus}")
    set(dict_option "")
    if(F_DICT)
      set(dict_option "-dict=${CMAKE_CURRENT_SOURCE_DIR}/${F_DICT}")
    endif()
    add_test(NAME ${target}
      COMMAND ${target} -max_total_time=20 -max_len=4096 -rss_limit_mb=1024 ${dict_option} "${corpus}" "${seeds}")
    set_tests_properties(${target} PROPERTIES LABELS "fuzz;slow" TIMEOUT 120)
  else()
    set(target fuzz_${F_NAME}_replay)
    file(GLOB seed_files CONFIGURE_DEPENDS "${seeds}/*")
    add_executable(${target} ${F_ENTRY} "${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp")
    target_link_libraries(${target} PRIVATE ${F_REPLAY_LIBS})
    add_test(NAME ${target} COMMAND ${target} ${seed_files})
  endif()
endfunction()
