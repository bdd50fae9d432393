# sgf2record [--board] FILE...: prints the record text (or the final position) of SGF files.
add_executable(sgf2record ${CMAKE_CURRENT_LIST_DIR}/sgf2record.cpp)
target_link_libraries(sgf2record PRIVATE qz_record_sgf)
qz_install_programs(sgf2record)

# tools/tests/sgf2record_test.cpp runs the program.
target_compile_definitions(tools_tests PRIVATE QZ_SGF2RECORD="$<TARGET_FILE:sgf2record>")
add_dependencies(tools_tests sgf2record)
