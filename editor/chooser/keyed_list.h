#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

// An ASCII letter in lower case; any other byte as it is.
[[nodiscard]] inline char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// True when two texts are equal but for the case of ASCII letters (the same rule as the package
// look-up, so a key and a package entry name match alike).
[[nodiscard]] inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// The text with its ASCII letters in lower case: two texts are the same to SameTextIgnoringCase
// exactly when their folded forms are equal, so the folded form can key a hash set.
[[nodiscard]] inline std::string FoldedKey(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(), AsciiLower);
  return folded;
}

// A list of texts, each with an attached value, in the order of insertion. Keys may repeat; a
// look-up by key ignores ASCII case and finds the first. T owns what it holds
// (std::unique_ptr, std::string) or refers to it (a plain pointer).
template <typename T>
class TKeyedList {
 public:
  using Entry = std::pair<std::string, T>;

  // Appends a value under key, also when the key is listed already.
  void Add(std::string key, T value) { items_.emplace_back(std::move(key), std::move(value)); }

  // The index of the first entry listed under key.
  [[nodiscard]] std::optional<std::size_t> IndexOf(std::string_view key) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (SameTextIgnoringCase(items_[i].first, key)) return i;
    return std::nullopt;
  }
  // The value of the first entry listed under key; nullptr when there is none.
  [[nodiscard]] T* Find(std::string_view key) {
    const auto at = IndexOf(key);
    return at ? &items_[*at].second : nullptr;
  }
  [[nodiscard]] const T* Find(std::string_view key) const { return const_cast<TKeyedList*>(this)->Find(key); }

  [[nodiscard]] std::size_t Count() const { return items_.size(); }
  [[nodiscard]] bool Empty() const { return items_.empty(); }
  // Pre-condition for the indexed accessors: index < Count().
  [[nodiscard]] const std::string& Key(std::size_t index) const { return items_.at(index).first; }
  [[nodiscard]] T& Value(std::size_t index) { return items_.at(index).second; }
  [[nodiscard]] const T& Value(std::size_t index) const { return items_.at(index).second; }
  // Swaps two entries, keys and values; pre-condition: both indexes < Count().
  void Exchange(std::size_t a, std::size_t b) { std::swap(items_.at(a), items_.at(b)); }
  // Removes every entry, freeing the values the list owns.
  void Clear() { items_.clear(); }

  [[nodiscard]] auto begin() const { return items_.begin(); }
  [[nodiscard]] auto end() const { return items_.end(); }
  [[nodiscard]] auto begin() { return items_.begin(); }
  [[nodiscard]] auto end() { return items_.end(); }

 private:
  std::vector<Entry> items_;
};

}  // namespace qz
