# The libFuzzer targets (only with -DQZ_FUZZ=ON, which needs clang): each reader keeps its target
# in a fuzz/ folder beside it. ./dev fuzz finds them by their sources (*/fuzz/*_fuzz.cpp) and
# runs them from ${CMAKE_BINARY_DIR}/fuzzers.
set(QZ_FUZZ_SEED_DIR ${CMAKE_BINARY_DIR}/seeds)
add_custom_target(fuzz_seeds)

# qz_add_fuzzer(<name> <folder> LIBS <targets...>): builds <name>_fuzz from <folder>/<name>_fuzz.cpp.
function(qz_add_fuzzer name folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  add_executable(${name}_fuzz ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${name}_fuzz.cpp)
  target_link_libraries(${name}_fuzz PRIVATE ${F_LIBS})
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name}_fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
endfunction()

# qz_add_fuzz_seeds(<program> <folder> LIBS <targets...>): a program built from <folder>/<program>.cpp that
# writes seed inputs made by the project's own writers into seeds/<target name>/; the target
# fuzz_seeds runs every such program.
function(qz_add_fuzz_seeds program folder)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  add_executable(${program} ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${program}.cpp)
  target_link_libraries(${program} PRIVATE ${F_LIBS})
  add_custom_target(run_${program} COMMAND ${program} ${QZ_FUZZ_SEED_DIR}
                    COMMENT "Writing the seeds of ${program}" VERBATIM)
  add_dependencies(fuzz_seeds run_${program})
endfunction()
