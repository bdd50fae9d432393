# lumora-pts info|roundtrip|render: handout files from scripts and tests.
add_executable(lumora-pts ${CMAKE_CURRENT_LIST_DIR}/lumora_pts.cpp)
target_link_libraries(lumora-pts PRIVATE qz_editor_document)
target_compile_definitions(lumora-pts PRIVATE QZ_RESOURCES_DIR="${QZ_RESOURCES_DIR}")
add_dependencies(lumora-pts qz_picture_packages)
set_target_properties(lumora-pts PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
