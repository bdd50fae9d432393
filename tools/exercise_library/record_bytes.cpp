#include "tools/exercise_library/record_bytes.h"

#include "record/game/alias_qipu.h"
#include "record/record_error.h"

namespace qz::fixtures {

// Each exercise is a real record file (version 3500) of its moves on a 19-line board, written
// by the record model itself and named after the exercise, so the library serves what the
// chooser would find in the field.
std::string ExerciseRecordBytes(const FixtureExercise& exercise) {
  TAliasQipu record;
  record.BoardSize = 19;
  record.MatchName = exercise.id;
  if (const auto cut = record.LoadFromString(exercise.moves)) throw RecordError(exercise.id + ": " + cut->message);
  return record.SaveToBytes(3500);
}

}  // namespace qz::fixtures
