# The exercise library of the record chooser, generated at build time into
# ${QZ_RESOURCES_DIR}/hwsy for the tests and for trying the chooser.
add_library(qz_exercise_library_fixture STATIC
  exercise_library/exercise_library.cpp
  exercise_library/record_bytes.cpp)
target_link_libraries(qz_exercise_library_fixture PUBLIC qz_record_game qz_record_package)

add_executable(qz_exercise_library_generator exercise_library/exercise_library_main.cpp)
target_link_libraries(qz_exercise_library_generator PRIVATE qz_exercise_library_fixture)

set(QZ_EXERCISE_LIBRARY_DIR ${QZ_RESOURCES_DIR})
set(QZ_EXERCISE_LIBRARY_DIR ${QZ_EXERCISE_LIBRARY_DIR} PARENT_SCOPE)
set(QZ_EXERCISE_LIBRARY_FILES ${QZ_EXERCISE_LIBRARY_DIR}/hwsy/homework.dat ${QZ_EXERCISE_LIBRARY_DIR}/hwsy/classify.dat)
add_custom_command(
  OUTPUT ${QZ_EXERCISE_LIBRARY_FILES}
  COMMAND $<TARGET_FILE:qz_exercise_library_generator> --output-dir ${QZ_EXERCISE_LIBRARY_DIR}
  DEPENDS qz_exercise_library_generator
  COMMENT "Writing the exercise library"
  VERBATIM)
add_custom_target(qz_exercise_library ALL DEPENDS ${QZ_EXERCISE_LIBRARY_FILES})

# Copies the exercise library (hwsy/) into the folder of target's program after every build: a
# program started there (as ./dev run starts LumoraTool) finds "hwsy/…" against its current
# folder, and one started elsewhere finds it beside itself.
function(qz_install_exercise_library target)
  add_dependencies(${target} qz_exercise_library)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${QZ_EXERCISE_LIBRARY_DIR}/hwsy $<TARGET_FILE_DIR:${target}>/hwsy
    VERBATIM)
endfunction()
