#pragma once
// Runs an action when a scope ends, however it ends: the reply handlers hide their waiting
// overlay this way, so that a reply whose handling fails never leaves the overlay up.
#include <functional>
#include <utility>

namespace qz::notes {

class Finally {
 public:
  // `action` must not throw.
  explicit Finally(std::function<void()> action) : action_(std::move(action)) {}
  ~Finally() { Now(); }
  // Runs the action now instead of at the end of the scope.
  void Now() {
    if (action_) std::exchange(action_, nullptr)();
  }
  Finally(const Finally&) = delete;
  Finally& operator=(const Finally&) = delete;

 private:
  std::function<void()> action_;
};

}  // namespace qz::notes
