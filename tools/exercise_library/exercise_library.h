#pragma once
#include <string>
#include <vector>

#include "record/package/package_entry.h"

namespace qz::fixtures {

// The folder below the output folder and the two package files of the exercise library.
inline constexpr const char* kLibraryFolder = "hwsy";
inline constexpr const char* kHomeworkPackageName = "homework.dat";
inline constexpr const char* kClassifyPackageName = "classify.dat";
// The version written into the generated packages.
inline constexpr int kLibraryPackageVersion = 1;

// One exercise of the generated library.
struct FixtureExercise {
  std::string id;        // the exercise id of the classification list
  std::string package;   // the nested package holding its record
  std::string entry;     // its record entry in the lists, with extension
  std::string grade;     // the child id of the grade category
  std::string eatMethod; // the child id of the capturing-method category, or empty
  std::string moves;     // the record's moves as record text
};

// The exercises: twenty in the beginners' textbook, sixteen in the advanced one.
[[nodiscard]] std::vector<FixtureExercise> LibraryExercises();

// The files of the library package: the textbook tree "total.txt" and the two nested textbook
// packages with their lists and records.
[[nodiscard]] std::vector<TSingleRecord> HomeworkPackageFiles();

// The files of the classification package: the categories "alltype.txt" and the classified
// exercises "AllTimu.txt".
[[nodiscard]] std::vector<TSingleRecord> ClassifyPackageFiles();

}  // namespace qz::fixtures
