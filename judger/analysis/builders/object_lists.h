#pragma once
#include <memory>
#include <vector>

// Small helpers over the lists of analysis objects: lists that name objects keep each object once
// where the analysis says "each once", and membership is a linear look-up (the lists are short).
namespace qz {

// A list naming the objects an owning list holds, in its order.
template <typename T>
[[nodiscard]] std::vector<T*> NamesOf(const std::vector<std::unique_ptr<T>>& owned) {
  std::vector<T*> names;
  names.reserve(owned.size());
  for (const auto& item : owned) names.push_back(item.get());
  return names;
}

// Whether the list names the object.
template <typename List, typename T>
[[nodiscard]] bool ListHolds(const List& list, const T* item) {
  for (const auto* entry : list)
    if (entry == item) return true;
  return false;
}

// Appends item unless the list names it already; true when appended.
template <typename List, typename T>
bool AppendOnce(List& list, T* item) {
  if (ListHolds(list, item)) return false;
  list.push_back(item);
  return true;
}

}  // namespace qz
