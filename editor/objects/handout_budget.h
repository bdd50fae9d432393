#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/core/editor_error.h"

namespace qz::editor {

// The most one handout may hold; each limit is far above what any lesson needs (a lesson has tens
// of pages with a few objects each). A handout whose "main.json" is larger or names more pages or
// objects is refused at open; pixels and segments are counted over every object of the document.
struct HandoutLimits {
  std::uint64_t mainJsonBytes = 32u << 20;
  std::uint64_t pages = 1000;
  std::uint64_t objects = 10000;  // page objects, over all pages
  // Pixels of the pictures the objects, page backgrounds and texts keep decoded (a GIF's every frame
  // and the frame shown): about 400 MB of 32-bit pixels, fifty pictures of a full-HD screen.
  std::uint64_t pixels = 100'000'000;
  // Moves, lines, curves and closes of the shapes (an arc is one curve per quarter turn).
  std::uint64_t segments = 100'000;
  // Pixels of outline the shapes are drawn with at their design sizes (see ShapeDrawingCost): what
  // drawing them costs, which grows with their segments' lengths and stroke widths, not their count.
  std::uint64_t drawing = 500'000;
  // What Qt's HTML reader and layout spend on the texts together, counted as the HTML gate counts
  // one text (which it holds to a budget of its own too): bytes, elements, list items and table
  // cells, and the font families Qt looks up, each once however many texts name it. A lesson of a
  // thousand pages with three texts each as the editor writes them (about a kilobyte a text) uses
  // a third of the bytes; a thousand pages of texts at the gate's limits open in under four seconds.
  std::uint64_t textBytes = 8u << 20;
  std::uint64_t textElements = 150'000;
  std::uint64_t textListItems = 20'000;
  std::uint64_t textCells = 50'000;
  std::uint64_t textFonts = 256;
};

enum class HandoutLimit {
  MainJsonBytes, Pages, Objects, Pixels, Segments, Drawing,
  TextBytes, TextElements, TextListItems, TextCells, TextFonts
};

// The message telling the user that a handout goes beyond a limit, naming it and its value.
[[nodiscard]] std::string LimitMessage(HandoutLimit limit, std::uint64_t value);

// A picture or shape that does not fit in what is left of its document's budget; what() is the
// message naming the limit.
class BudgetError : public EditorError {
 public:
  using EditorError::EditorError;
};

// What the objects of one document keep decoded at once, against its limits: an object takes a
// share before it keeps what it decoded and gives the share back when it is destroyed or takes
// another, so undo, paste and pages built late stay within the limits as a whole open does.
class HandoutBudget {
 public:
  enum class Kind { Pixels, Segments, Drawing, TextBytes, TextElements, TextListItems, TextCells, TextFonts };

  // A part of a budget; given back when destroyed or assigned over. A default share holds nothing.
  class Share {
   public:
    Share() = default;
    Share(Share&& other) noexcept { *this = std::move(other); }
    Share& operator=(Share&& other) noexcept;
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;
    ~Share() { GiveBack(); }

   private:
    friend class HandoutBudget;
    void GiveBack();
    std::shared_ptr<HandoutBudget> budget_;
    Kind kind_ = Kind::Pixels;
    std::uint64_t amount_ = 0;
    std::vector<std::string> names_;  // held by name (see TakeNames)
  };

  HandoutLimits limits;

  // BudgetError when amount is more than what is left of the kind; nothing without a budget.
  static void Check(const std::shared_ptr<HandoutBudget>& budget, Kind kind, std::uint64_t amount);
  // Takes amount: a share holding it (an empty one without a budget); BudgetError when it is more
  // than what is left.
  [[nodiscard]] static Share Take(const std::shared_ptr<HandoutBudget>& budget, Kind kind, std::uint64_t amount);
  // Takes amount, or what is left when that is less: for what was made to fit what was left.
  [[nodiscard]] static Share TakeAtMost(const std::shared_ptr<HandoutBudget>& budget, Kind kind, std::uint64_t amount);
  // Takes names (font families), each counted once however many shares hold it: only the names
  // no share holds yet count, at most what is left (the others are not taken).
  [[nodiscard]] static Share TakeNames(const std::shared_ptr<HandoutBudget>& budget, Kind kind,
                                       const std::set<std::string>& names);
  // What is left of a kind (everything without a budget).
  [[nodiscard]] static std::uint64_t Left(const std::shared_ptr<HandoutBudget>& budget, Kind kind);
  // The names the shares of a kind hold.
  [[nodiscard]] static std::set<std::string> Names(const std::shared_ptr<HandoutBudget>& budget, Kind kind);
  // How often a name came or went among those of a kind: while it stays the same, so do Names.
  [[nodiscard]] static std::uint64_t NameChanges(const std::shared_ptr<HandoutBudget>& budget, Kind kind);
  // The message naming the limit of a kind.
  [[nodiscard]] std::string Message(Kind kind) const;

 private:
  static constexpr int kKinds = 8;
  [[nodiscard]] std::uint64_t Limit(Kind kind) const;
  std::uint64_t used_[kKinds] = {};
  std::map<std::string, std::uint64_t> holders_[kKinds];  // shares holding each name
  std::uint64_t nameChanges_[kKinds] = {};
};

}  // namespace qz::editor
