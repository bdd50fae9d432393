# board_render FILE OUT.png: renders a record or SGF file as the board view shows it.
add_executable(board_render ${CMAKE_CURRENT_LIST_DIR}/board_render.cpp)
target_link_libraries(board_render PRIVATE qz_boardview qz_tool_input)
add_dependencies(board_render qz_tool_picture_packages)
qz_install_beside_lumoratool(board_render)

# tools/tests/board_render_test.cpp runs the program.
target_compile_definitions(tools_tests PRIVATE QZ_BOARD_RENDER="$<TARGET_FILE:board_render>")
add_dependencies(tools_tests board_render)
