#pragma once
#include <string>

#include "tools/exercise_library/exercise_library.h"

namespace qz::fixtures {

// The bytes of an exercise's record as the library stores them.
[[nodiscard]] std::string ExerciseRecordBytes(const FixtureExercise& exercise);

}  // namespace qz::fixtures
