# sgf2record FILE...: prints the record text (or, with --board, the final position) of SGF files.
add_executable(sgf2record ${CMAKE_CURRENT_LIST_DIR}/sgf2record.cpp)
target_link_libraries(sgf2record PRIVATE qz_record)
