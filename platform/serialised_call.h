#pragma once
#include <mutex>

// The frame of a shared library's C exports: each runs while holding its library's one lock,
// so calls from several threads run one at a time, and no exception leaves it.
namespace qz {

// Runs body while holding lock; failure stands for any error body (or taking the lock) raises.
template <typename Result, typename Body>
Result SerialisedCall(std::mutex& lock, Result failure, Body body) {
  try {
    const std::lock_guard<std::mutex> held(lock);
    return body();
  } catch (...) {
    return failure;
  }
}

}  // namespace qz
