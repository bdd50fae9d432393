# The judging library's shape tables: gen_shape_tables writes the four table files into the build
# tree and a source that builds the same bytes into the library. The object library
# qz_shape_table_data holds that source; its property QZ_SHAPE_TABLE_DIR names the table folder.
add_executable(gen_shape_tables ${CMAKE_CURRENT_SOURCE_DIR}/gen_shape_tables.cpp)

set(QZ_SHAPE_TABLE_DIR ${CMAKE_CURRENT_BINARY_DIR}/shape_tables)
set(QZ_SHAPE_TABLE_FILES
    ${QZ_SHAPE_TABLE_DIR}/FourShapeAll.dat
    ${QZ_SHAPE_TABLE_DIR}/FiveShapeAll.dat
    ${QZ_SHAPE_TABLE_DIR}/SixShapeAll.dat
    ${QZ_SHAPE_TABLE_DIR}/ShapeData.dat)
set(QZ_SHAPE_TABLE_SOURCE ${QZ_SHAPE_TABLE_DIR}/shape_table_data.cpp)

add_custom_command(
  OUTPUT ${QZ_SHAPE_TABLE_FILES} ${QZ_SHAPE_TABLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QZ_SHAPE_TABLE_DIR}
  COMMAND gen_shape_tables ${QZ_SHAPE_TABLE_DIR} ${QZ_SHAPE_TABLE_SOURCE}
  DEPENDS gen_shape_tables
  COMMENT "Generating the shape tables"
  VERBATIM)

add_library(qz_shape_table_data OBJECT ${QZ_SHAPE_TABLE_SOURCE})
set_target_properties(qz_shape_table_data PROPERTIES QZ_SHAPE_TABLE_DIR ${QZ_SHAPE_TABLE_DIR})
