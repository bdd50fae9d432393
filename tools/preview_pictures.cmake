# Copies the preview board's pictures (weiqi/, drawn by qz_picture_generator) into the folder of
# target's program after every build: the preview board reads them from beside its program.
function(qz_install_preview_pictures target)
  add_dependencies(${target} qz_picture_packages)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${QZ_RESOURCES_DIR}/weiqi $<TARGET_FILE_DIR:${target}>/weiqi
    VERBATIM)
endfunction()
