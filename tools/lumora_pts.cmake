# lumora-pts info|roundtrip|render: handout files from scripts and tests.
add_executable(lumora-pts ${CMAKE_CURRENT_LIST_DIR}/lumora_pts.cpp)
target_link_libraries(lumora-pts PRIVATE qz_editor_document)
set_target_properties(lumora-pts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(lumora-pts qz_tool_picture_packages)
qz_install_beside_lumoratool(lumora-pts)
