# preview_render RECORD OUT.png: draws a record as the record chooser's preview board shows it.
add_executable(preview_render ${CMAKE_CURRENT_LIST_DIR}/preview_render.cpp)
target_link_libraries(preview_render PRIVATE qz_chooser_preview qz_tool_input qz_pictures)
qz_install_preview_pictures(preview_render)
qz_install_beside_lumoratool(preview_render)
