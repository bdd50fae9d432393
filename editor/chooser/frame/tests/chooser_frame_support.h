#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/chooser/frame/qp_choose_frame.h"
#include "editor/chooser/local_exercise.h"
#include "editor/chooser/self_list_view.h"
#include "editor/core/editor_context.h"
#include "tools/exercise_library/exercise_library.h"
#include "tools/exercise_library/record_bytes.h"

// What the chooser frame's tests share: the generated exercise library as the editor's library
// paths, and clicks on the rows of a tree as a teacher makes them.
namespace qz::testing {

inline std::filesystem::path GeneratedLibrary() { return std::filesystem::path(QZ_EXERCISE_LIBRARY_DIR) / "hwsy"; }

// The record bytes of the generated exercise stored under that entry.
inline std::string ExerciseBytes(const std::string& entry) {
  for (const fixtures::FixtureExercise& exercise : fixtures::LibraryExercises())
    if (exercise.entry == entry) return fixtures::ExerciseRecordBytes(exercise);
  ADD_FAILURE() << "no exercise " << entry;
  return {};
}

// Points the editor's library paths at two package files while it lives.
class LibraryPaths {
 public:
  explicit LibraryPaths(const std::filesystem::path& homework = GeneratedLibrary() / fixtures::kHomeworkPackageName,
                        const std::filesystem::path& classify = GeneratedLibrary() / fixtures::kClassifyPackageName) {
    auto& context = editor::EditorContext::Instance();
    saved_[0] = context.HomeworkDatPath;
    saved_[1] = context.ClassifyDatPath;
    context.HomeworkDatPath = homework.string();
    context.ClassifyDatPath = classify.string();
    TLocalExerciseManager::ReleaseInstance();  // a manager of another test's paths goes
  }
  ~LibraryPaths() {
    auto& context = editor::EditorContext::Instance();
    context.HomeworkDatPath = saved_[0];
    context.ClassifyDatPath = saved_[1];
  }
  LibraryPaths(const LibraryPaths&) = delete;
  LibraryPaths& operator=(const LibraryPaths&) = delete;

 private:
  std::string saved_[2];
};

// The rows a view shows, top to bottom (expanded rows with their children).
inline std::vector<TSelfListItem_qipu*> ShownRows(const TSelfListView_qipu& view) {
  std::vector<TSelfListItem_qipu*> rows;
  const auto add = [&rows](auto& self, TSelfListItem_qipu* row) -> void {
    rows.push_back(row);
    if (row->Collapse())
      for (int k = 0; k < row->ChildrenCount(); ++k) self(self, row->Child(k));
  };
  for (TSelfListItem_qipu* row : view.Items())
    if (!row->parent()) add(add, row);
  return rows;
}

inline std::vector<std::string> ShownTexts(const TSelfListView_qipu& view) {
  std::vector<std::string> texts;
  for (const TSelfListItem_qipu* row : ShownRows(view)) texts.push_back(row->text);
  return texts;
}

// Clicks the middle of the shown row with that text; fails the test when no row shows it.
inline void ClickRow(TSelfListView_qipu& view, const std::string& text) {
  float top = 0;
  for (const TSelfListItem_qipu* row : ShownRows(view)) {
    if (row->text == text) {
      QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(view.width() / 2, static_cast<int>(top + row->Height() / 2)));
      return;
    }
    top += row->Height();
  }
  ADD_FAILURE() << "no row shows " << text;
}

}  // namespace qz::testing
