#pragma once
// Keeps one running copy of the program per user: a lock file in the user's runtime folder.
#include <QLockFile>

#include <memory>

namespace qz::startup {

inline constexpr const char* kSecondInstanceMessage = "由于特殊原因，该版本不允许您多开，请关闭已经打开的程序!";
inline constexpr const char* kSecondInstanceCaption = "提示!";

// The outcome of claiming the single-instance lock.
struct InstanceClaim {
  bool another_running = false;     // another copy holds the lock
  std::unique_ptr<QLockFile> lock;  // held for the life of the process; null when not taken
};

// Tries to take the lock "lumoratool.lock" in the runtime folder without waiting. A lock that
// cannot be made at all (no folder, no rights) lets the program start as the only copy.
[[nodiscard]] InstanceClaim ClaimSingleInstance();

// Claims the lock; when another copy runs, shows the message (no owner window) through the
// dialog service and returns false: the caller ends without creating a window.
[[nodiscard]] bool EnsureOnlyInstance(InstanceClaim& claim);

}  // namespace qz::startup
