#include "tools/exercise_library/record_bytes.h"

namespace qz::fixtures {

// STAND-IN: the record file writer is not in the tree yet, so each record is a marked text
// blob (the library treats record bytes as opaque). Replace with a real record file of the
// exercise's moves once the writer exists.
std::string ExerciseRecordBytes(const FixtureExercise& exercise) {
  return "QZ-FIXTURE-RECORD-STAND-IN\r\n" + exercise.id + "\r\n" + exercise.moves + "\r\n";
}

}  // namespace qz::fixtures
