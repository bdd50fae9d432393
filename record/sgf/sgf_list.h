#pragma once
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qz {

// A list that keeps its first item in place and only the further ones on the heap. Most SGF
// nodes hold one property and most properties one value, so a game's move nodes cost no
// allocation of their own, and a list of one item is small. Offers the part of std::vector's
// interface the SGF tree uses.
template <typename T>
class SgfList {
  template <typename List, typename Item>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Item*;
    using reference = Item&;

    Iterator() = default;
    Iterator(List* list, std::size_t at) : list_(list), at_(at) {}
    reference operator*() const { return (*list_)[at_]; }
    pointer operator->() const { return &(*list_)[at_]; }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) { return Iterator(list_, at_++); }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    List* list_ = nullptr;
    std::size_t at_ = 0;
  };

 public:
  using value_type = T;
  using iterator = Iterator<SgfList, T>;
  using const_iterator = Iterator<const SgfList, const T>;

  [[nodiscard]] std::size_t size() const { return !first_ ? 0 : rest_ ? rest_->size() + 1 : 1; }
  [[nodiscard]] bool empty() const { return !first_; }

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (!first_) return first_.emplace(std::forward<Args>(args)...);
    if (!rest_) rest_ = std::make_unique<std::vector<T>>();
    return rest_->emplace_back(std::forward<Args>(args)...);
  }
  void clear() {
    first_.reset();
    rest_.reset();
  }

  T& operator[](std::size_t at) { return at == 0 ? *first_ : (*rest_)[at - 1]; }
  const T& operator[](std::size_t at) const { return at == 0 ? *first_ : (*rest_)[at - 1]; }
  T& at(std::size_t at) { return at < size() ? (*this)[at] : throw std::out_of_range("SgfList::at"); }
  const T& at(std::size_t at) const { return at < size() ? (*this)[at] : throw std::out_of_range("SgfList::at"); }
  T& front() { return *first_; }
  const T& front() const { return *first_; }
  T& back() { return rest_ ? rest_->back() : *first_; }
  const T& back() const { return rest_ ? rest_->back() : *first_; }

  iterator begin() { return iterator(this, 0); }
  iterator end() { return iterator(this, size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

 private:
  std::optional<T> first_;
  std::unique_ptr<std::vector<T>> rest_;  // made with the second item
};

}  // namespace qz
