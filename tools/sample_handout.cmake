# The sample handout `./dev run` opens, the screenshot test shows and the start-up bench loads:
# written at build time by our own document writers into ${QZ_SAMPLE_HANDOUT}.
add_executable(sample_handout ${CMAKE_CURRENT_LIST_DIR}/sample_handout/sample_handout_main.cpp)
target_link_libraries(sample_handout PRIVATE qz_editor_document)
set_target_properties(sample_handout PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
add_dependencies(sample_handout qz_tool_picture_packages)
qz_install_beside_lumoratool(sample_handout)

set(QZ_SAMPLE_HANDOUT ${CMAKE_BINARY_DIR}/sample/sample_handout.pts CACHE INTERNAL "the generated sample handout")
add_custom_command(
  OUTPUT ${QZ_SAMPLE_HANDOUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sample
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:sample_handout> ${QZ_SAMPLE_HANDOUT}
  DEPENDS sample_handout
  COMMENT "Writing the sample handout"
  VERBATIM)
add_custom_target(qz_sample_handout ALL DEPENDS ${QZ_SAMPLE_HANDOUT})

# The sample must pass the same archive checks as a handout the editor window saved.
add_test(NAME sample_handout_archive
  COMMAND python3 ${CMAKE_SOURCE_DIR}/editor/mainform/tests/check_session_archive.py ${QZ_SAMPLE_HANDOUT})
set_tests_properties(sample_handout_archive PROPERTIES LABELS editor)

# The sample shape package `./dev run notes` gives its note service: the sample's shapes, each
# with its thumbnail, written by the same tool.
set(QZ_SAMPLE_SHAPES ${CMAKE_BINARY_DIR}/sample/sample-shapes.zip CACHE INTERNAL "the generated sample shape package")
add_custom_command(
  OUTPUT ${QZ_SAMPLE_SHAPES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/sample
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen $<TARGET_FILE:sample_handout> --shape-package ${QZ_SAMPLE_SHAPES}
  DEPENDS sample_handout
  COMMENT "Writing the sample shape package"
  VERBATIM)
add_custom_target(qz_sample_shapes ALL DEPENDS ${QZ_SAMPLE_SHAPES})
