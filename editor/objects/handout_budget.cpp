/*
 * Keeps count of what a handout uses of each limited kind and refuses or trims what goes beyond.
 * Take and TakeAtMost count amounts, TakeNames counts distinct names; each returns a Share that
 * holds the budget and undoes its own part in GiveBack. A null budget means no limit, and its
 * shares are empty.
 */
#include "editor/objects/handout_budget.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace qz::editor {

// The value shown is the limit, not the amount that was asked for.
std::string LimitMessage(HandoutLimit limit, std::uint64_t value) {
  const std::string number = std::to_string(value);
  switch (limit) {
    case HandoutLimit::MainJsonBytes:
      return "讲义的main.json超过上限（" + number + "字节）！";
    case HandoutLimit::Pages:
      return "讲义的页数超过上限（" + number + "页）！";
    case HandoutLimit::Objects:
      return "讲义的对象数超过上限（" + number + "个）！";
    case HandoutLimit::Pixels:
      return "讲义中图片的像素总数超过上限（" + number + "像素），超出的图片不显示！";
    case HandoutLimit::Segments:
      return "讲义中图形的线段总数超过上限（" + number + "段），超出的图形不显示！";
    case HandoutLimit::Drawing:
      return "讲义中图形的线条总长超过上限（" + number + "像素），超出的图形不显示！";
    case HandoutLimit::TextBytes:
      return "讲义中文字的总字节数超过上限（" + number + "字节），超出的文字不显示！";
    case HandoutLimit::TextElements:
      return "讲义中文字的元素总数超过上限（" + number + "个），超出的格式不显示！";
    case HandoutLimit::TextListItems:
      return "讲义中文字的列表项总数超过上限（" + number + "项），超出的列表格式不显示！";
    case HandoutLimit::TextCells:
      return "讲义中文字的表格单元格总数超过上限（" + number + "个），超出的表格格式不显示！";
    case HandoutLimit::TextFonts:
      return "讲义中文字使用的字体总数超过上限（" + number + "种），超出的字体不显示！";
  }
  return {};
}

// The old share is given back before the other's is taken over: a share of 5 assigned from one of
// 3 lowers the count by 5, and the 3 stay counted. Without the self check, a share assigned to
// itself would give its part back.
HandoutBudget::Share& HandoutBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    GiveBack();
    budget_ = std::move(other.budget_);
    kind_ = other.kind_;
    amount_ = other.amount_;
    other.amount_ = 0;
    names_ = std::move(other.names_);
    other.names_.clear();
  }
  return *this;
}

void HandoutBudget::Share::GiveBack() {
  // A share that is empty, moved from or already given back has no budget, so nothing is
  // subtracted twice.
  if (budget_ != nullptr) {
    const int kind = static_cast<int>(kind_);
    // Take fills the amount and TakeNames the names, so one of the two steps here has nothing to
    // do.
    budget_->used_[kind] -= amount_;
    auto& holders = budget_->holders_[kind];
    for (const std::string& name : names_) {
      // A name counts while some share holds it.
      if (const auto held = holders.find(name); held != holders.end() && --held->second == 0) {
        holders.erase(held);
        --budget_->used_[kind];
        ++budget_->nameChanges_[kind];
      }
    }
  }
  // Comes after the loop because this share may be the budget's last owner, and holders refers
  // into the budget.
  budget_.reset();
  amount_ = 0;
  names_.clear();
}

namespace {

// Each kind's limit and where HandoutLimits holds its value, in the order of the kinds.
struct KindLimit {
  HandoutLimit limit;
  // A pointer to member, so the value is read from the budget's own limits at each call.
  std::uint64_t HandoutLimits::*value;
};
constexpr KindLimit kKindLimits[] = {
    {HandoutLimit::Pixels, &HandoutLimits::pixels},
    {HandoutLimit::Segments, &HandoutLimits::segments},
    {HandoutLimit::Drawing, &HandoutLimits::drawing},
    {HandoutLimit::TextBytes, &HandoutLimits::textBytes},
    {HandoutLimit::TextElements, &HandoutLimits::textElements},
    {HandoutLimit::TextListItems, &HandoutLimits::textListItems},
    {HandoutLimit::TextCells, &HandoutLimits::textCells},
    {HandoutLimit::TextFonts, &HandoutLimits::textFonts},
};
// The table is indexed by kind, so a new kind needs its row at the same position; this checks the
// number of rows, not their order.
static_assert(std::size(kKindLimits) == static_cast<std::size_t>(HandoutBudget::Kind::TextFonts) + 1);

const KindLimit& LimitOf(HandoutBudget::Kind kind) { return kKindLimits[static_cast<int>(kind)]; }

}  // namespace

std::uint64_t HandoutBudget::Limit(Kind kind) const { return limits.*LimitOf(kind).value; }

std::string HandoutBudget::Message(Kind kind) const { return LimitMessage(LimitOf(kind).limit, Limit(kind)); }

std::uint64_t HandoutBudget::Left(const std::shared_ptr<HandoutBudget>& budget, Kind kind) {
  if (budget == nullptr) return std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t used = budget->used_[static_cast<int>(kind)], limit = budget->Limit(kind);
  // Unsigned subtraction would wrap: 12 used of 10 must give 0, not a huge number.
  return used < limit ? limit - used : 0;
}

void HandoutBudget::Check(const std::shared_ptr<HandoutBudget>& budget, Kind kind, std::uint64_t amount) {
  // Comparing with what is left avoids the sum of used and amount, which could overflow.
  if (amount <= Left(budget, kind)) return;
  throw BudgetError(budget->Message(kind));
}

HandoutBudget::Share HandoutBudget::Take(const std::shared_ptr<HandoutBudget>& budget, Kind kind,
                                         std::uint64_t amount) {
  // Throws before anything is counted, so a refused request leaves the budget as it was.
  Check(budget, kind, amount);
  Share share;
  if (budget == nullptr) return share;
  budget->used_[static_cast<int>(kind)] += amount;
  share.budget_ = budget;
  share.kind_ = kind;
  share.amount_ = amount;
  return share;
}

HandoutBudget::Share HandoutBudget::TakeAtMost(const std::shared_ptr<HandoutBudget>& budget, Kind kind,
                                               std::uint64_t amount) {
  // The amount is cut to what is left, so Check passes: 50 asked with 30 left takes 30, and with
  // nothing left the share holds 0.
  return Take(budget, kind, std::min(amount, Left(budget, kind)));
}

HandoutBudget::Share HandoutBudget::TakeNames(const std::shared_ptr<HandoutBudget>& budget, Kind kind,
                                              const std::set<std::string>& names) {
  Share share;
  if (budget == nullptr) return share;
  const int index = static_cast<int>(kind);
  auto& holders = budget->holders_[index];
  share.budget_ = budget;
  share.kind_ = kind;
  for (const std::string& name : names) {
    const auto held = holders.find(name);
    // A name already held costs nothing more. With a limit of 2 and A and B held, asking for A and
    // C adds a holder to A and skips C without an exception.
    if (held != holders.end()) {
      ++held->second;
    } else if (Left(budget, kind) > 0) {
      holders.emplace(name, 1);
      ++budget->used_[index];
      ++budget->nameChanges_[index];
    } else {
      continue;
    }
    // Just the names granted are recorded, so GiveBack lowers no count that this share did not
    // raise.
    share.names_.push_back(name);
  }
  return share;
}

std::set<std::string> HandoutBudget::Names(const std::shared_ptr<HandoutBudget>& budget, Kind kind) {
  std::set<std::string> names;
  if (budget == nullptr) return names;
  for (const auto& [name, holders] : budget->holders_[static_cast<int>(kind)]) names.insert(name);
  return names;
}

std::uint64_t HandoutBudget::NameChanges(const std::shared_ptr<HandoutBudget>& budget, Kind kind) {
  // The number grows when a name enters or leaves the held set, so an unchanged number means that
  // Names gives the same set.
  return budget != nullptr ? budget->nameChanges_[static_cast<int>(kind)] : 0;
}

}  // namespace qz::editor
