#include "editor/objects/handout_budget.h"

#include <limits>

namespace qz::editor {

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
  }
  return {};
}

HandoutBudget::Share& HandoutBudget::Share::operator=(Share&& other) noexcept {
  if (this != &other) {
    GiveBack();
    budget_ = std::move(other.budget_);
    kind_ = other.kind_;
    amount_ = other.amount_;
    other.amount_ = 0;
  }
  return *this;
}

void HandoutBudget::Share::GiveBack() {
  if (budget_ != nullptr) budget_->used_[static_cast<int>(kind_)] -= amount_;
  budget_.reset();
  amount_ = 0;
}

namespace {

HandoutLimit LimitOf(HandoutBudget::Kind kind) {
  switch (kind) {
    case HandoutBudget::Kind::Pixels:
      return HandoutLimit::Pixels;
    case HandoutBudget::Kind::Segments:
      return HandoutLimit::Segments;
    case HandoutBudget::Kind::Drawing:
      break;
  }
  return HandoutLimit::Drawing;
}

}  // namespace

std::uint64_t HandoutBudget::Limit(Kind kind) const {
  switch (kind) {
    case Kind::Pixels:
      return limits.pixels;
    case Kind::Segments:
      return limits.segments;
    case Kind::Drawing:
      break;
  }
  return limits.drawing;
}

std::uint64_t HandoutBudget::Left(const std::shared_ptr<HandoutBudget>& budget, Kind kind) {
  if (budget == nullptr) return std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t used = budget->used_[static_cast<int>(kind)], limit = budget->Limit(kind);
  return used < limit ? limit - used : 0;
}

void HandoutBudget::Check(const std::shared_ptr<HandoutBudget>& budget, Kind kind, std::uint64_t amount) {
  if (amount <= Left(budget, kind)) return;
  throw BudgetError(LimitMessage(LimitOf(kind), budget->Limit(kind)));
}

HandoutBudget::Share HandoutBudget::Take(const std::shared_ptr<HandoutBudget>& budget, Kind kind,
                                         std::uint64_t amount) {
  Check(budget, kind, amount);
  Share share;
  if (budget == nullptr) return share;
  budget->used_[static_cast<int>(kind)] += amount;
  share.budget_ = budget;
  share.kind_ = kind;
  share.amount_ = amount;
  return share;
}

}  // namespace qz::editor
