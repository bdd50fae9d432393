/*
 * Holds homework texts and items and copies them between objects. Index access to questions and
 * answers is bounds-checked and never throws for a bad index, whereas copying into an unrelated
 * class does throw. A history series owns its items, and both adding and looking up go through the
 * same keyed list.
 */
#include "editor/chooser/homework_types.h"

#include <algorithm>
#include <typeinfo>

#include "editor/chooser/chooser_error.h"

namespace qz {
namespace {

bool InRange(int index, int count) { return index >= 0 && index < count; }

// The destination as the class T, or the conversion error for an unrelated class.
template <typename T>
T& Destination(const THomeworkItem& source, THomeworkItem& Dest) {
  // The cast also accepts classes derived from T, so a THistoryWorkSeries can receive a
  // TWorkSeries.
  if (auto* dest = dynamic_cast<T*>(&Dest)) return *dest;
  throw ChooserError(std::string("Cannot assign a ") + typeid(source).name() + " to a " + typeid(Dest).name());
}

}  // namespace

// A negative count becomes 0: -3 gives two empty arrays, where a direct cast to size_t would ask
// for a huge one. The clamp is repeated because FWorkCount is declared last and so is not yet set
// when the arrays are built.
TPlatHomework::TPlatHomework(int workCount)
    : FQuestionArray(static_cast<std::size_t>(std::max(workCount, 0))),
      FAnswerArray(static_cast<std::size_t>(std::max(workCount, 0))),
      FWorkCount(std::max(workCount, 0)) {}

std::string TPlatHomework::Question(int index) const {
  return InRange(index, FWorkCount) ? FQuestionArray[static_cast<std::size_t>(index)] : std::string();
}

std::string TPlatHomework::Answer(int index) const {
  return InRange(index, FWorkCount) ? FAnswerArray[static_cast<std::size_t>(index)] : std::string();
}

void TPlatHomework::SetQuestion(int index, std::string value) {
  if (InRange(index, FWorkCount)) FQuestionArray[static_cast<std::size_t>(index)] = std::move(value);
}

void TPlatHomework::SetAnswer(int index, std::string value) {
  if (InRange(index, FWorkCount)) FAnswerArray[static_cast<std::size_t>(index)] = std::move(value);
}

void TWorkSeries::AssignTo(THomeworkItem& Dest) const {
  // Only TWorkSeries' own fields: a derived destination keeps its homework items.
  Destination<TWorkSeries>(*this, Dest) = static_cast<const TWorkSeries&>(*this);
}

void TSingleHomeWork::AssignTo(THomeworkItem& Dest) const {
  auto& dest = Destination<TSingleHomeWork>(*this, Dest);
  // The whole-object assignment below would overwrite the destination's bytes, so they are moved
  // out first and put back afterwards.
  std::string keptStream = std::move(dest.DataStream);
  dest = *this;
  dest.DataStream = std::move(keptStream);
}

// Precondition: homework is not null, as its WorkID is read at once.
void THistoryWorkSeries::AddHomework(std::unique_ptr<TSingleHomeWork> homework) {
  // A copy, because homework is moved away before the key is finished with. When "a1" replaces
  // "A1", the list keeps the key "A1".
  const std::string id = homework->WorkID;
  if (std::unique_ptr<TSingleHomeWork>* listed = FHomeworkManager.Find(id))
    *listed = std::move(homework);
  else
    FHomeworkManager.Add(id, std::move(homework));
  FHomeworkCount = static_cast<int>(FHomeworkManager.Count());
}

// The series keeps ownership; the pointer dies when AddHomework replaces that item or the series
// is destroyed.
TSingleHomeWork* THistoryWorkSeries::GetHomework(const std::string& id) const {
  const std::unique_ptr<TSingleHomeWork>* listed = FHomeworkManager.Find(id);
  return listed ? listed->get() : nullptr;
}

}  // namespace qz
