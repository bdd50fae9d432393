# qz_add_test(<name> LABEL <module> SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest binary and registers each of its cases with CTest under the module label.
function(qz_add_test name)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${T_LABEL}
               ENVIRONMENT "QZ_SOURCE_DIR=${CMAKE_SOURCE_DIR};QZ_SHARED_DATA=${CMAKE_SOURCE_DIR}/../shared/data;QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
