#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "platform/binary_io.h"
#include "record/game/alias_qipu.h"

// Helpers for tests of the game record: a notice log, compact move texts, a temporary folder.
namespace qz::test {

// Collects the record's notices in order.
struct NoticeLog {
  std::vector<std::string> notices;
  // A handler to assign to OnSendOut; the log must outlive the record's use of it.
  [[nodiscard]] TSendOut Sink() {
    return [this](std::string& notice) { notices.push_back(notice); };
  }
};

// The bare text of move i of a line: colours alternate from black, points walk the board so that
// every move of a line of up to 361 moves has its own point.
inline std::string Move(int i, int offset = 0) {
  const int point = (i * 7 + offset) % 361;
  return std::string(i % 2 == 0 ? "B[" : "W[") + BoardIndexToLetter(1 + point % 19) +
         BoardIndexToLetter(1 + point / 19) + "];";
}

// n moves from Move(0) on.
inline std::string Moves(int n, int offset = 0) {
  std::string text;
  for (int i = 0; i < n; ++i) text += Move(i, offset);
  return text;
}

// The n-th node (1-based) of the i-th line (0-based) of a set.
inline TStepNode* NodeOf(const TSubSteps& set, int line, int n) {
  return set.Item(line) ? set.Item(line)->getCurrentStepNode(n) : nullptr;
}

// A temporary folder of its own for the running test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("qz_rec_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The CTN text of version-3000/3500 record bytes (after the version, L and the drawing block).
inline std::string CtnTextOf(std::string_view bytes) {
  ByteReader in(bytes);
  (void)in.ReadInt32();
  in.Skip(in.ReadLength());
  return Base64Decode(in.ReadLengthPrefixed());
}

}  // namespace qz::test
