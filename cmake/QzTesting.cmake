# The shared test data lies beside the repository; a git worktree sits one folder deeper.
set(QZ_SHARED_DATA_DIR ${CMAKE_SOURCE_DIR}/../shared/data)
if(NOT EXISTS ${QZ_SHARED_DATA_DIR} AND EXISTS ${CMAKE_SOURCE_DIR}/../../shared/data)
  set(QZ_SHARED_DATA_DIR ${CMAKE_SOURCE_DIR}/../../shared/data)
endif()

# qz_add_test(<name> LABEL <module> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest binary and registers each of its cases with CTest under the module label.
function(qz_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} PROPERTIES LABELS ${T_LABEL} DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests splits a list-valued ENVIRONMENT into separate arguments and keeps only
  # the first, so the environment is set by a script CTest includes after the discovered tests.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_script}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
       "    \"QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR};QZ_SHARED_DATA=${QZ_SHARED_DATA_DIR};QT_QPA_PLATFORM=offscreen\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()
