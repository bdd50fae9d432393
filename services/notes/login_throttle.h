#pragma once
// Slows repeated wrong passwords down without holding a thread: each user id and each client
// address counts its failed logins, and once a count reaches its allowance the key is refused
// for a delay that doubles with every further failure (up to a longest delay). Refused attempts
// check no password. The counts are forgotten some time after their last failure. The counts of
// the service's own accounts are kept apart, so that however many other user ids and addresses
// fail, a locked account stays locked; those others share a table of a bounded number of keys,
// which forgets its oldest key when it is full.
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace qz::notes {

struct ThrottleRules {
  int user_failures = 5;      // failures of one user id before it waits
  int address_failures = 20;  // failures from one address before it waits
  std::chrono::milliseconds first_delay{1000};
  std::chrono::milliseconds longest_delay{15 * 60 * 1000};
  std::chrono::milliseconds forget_after{60 * 60 * 1000};
  std::size_t max_keys = 10000;  // unknown user ids and addresses
};

class LoginThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LoginThrottle(ThrottleRules rules = {}) : rules_(rules) {}

  // Asks to try a login under `user`, which `account` says is one of the service's accounts:
  // zero when it may go ahead (it is then counted as a failure until Succeeded says otherwise),
  // else how long the user or the address must still wait.
  [[nodiscard]] Clock::duration Attempt(const std::string& user, bool account, const std::string& address,
                                        Clock::time_point now = Clock::now());
  // The attempt let through by Attempt had the right password.
  void Succeeded(const std::string& user, const std::string& address);

 private:
  struct Count {
    int failures = 0;
    Clock::time_point last;
  };
  using Counts = std::unordered_map<std::string, Count>;
  Clock::duration Wait(Counts& counts, const std::string& key, int allowance, Clock::time_point now);
  void Fail(Counts& counts, const std::string& key, Clock::time_point now);

  ThrottleRules rules_;
  std::mutex mutex_;
  Counts accounts_;  // by user id; as many as the service has accounts
  Counts others_;    // unknown user ids and addresses; at most max_keys
};

}  // namespace qz::notes
