/*
 * Builds a small exercise library in memory, as lists of named file contents. LibraryExercises is
 * the single source: HomeworkPackageFiles packs its exercises into two packages with lesson lists
 * and a tree, and ClassifyPackageFiles writes one table line for each exercise. Both call it
 * afresh and get the same ids, entries and moves, which keeps their outputs in agreement.
 */
#include "tools/exercise_library/exercise_library.h"

#include <string>

#include "platform/ansi_codec.h"
#include "record/tree/board_common.h"
#include "record/package/package_format.h"
#include "tools/exercise_library/record_bytes.h"

namespace qz::fixtures {
namespace {

// kTree spells these two names out as well, so a renamed package has to be changed there too.
constexpr const char* kBeginnerPackage = "rumen.dat";
constexpr const char* kAdvancedPackage = "tigao.dat";

// A text entry in the system's ANSI code page, as the library's own files are written.
std::string Ansi(const std::string& utf8) { return AnsiCodec::System().Encode(utf8); }

// A text entry in UTF-8 with a byte-order mark.
std::string Utf8WithMark(const std::string& utf8) { return "\xEF\xBB\xBF" + utf8; }

// A short capturing sequence around a corner point that differs from exercise to exercise.
std::string Moves(int index) {
  // Both coordinates stay within 3 to 15, so the furthest stones, two columns right and one row
  // on, reach column 17 and row 16. Index 1 gives column 4 and row 10.
  const int column = 3 + index % 13;
  const int row = 3 + (index * 7) % 13;
  const auto point = [](int x, int y) { return BoardIndexToLetter(x) + BoardIndexToLetter(y); };
  return "B[" + point(column, row) + "];W[" + point(column + 1, row) + "];B[" + point(column + 1, row + 1) +
         "];W[" + point(column, row + 1) + "];B[" + point(column + 2, row) + "];";
}

// Pads to two digits but cuts nothing: 7 becomes "07", 100 stays "100". HomeworkPackageFiles reads
// exactly two digits back from the "sh" entries.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Lines of text joined by CR LF, with a line break after the last.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// Backticks split a value into a list's name and the part of it meant. The list names, the "1-1"
// style prefixes and the unit and lesson names have to match what HomeworkPackageFiles puts into
// the packages.
const char* const kTree = R"({"children":[
 {"name":"入门教材","value":"rumen.dat","children":[
  {"name":"第一课 吃子","value":"lessons.txt`1-1","children":[]},
  {"name":"第二课 逃子","value":"lessons.txt`1-2","children":[]},
  {"name":"第三课 连接","value":"lessons.txt`1-3","children":[]},
  {"name":"复习","value":"review.prj","children":[]},
  {"name":"课外练习","value":"all.txt","children":[]}]},
 {"name":"提高教材","value":"tigao.dat","children":[
  {"name":"第一单元 第1课","value":"units.file`unit1`lesson1","children":[]},
  {"name":"第一单元 第2课","value":"units.file`unit1-lesson2","children":[]},
  {"name":"第二单元 死活","value":"units.file`unit2-lesson1","children":[]}]}
]}
)";

// The second field holds the codes that LibraryExercises hands out as grade and eating method; a
// new code there needs its line here.
const char* const kCatagories =
    "1`G25`1`25级`按级别\r\n"
    "2`G20`1`20级`按级别\r\n"
    "3`E01`3`征子`吃子方法\r\n"
    "4`E02`3`枷吃`吃子方法\r\n"
    "5`E03`3`扑与倒扑`吃子方法\r\n";

}  // namespace

std::vector<FixtureExercise> LibraryExercises() {
  std::vector<FixtureExercise> exercises;
  const auto add = [&](const char* package, const std::string& entry, const char* grade, const char* eat) {
    // The number comes from the exercises added so far, so the order of the add calls fixes ids
    // and moves. Here EX01 to EX15 are the lessons, EX16 to EX20 the extras and EX21 to EX36 the
    // advanced records; an insertion renumbers all that follow.
    const int index = static_cast<int>(exercises.size()) + 1;
    exercises.push_back({"EX" + TwoDigits(index), package, entry, grade, eat, Moves(index)});
  };
  // Lesson L of the beginners' book: five records "1-L-nn" (book 1, lesson L), each capturing
  // method for one lesson.
  const char* const lessonMethods[] = {"E01", "E02", ""};
  for (int lesson = 1; lesson <= 3; ++lesson)
    for (int n = 1; n <= 5; ++n)
      add(kBeginnerPackage, "1-" + std::to_string(lesson) + "-" + TwoDigits(n) + ".rec", "G25",
          lessonMethods[lesson - 1]);
  for (int n = 1; n <= 5; ++n) add(kBeginnerPackage, "extra" + TwoDigits(n) + ".rec", "G25", n == 1 ? "E03" : "");
  for (int n = 1; n <= 16; ++n) add(kAdvancedPackage, "sh" + TwoDigits(n) + ".rec", "G20", n <= 2 ? "E03" : "");
  return exercises;
}

std::vector<TSingleRecord> HomeworkPackageFiles() {
  const std::vector<FixtureExercise> exercises = LibraryExercises();
  std::vector<TSingleRecord> beginner;
  std::vector<TSingleRecord> advanced;
  std::vector<std::string> lessons;
  std::vector<std::string> extras;
  std::vector<std::string> units[3];
  for (const FixtureExercise& exercise : exercises) {
    // The package stores a record under its name without the extension, "1-1-03" for "1-1-03.rec",
    // while the lists below keep the full entry name.
    const TSingleRecord record{exercise.entry.substr(0, exercise.entry.find('.')), ExerciseRecordBytes(exercise)};
    if (exercise.package == kBeginnerPackage) {
      beginner.push_back(record);
      (exercise.entry.starts_with("extra") ? extras : lessons).push_back(exercise.entry);
    } else {
      advanced.push_back(record);
      const int n = std::stoi(exercise.entry.substr(2, 2));
      // Records 1 to 6, 7 to 11 and 12 to 16 form the three lists. Numbering restarts in each, so
      // sh07 opens the second one as "1`死活 7`sh07.rec".
      const int unit = n <= 6 ? 0 : n <= 11 ? 1 : 2;
      units[unit].push_back(std::to_string(units[unit].size() + 1) + "`死活 " + std::to_string(n) + "`" +
                            exercise.entry);
    }
  }
  // The review list picks exercises of every lesson and one of the extras.
  beginner.push_back({"lessons.txt", Lines(lessons)});
  // The last field of each line has to name an entry that LibraryExercises creates.
  beginner.push_back({"review.prj", Ansi(Lines({"1`复习题一`1-1-03.rec", "2`复习题二`1-2-05.rec",
                                               "3`复习题三`1-3-02.rec", "4`复习题四`extra02.rec"}))});
  beginner.push_back({"all.txt", Lines(extras)});
  advanced.push_back({"units.file", Ansi(Lines({"unit1`第一单元", "unit2`第二单元"}))});
  advanced.push_back({"unit1\\lesson1", Ansi(Lines(units[0]))});
  // This list is in UTF-8 with a mark while its neighbours use the ANSI code page, so the advanced
  // package holds both encodings.
  advanced.push_back({"unit1\\lesson2", Utf8WithMark(Lines(units[1]))});
  advanced.push_back({"unit2\\lesson1", Ansi(Lines(units[2]))});
  return {{"total.txt", Ansi(kTree)},
          {kBeginnerPackage, EncodePackage(beginner, kLibraryPackageVersion, {})},
          {kAdvancedPackage, EncodePackage(advanced, kLibraryPackageVersion, {})}};
}

std::vector<TSingleRecord> ClassifyPackageFiles() {
  std::vector<std::string> items;
  int chapter = 0;
  // The first line reads "EX01`1`1-1-01.rec`rumen.dat`G25`G25-1`1`E01`````". An exercise without
  // an eating method leaves that field empty but keeps its separators, so every line has 13
  // fields.
  for (const FixtureExercise& exercise : LibraryExercises())
    items.push_back(exercise.id + "`" + std::to_string(++chapter) + "`" + exercise.entry + "`" + exercise.package +
                    "`" + exercise.grade + "`" + exercise.grade + "-1`1`" + exercise.eatMethod + "`````");
  return {{"alltype.txt", Ansi(kCatagories)}, {"AllTimu.txt", Utf8WithMark(Lines(items))}};
}

}  // namespace qz::fixtures
