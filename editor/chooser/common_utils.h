#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/chooser/keyed_list.h"
#include "record/tree/board_common.h"  // CutToken, the token splitter the chooser uses

namespace qz {

// The text before the first "." (the whole text when it has none): a record entry's name in
// its package.
[[nodiscard]] std::string StripExtension(std::string_view text);

// Frees every value attached to the list's lines and empties it; with freeList the list itself
// is freed as well. Nothing happens for an absent list.
template <typename T>
void FreeListItems(std::unique_ptr<TKeyedList<T>>& list, bool freeList) {
  if (!list) return;
  list->Clear();
  if (freeList) list.reset();
}

// True when the first non-empty match of the PCRE pattern in text has a group (the whole match
// included) whose text is the whole of text. False for an invalid pattern. With "[0-9]*" it is
// true exactly for one or more decimal digits.
[[nodiscard]] bool RegexFullMatch(std::string_view text, std::string_view pattern);

// Shows an information box with an OK button; the answer is not used.
void ShowInfoBox(const std::string& text, const std::string& caption);

// What shows the information boxes: LumoraTool installs its dialog service at start-up; without
// one the box is written to standard error as "[caption] text". An empty function restores that.
using TInfoBoxPresenter = std::function<void(const std::string& text, const std::string& caption)>;
void SetInfoBoxPresenter(TInfoBoxPresenter presenter);

// Asks a question with OK and Cancel buttons, Cancel the default; true for OK.
[[nodiscard]] bool ShowQuestionBox(const std::string& text, const std::string& caption);

// What asks the questions: LumoraTool installs its dialog service at start-up; without one the
// question is written to standard error and answered Cancel. An empty function restores that.
using TQuestionBoxPresenter = std::function<bool(const std::string& text, const std::string& caption)>;
void SetQuestionBoxPresenter(TQuestionBoxPresenter presenter);

// Reads a decimal integer with an optional sign and nothing else (no blanks, no hex prefix);
// false, with value unchanged, for any other text or one out of int's range.
[[nodiscard]] bool TryStrToInt(std::string_view text, int& value);

// The lines of a text entry: decoded by its byte-order mark, else in the system's ANSI code
// page; split at CR LF, LF or CR; a line break at the end adds no empty line.
[[nodiscard]] std::vector<std::string> LoadTextLines(std::string_view bytes);

}  // namespace qz
