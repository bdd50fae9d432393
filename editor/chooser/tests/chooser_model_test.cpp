/*
 * Runs the chooser model against two kinds of library: the generated one, for whole trees, lists
 * and categories, and small ones written for a single rule. A work list path first goes through
 * DecodeWorkList, which fills the current list; GetWorkRecord then fetches entries by name. A
 * category path goes through ShowCatagoryExercises, which fills both the matching exercises and
 * their record streams. Both calls replace the earlier result, so several tests load a good path
 * before a bad one. Fixtures take the manager from the shared base, which releases it around each
 * test.
 */
#include "editor/chooser/chooser_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/chooser/tests/chooser_test_support.h"
#include "platform/ansi_codec.h"
#include "record/game/alias_qipu.h"
#include "record/package/package_format.h"

namespace qz {
namespace {

using testing::ManagerTest;
using Entries = std::vector<std::string>;

// Entries "1-L-01.rec" to "1-L-05.rec" of lesson L of the generated beginners' book.
Entries Lesson(int lesson) {
  // Lesson(2) gives "1-2-01.rec" to "1-2-05.rec"; the middle number is the lesson.
  Entries entries;
  for (int n = 1; n <= 5; ++n) entries.push_back("1-" + std::to_string(lesson) + "-0" + std::to_string(n) + ".rec");
  return entries;
}

// Entries "shNN.rec" for NN from first to last.
Entries Advanced(int first, int last) {
  Entries entries;
  // Pads to two digits, so Advanced(7, 11) runs from "sh07.rec" to "sh11.rec".
  for (int n = first; n <= last; ++n) entries.push_back((n < 10 ? "sh0" : "sh") + std::to_string(n) + ".rec");
  return entries;
}

// The keys of a keyed list in order.
template <typename T>
Entries Keys(const TKeyedList<T>& list) {
  // A vector, not a set, so that order and repeated keys show up in the comparisons.
  Entries keys;
  for (const auto& [key, value] : list) keys.push_back(key);
  return keys;
}

class GeneratedLibrary : public ManagerTest {
 protected:
  void SetUp() override {
    // The base class releases any manager left from an earlier test, so it must run before the
    // model asks for one.
    ManagerTest::SetUp();
    model_ = std::make_unique<TChooserModel>(GeneratedManager());
  }
  void TearDown() override {
    // The model was built over the manager, so it goes before the base class releases that
    // manager.
    model_.reset();
    ManagerTest::TearDown();
  }
  std::unique_ptr<TChooserModel> model_;
};

TEST_F(GeneratedLibrary, TextbookTree) {
  const TLibraryTree tree = model_->BuildLibraryTree();
  ASSERT_EQ(tree.nodes.size(), 2u);
  // The tree is flattened to text, so one comparison covers names, paths, order and nesting. Only
  // two levels are written, hence the separate check that leaves have no children.
  std::string outline;
  for (const TLibraryNode& book : tree.nodes) {
    outline += book.name + " @" + book.workPath + "\n";
    for (const TLibraryNode& leaf : book.children) {
      EXPECT_TRUE(leaf.children.empty());
      outline += "  " + leaf.name + " @" + leaf.workPath + "\n";
    }
  }
  EXPECT_EQ(outline,
            "入门教材 @rumen.dat`\n"
            "  第一课 吃子 @rumen.dat`lessons.txt`1-1`\n"
            "  第二课 逃子 @rumen.dat`lessons.txt`1-2`\n"
            "  第三课 连接 @rumen.dat`lessons.txt`1-3`\n"
            "  复习 @rumen.dat`review.prj`\n"
            "  课外练习 @rumen.dat`all.txt`\n"
            "提高教材 @tigao.dat`\n"
            "  第一单元 第1课 @tigao.dat`units.file`unit1`lesson1`\n"
            "  第一单元 第2课 @tigao.dat`units.file`unit1-lesson2`\n"
            "  第二单元 死活 @tigao.dat`units.file`unit2-lesson1`\n");
}

TEST_F(GeneratedLibrary, EveryLeafListsItsRecordsAndEveryRecordIsThere) {
  const struct {
    const char* path;
    Entries entries;
  } leaves[] = {
      {"rumen.dat`lessons.txt`1-1`", Lesson(1)},
      {"rumen.dat`lessons.txt`1-2`", Lesson(2)},
      {"rumen.dat`lessons.txt`7-3`", Lesson(3)},  // only the second numbers are compared
      {"rumen.dat`review.prj`", {"1-1-03.rec", "1-2-05.rec", "1-3-02.rec", "extra02.rec"}},
      {"rumen.dat`all.txt`", {"extra01.rec", "extra02.rec", "extra03.rec", "extra04.rec", "extra05.rec"}},
      {"tigao.dat`units.file`unit1`lesson1`", Advanced(1, 6)},
      {"tigao.dat`units.file`unit1-lesson2`", Advanced(7, 11)},  // a list with a byte-order mark
      {"tigao.dat`units.file`unit2-lesson1`", Advanced(12, 16)},
  };
  // The leaves list 40 entries in all, but review.prj repeats three lesson records and one extra.
  // That leaves 15 lesson, 5 extra and 16 advanced records, the 36 expected below.
  std::set<std::string> records;
  for (const auto& leaf : leaves) {
    model_->DecodeWorkList(leaf.path);
    EXPECT_EQ(model_->CurrentWorkList(), leaf.entries) << leaf.path;
    for (const std::string& entry : model_->CurrentWorkList()) {
      const std::optional<std::string> record = model_->GetWorkRecord(entry);
      ASSERT_TRUE(record) << entry;
      EXPECT_FALSE(record->empty()) << entry;
      records.insert(*record);
    }
  }
  EXPECT_EQ(records.size(), 36u);  // every exercise once, each record its own
}

TEST_F(GeneratedLibrary, ALeafWithoutItsListShowsNoRecords) {
  model_->DecodeWorkList("rumen.dat`lessons.txt`1-1`");
  ASSERT_EQ(model_->CurrentWorkList().size(), 5u);
  for (const char* path : {"rumen.dat`missing.txt`", "nosuch.dat`lessons.txt`1-1`", "rumen.dat``", "",
                           "tigao.dat`units.file`unit9-lesson1`", "rumen.dat`lessons.txt`1-9`"}) {
    // Loads a list of five entries before each bad path, so an empty result shows that the bad
    // path cleared it rather than found it empty.
    model_->DecodeWorkList("rumen.dat`lessons.txt`1-2`");
    model_->DecodeWorkList(path);
    EXPECT_TRUE(model_->CurrentWorkList().empty()) << path;
  }
}

TEST_F(GeneratedLibrary, CategoriesAndTheirExercises) {
  std::string outline;
  // Written as root ID and name, then each child as ID=name<parent ID, so a child under the wrong
  // root would show.
  for (const auto& [id, root] : model_->RootCatagories()) {
    outline += id + " " + root->Name + ":";
    for (int i = 0; i < root->CatagoryCount(); ++i)
      outline += " " + root->GetItem(i)->ID + "=" + root->GetItem(i)->Name + "<" + root->GetItem(i)->ParentID;
    outline += "\n";
  }
  EXPECT_EQ(outline,
            "1 按级别: G25=25级<1 G20=20级<1\n"
            "3 吃子方法: E01=征子<3 E02=枷吃<3 E03=扑与倒扑<3\n");
  // The two grades split the library without overlap: 20 exercises in G25 and 16 in G20.
  EXPECT_EQ(model_->ClassifyExercises().Count(), 36u);

  // The first part of a path is the root ID, which picks the exercise field to compare; the second
  // is the value that field must equal.
  const struct {
    const char* path;
    std::size_t count;
    Entries firstKeys;
  } cases[] = {
      {"1`G25`", 20, {"rumen.dat`1-1-01.rec", "rumen.dat`1-1-02.rec"}},
      {"1`G20`", 16, {"tigao.dat`sh01.rec", "tigao.dat`sh02.rec"}},
      {"3`E01`", 5, {"rumen.dat`1-1-01.rec", "rumen.dat`1-1-02.rec"}},
      {"3`E03`", 3, {"rumen.dat`extra01.rec", "tigao.dat`sh01.rec", "tigao.dat`sh02.rec"}},
      {"1`g25`", 0, {}},  // ids compare exactly
      {"2`G25`", 0, {}},  // another field
      {"9`G25`", 0, {}},  // no field
  };
  for (const auto& c : cases) {
    model_->ShowCatagoryExercises(c.path);
    EXPECT_EQ(model_->CurrentExerciseList().Count(), c.count) << c.path;
    const TKeyedList<std::string>& streams = model_->SelectedClassifyStreams();
    // Stops the test on a wrong count, because the slice below needs at least as many keys as
    // firstKeys holds.
    ASSERT_EQ(streams.Count(), c.count) << c.path;
    const Entries keys = Keys(streams);
    EXPECT_EQ(Entries(keys.begin(), keys.begin() + static_cast<long>(c.firstKeys.size())), c.firstKeys) << c.path;
    for (const auto& [key, record] : streams) {
      // A key is the package and the entry joined by a backtick: "rumen.dat`1-1-01.rec" splits at
      // 9 into the two arguments GetRecordBytes takes.
      const std::size_t tick = key.find('`');
      EXPECT_EQ(GeneratedManager().GetRecordBytes(key.substr(0, tick), key.substr(tick + 1)), record) << key;
    }
  }
}

TEST_F(GeneratedLibrary, ARootIdThatIsNoNumberSelectsNothingAndIsLogged) {
  model_->ShowCatagoryExercises("1`G25`");
  ASSERT_EQ(model_->SelectedClassifyStreams().Count(), 20u);
  // Starts after the good call, so the log holds only what the bad root ID writes.
  const testing::LogCapture log;
  model_->ShowCatagoryExercises("grade`G25`");
  EXPECT_TRUE(model_->CurrentExerciseList().Empty());
  EXPECT_TRUE(model_->SelectedClassifyStreams().Empty());
  EXPECT_EQ(log.Lines(),
            Entries{"TChooserModel (Nil): Error in FilterClassifyItems: the root category id 'grade' is not a number"});
}

// A library leaf's value path and the record entries it lists.
struct LeafCase {
  const char* path;
  Entries entries;
};

// Runs the paths in order on one model, so each case also shows that its list replaces the one
// before.
void ExpectWorkLists(TChooserModel& model, std::initializer_list<LeafCase> cases) {
  for (const LeafCase& c : cases) {
    model.DecodeWorkList(c.path);
    EXPECT_EQ(model.CurrentWorkList(), c.entries) << c.path;
  }
}

// Small libraries written for one grammar case each.
class SmallLibrary : public ManagerTest {
 protected:
  // A model over a library whose nested package "p.dat" holds these files.
  TChooserModel& Model(const std::vector<TSingleRecord>& nested, const std::vector<TSingleRecord>& classify = {}) {
    // The nested files are encoded as a package of their own and stored as the single homework
    // entry "p.dat", which is why the paths in these tests begin with that name.
    TLocalExerciseManager& manager = FolderManager({{"p.dat", EncodePackage(nested, 1, {})}}, classify);
    model_ = std::make_unique<TChooserModel>(manager);
    return *model_;
  }
  std::unique_ptr<TChooserModel> model_;
};

TEST_F(SmallLibrary, TxtListsWithARangeSkipLinesWithoutNumbers) {
  const testing::LogCapture log;
  // Traced for "2-5": only the second number counts, so "1-5-a.rec" stays and "3-4-x.rec" is
  // dropped without a log line. Blanks around the numbers are allowed, but the line is kept as
  // written. Three lines kept, one dropped and three logged make up the seven.
  TChooserModel& model = Model({{"l.txt", "1-5-a.rec\r\n2-5\r\n3-4-x.rec\r\nx-5-bad\r\n5\r\n\r\n 1 - 5 -b.rec\r\n"}});
  model.DecodeWorkList("p.dat`l.txt`2-5`");
  EXPECT_EQ(model.CurrentWorkList(), (Entries{"1-5-a.rec", "2-5", " 1 - 5 -b.rec"}));
  EXPECT_EQ(log.Lines().size(), 3u);  // "x-5-bad", "5" and the blank line

  model.DecodeWorkList("p.dat`l.txt``");  // no range: every line as it stands
  EXPECT_EQ(model.CurrentWorkList().size(), 7u);
  // A range that is not two numbers gives an empty list; it does not fall back to the unfiltered
  // one.
  for (const char* range : {"x-5", "2", "2-", "-5x"}) {
    model.DecodeWorkList(std::string("p.dat`l.txt`") + range + "`");
    EXPECT_TRUE(model.CurrentWorkList().empty()) << range;
  }
  EXPECT_NE(log.Text().find("Error in DecodeWorkList: the range 'x-5' is not two numbers"), std::string::npos);
}

TEST_F(SmallLibrary, TheListKindComesFromTheName) {
  TChooserModel& model = Model({{".txt", "a\r\n"},
                                {"x.TXT", "a\r\n"},
                                {"list.doc", "a`b`c\r\n"},
                                {"a.txt.prj", "a`b`c\r\n"},
                                {"a.prj", "1`t`c.rec\r\n1`t\r\na`b`c`d\r\n \" q `r` s t \r\n"},
                                {"c", "record c"}});
  // "a.txt.prj" comes back as a whole line, so ".txt" inside a name wins over ".prj" at its end.
  // For "a.prj" the entry is the third field, trimmed: a line with two fields gives an empty
  // entry, a fourth field is ignored, and a lone quote does not hide the backticks after it.
  ExpectWorkLists(model, {
                             {"p.dat`.txt`", {}},      // ".txt" must follow at least one character
                             {"p.dat`x.TXT`", {}},     // the kinds are told apart by case
                             {"p.dat`list.doc`", {}},  // no kind
                             {"p.dat`a.txt.prj`", {"a`b`c"}},
                             {"p.dat`a.prj`", {"c.rec", "", "c", "s t"}},
                         });
  model.DecodeWorkList("p.dat`a.prj`");
  // The package stores this record as "c", so the listed name is looked up without its extension.
  EXPECT_EQ(model.GetWorkRecord("c.rec"), "record c");
  EXPECT_FALSE(model.GetWorkRecord(""));
}

TEST_F(SmallLibrary, FileListsNameTheirSecondListByFolderAndFile) {
  // The text of "u.file" plays no part in the result. The two parts of the range are joined by a
  // backslash to name the real list, so both unit3`lesson1 and unit3-lesson1 lead to
  // "unit3\lesson1", whose lines give their third field as the entry.
  TChooserModel& model = Model({{"u.file", "not read\r\n"},
                                {"unit3\\lesson1", "1`a`r1.rec\r\n2`b`r2.rec\r\n"},
                                {"-x\\y", "1`a`r3.rec\r\n"}});
  ExpectWorkLists(model, {
                             {"p.dat`u.file`unit3`lesson1`", {"r1.rec", "r2.rec"}},
                             {"p.dat`u.file`unit3-lesson1`", {"r1.rec", "r2.rec"}},
                             {"p.dat`u.file`unit3-lesson1`ignored`", {"r1.rec", "r2.rec"}},
                             {"p.dat`u.file`-x`y`", {"r3.rec"}},  // a "-" at the start does not split the range
                             {"p.dat`u.file`unit3`lesson2`", {}},
                             {"p.dat`u.file`unit3`", {}},
                         });
}

TEST_F(SmallLibrary, DamagedListsGiveNoRecordsAndNoCrash) {
  const testing::LogCapture log;
  // The lengths are given because the bytes include zeros, at which a plain literal would be cut
  // short.
  TChooserModel& model = Model({{"bin.txt", std::string("\x00\xFF\xFE\x80-\x01\r", 7)},
                                {"odd.prj", std::string("\xFF\xFE\x00\xD8", 4)}});
  model.DecodeWorkList("p.dat`bin.txt`1-1`");
  EXPECT_TRUE(model.CurrentWorkList().empty());
  model.DecodeWorkList("p.dat`odd.prj`");
  // The text counts as one line without a third field, so it lists one empty entry, for which no
  // record is found.
  EXPECT_EQ(model.CurrentWorkList(), Entries{""});
  EXPECT_FALSE(model.GetWorkRecord(""));
}

TEST_F(SmallLibrary, CategoryLinesGroupUnderTheirRoot) {
  // The second field is the child's ID, the third the root's ID, the fourth the child's name and
  // the fifth the root's name. The fourth line replaces the name of child 11 in place, but
  // "Renamed" is not taken up: the root keeps the name it got first.
  TChooserModel& model = Model({}, {{"alltype.txt", "x`11`1`Grade one`By grade\r\n"
                                                    "x` 12 ` 1 ` Grade two `By grade\r\n"
                                                    "x`31`3`Ladder`Capturing\r\n"
                                                    "x`11`1`Grade one again`Renamed\r\n"
                                                    "x`only`9\r\n"}});
  std::string outline;
  for (const auto& [id, root] : model.RootCatagories()) {
    outline += id + " " + root->Name + ":";
    for (int i = 0; i < root->CatagoryCount(); ++i) outline += " " + root->GetItem(i)->ID + "=" + root->GetItem(i)->Name;
    outline += "\n";
  }
  EXPECT_EQ(outline,
            "1 By grade: 11=Grade one again 12=Grade two\n"  // fields trimmed, the later child kept
            "3 Capturing: 31=Ladder\n"
            "9 : only=\n");  // missing fields are empty
}

TEST_F(SmallLibrary, ClassifiedExercisesKeepBlankLinesAndEqualIds) {
  // The literal is split after \xBF because a following "E" would be read as one more hex digit of
  // the escape.
  TChooserModel& model = Model({}, {{"AllTimu.txt", "\xEF\xBB\xBF" "E1`c`a.rec`p.dat`G\r\n\r\nE1`c`b.rec`p.dat`G\r\n"}});
  EXPECT_EQ(Keys(model.ClassifyExercises()), (Entries{"E1", "", "E1"}));
  // Read by position, since the key "E1" is there twice and would not tell the two apart.
  EXPECT_EQ(model.ClassifyExercises().Value(2)->FileName, "b.rec");
}

TEST_F(SmallLibrary, ARecordMetTwiceIsListedOnceAndMovesToTheFront) {
  TChooserModel& model = Model({{"a", "A"}, {"b", "B"}, {"c", "C"}},
                               {{"AllTimu.txt", "1`c`a.rec`p.dat`G\r\n"
                                                "2`c`b.rec`p.dat`G\r\n"
                                                "3`c`missing.rec`p.dat`G\r\n"
                                                "4`c`c.rec`p.dat`G\r\n"
                                                "5`c`B.REC`P.DAT`G\r\n"
                                                "6`c`a.rec`nosuch.dat`G\r\n"}});
  model.ShowCatagoryExercises("1`G`");
  EXPECT_EQ(model.CurrentExerciseList().Count(), 6u);
  const TKeyedList<std::string>& streams = model.SelectedClassifyStreams();
  EXPECT_EQ(Keys(streams), (Entries{"p.dat`b.rec", "p.dat`a.rec", "p.dat`c.rec"}));
  EXPECT_EQ(streams.Value(0), "B");
  EXPECT_EQ(streams.Value(1), "A");
}

// Each record met again moves to the front, changing places with the record there, however often
// records come back: the record it displaced is found at its new place when it comes back in turn.
// Each case is a category of its own, clicked one after another.
TEST_F(SmallLibrary, RecordsMetAgainMoveToTheFrontEachTime) {
  // Traced for the last case: a b c d are listed, D changes places with a to give d b c a, C with
  // d to give c b d a, and a with c to give a b d c.
  const struct {
    const char* met;  // the records of the category's lines, in order
    Entries listed;
  } cases[] = {
      {"a b c C A", {"p.dat`a.rec", "p.dat`b.rec", "p.dat`c.rec"}},
      {"a b c C A B", {"p.dat`b.rec", "p.dat`a.rec", "p.dat`c.rec"}},
      {"a b c d D C a", {"p.dat`a.rec", "p.dat`b.rec", "p.dat`d.rec", "p.dat`c.rec"}},
  };
  std::string list;
  int id = 0;
  // Case i becomes grade "G" plus i, so its path selects just its own lines; the first line is
  // "1`c`a.rec`p.dat`G0". Exercise IDs run on across the cases.
  for (std::size_t i = 0; i < std::size(cases); ++i)
    for (const char name : std::string_view(cases[i].met))
      if (name != ' ') list += std::to_string(++id) + "`c`" + name + ".rec`p.dat`G" + std::to_string(i) + "\r\n";
  // One model serves all cases, so records listed for one category must not linger in the next.
  TChooserModel& model = Model({{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}}, {{"AllTimu.txt", list}});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].met);
    model.ShowCatagoryExercises("1`G" + std::to_string(i) + "`");
    EXPECT_EQ(Keys(model.SelectedClassifyStreams()), cases[i].listed);
  }
}

// A category of many exercises from one package, their names alike for hundreds of characters,
// is read in time linear in it: each record found without walking the package's file list and
// each key told apart without walking the records listed before it.
TEST_F(SmallLibrary, ALargeCategoryIsReadQuickly) {
  constexpr int kExercises = 20'000;
  const std::string common(300, 'r');
  // Adding 100'000 keeps the numbers at six digits, so the names have equal length and differ only
  // after the 300 shared characters.
  const auto name = [&](int i) { return common + std::to_string(100'000 + i); };
  std::vector<TSingleRecord> records;
  std::string list;
  for (int i = 0; i < kExercises; ++i) {
    records.push_back({name(i), "record " + std::to_string(i)});
    list += std::to_string(i) + "`c`" + name(i) + ".rec`p.dat`G\r\n";
  }
  // Exercise 7 comes back in capitals, so it changes places with record 0: 7 moves to the front, 0
  // to position 7, and the count stays at 20'000 for 20'001 lines.
  list += "again`c`" + name(7) + ".REC`P.DAT`G\r\n";
  TChooserModel& model = Model(records, {{"AllTimu.txt", list}});
  model.ShowCatagoryExercises("1`G`");
  const TKeyedList<std::string>& streams = model.SelectedClassifyStreams();
  ASSERT_EQ(streams.Count(), static_cast<std::size_t>(kExercises));
  EXPECT_EQ(streams.Key(0), "p.dat`" + name(7) + ".rec");
  EXPECT_EQ(streams.Value(0), "record 7");
  EXPECT_EQ(streams.Key(7), "p.dat`" + name(0) + ".rec");
  EXPECT_EQ(streams.Value(kExercises - 1), "record " + std::to_string(kExercises - 1));
}

TEST_F(SmallLibrary, MissingClassificationEntriesGiveNoCategories) {
  // The classification package can be opened but holds neither list; both collections are then
  // empty, and building the model does not fail.
  TChooserModel& model = Model({}, {{"other.txt", "x"}});
  EXPECT_TRUE(model.RootCatagories().Empty());
  EXPECT_TRUE(model.ClassifyExercises().Empty());
}

TEST_F(SmallLibrary, LibraryTreeReadInTheAnsiCodePage) {
  const std::string tree = AnsiCodec::System().Encode(R"({"children":[{"name":"教材","value":"p.dat","children":[]}]})");
  // Uses FolderManager directly because total.txt is an entry of the homework package itself,
  // while Model would put it inside "p.dat". The "p.dat" the tree names does not exist, and
  // reading the tree does not need it.
  model_ = std::make_unique<TChooserModel>(FolderManager({{"total.txt", tree}}, {}));
  const TLibraryTree read = model_->BuildLibraryTree();
  ASSERT_EQ(read.nodes.size(), 1u);
  EXPECT_EQ(read.nodes[0].name, "教材");
}

TEST_F(SmallLibrary, AnEmptyLibraryTreeAsksForTheMessage) {
  // A lone line break counts as empty text, which the tree reports through emptyText.
  model_ = std::make_unique<TChooserModel>(FolderManager({{"total.txt", "\r\n"}}, {}));
  EXPECT_TRUE(model_->BuildLibraryTree().emptyText);
}

TEST_F(GeneratedLibrary, EveryChosenRecordLoadsAsAGameRecord) {
  for (const char* path : {"1`G25`", "1`G20`"}) {
    model_->ShowCatagoryExercises(path);
    // Without this, an empty selection would skip the loop and pass. The two grades together cover
    // all 36 exercises.
    ASSERT_GT(model_->SelectedClassifyStreams().Count(), 0u) << path;
    for (const auto& [key, bytes] : model_->SelectedClassifyStreams()) {
      TAliasQipu record;
      ASSERT_NO_THROW(record.LoadFromStream(bytes)) << key;
      EXPECT_EQ(record.BoardSize, 19) << key;
      const std::string moves = record.SaveToString_EX();
      EXPECT_EQ(std::count(moves.begin(), moves.end(), ';'), 5) << key << ": " << moves;
    }
  }
}

}  // namespace
}  // namespace qz
