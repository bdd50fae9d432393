// The exported C interface (include/qzqipu.h). Each export runs under the library's one lock,
// catches everything and returns its failure value; each text export keeps its result in a
// buffer of its own for each calling thread.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base64.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/serialised_call.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "qipu_library/board_shots.h"
#include "qipu_library/cpu_id.h"
#include "qipu_library/record_exchange.h"
#include "record/tree/board_common.h"

#define QZQIPU_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using qz::qipu::kMaxPictureWidth;

// The lock every export takes: the snapshot board, its record and the Qt objects behind them
// are process-wide, so calls from several threads run one at a time.
std::mutex& ExportLock() {
  static std::mutex lock;
  return lock;
}

// Runs an export's body under the lock; failure is its answer to any error.
template <typename Result, typename Body>
Result Serialised(Result failure, Body body) {
  return qz::SerialisedCall(ExportLock(), std::move(failure), body);
}

// The host's text where it lies: a record of megabytes is not copied to be read.
std::u16string_view PlainText(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// The UTF-8 text a Base64 argument carries; PlatformError when it is not Base64. Its alphabet is
// ASCII, so each unit is one byte: a unit beyond ASCII is no Base64.
std::string Base64Argument(const char16_t* text) {
  const std::u16string_view units = PlainText(text);
  std::string ascii(units.size(), '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] > 0x7F) throw qz::PlatformError("Invalid Base64 text at character " + std::to_string(i));
    ascii[i] = static_cast<char>(units[i]);
  }
  return qz::Base64Decode(ascii);
}

std::filesystem::path PathArgument(const char16_t* text) { return std::filesystem::path(Base64Argument(text)); }

bool ValidBoardSize(std::int32_t size) { return size >= 1 && size <= qz::kMaxBoardSize; }
bool ValidWidth(std::int32_t width) { return width >= 1 && width <= kMaxPictureWidth; }

// Reports a message of the library: hosts have no dialog to show it in.
void ShowMessage(const std::string& text) { std::cerr << "qzqipu: " << text << '\n'; }

int32_t SaveBoardShot(const std::string& record, std::int32_t boardSize, std::int32_t width,
                      const char16_t* path) {
  if (!ValidBoardSize(boardSize) || !ValidWidth(width)) return 0;
  qz::qipu::EnsureGuiApplication();
  (void)qz::qipu::LoadAllResources();
  return qz::qipu::RenderBoardShot(record, boardSize, width, PathArgument(path)) ? 1 : 0;
}

}  // namespace

// A text result: the calling thread's own buffer of the export, so that no call from another
// thread replaces a text its caller is still reading.
QZQIPU_EXPORT const char16_t* DoLoadQipu(const char16_t* path) {
  thread_local std::u16string result;
  result = Serialised(std::u16string(), [&] {
    const std::string loaded = qz::qipu::LoadRecordFromFile(PathArgument(path));
    return qz::Utf8ToUtf16(loaded.empty() ? std::string() : qz::Base64Encode(loaded));
  });
  return result.c_str();
}

QZQIPU_EXPORT std::int32_t DoSaveQipu(const char16_t* record, std::int32_t boardSize, const char16_t* path) {
  return Serialised<std::int32_t>(0, [&] {
    if (!ValidBoardSize(boardSize)) return 0;
    return qz::qipu::SaveRecordToFile(Base64Argument(record), boardSize, PathArgument(path)) ? 1 : 0;
  });
}

QZQIPU_EXPORT std::int32_t DoSaveQipuFromFile(const char16_t* source, std::int32_t boardSize, const char16_t* path) {
  return Serialised<std::int32_t>(0, [&] {
    if (!ValidBoardSize(boardSize)) return 0;
    const auto text = qz::qipu::ReadRecordTextFile(PathArgument(source));
    if (!text) return 0;
    return qz::qipu::SaveRecordToFile(*text, boardSize, PathArgument(path)) ? 1 : 0;
  });
}

QZQIPU_EXPORT std::int32_t DoSaveBoardShot(const char16_t* record, std::int32_t boardSize, std::int32_t width,
                                           const char16_t* path) {
  return Serialised<std::int32_t>(
      0, [&] { return SaveBoardShot(qz::Utf16ToUtf8(PlainText(record)), boardSize, width, path); });
}

QZQIPU_EXPORT std::int32_t DoSaveBoardShotFromFile(const char16_t* source, std::int32_t boardSize,
                                                   std::int32_t width, const char16_t* path) {
  return Serialised<std::int32_t>(0, [&] {
    const auto text = qz::qipu::ReadRecordTextFile(PathArgument(source));
    if (!text) return 0;
    return SaveBoardShot(*text, boardSize, width, path);
  });
}

namespace {

std::int32_t RunJobListFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return 0;
  qz::qipu::EnsureGuiApplication();
  return qz::qipu::SaveBoardShotFromJsonStr(qz::ReadWholeFile(path));
}

}  // namespace

QZQIPU_EXPORT std::int32_t DoSaveBoardShotFromJSonFile(const char16_t* jobListPath) {
  return Serialised<std::int32_t>(0, [&] { return RunJobListFile(PathArgument(jobListPath)); });
}

QZQIPU_EXPORT const char16_t* GetCUPInfo() {
  thread_local std::u16string result;
  result = Serialised(std::u16string(), [] { return qz::Utf8ToUtf16(qz::qipu::CpuIdText()); });
  return result.c_str();
}

QZQIPU_EXPORT const char* GetCPUInfoForElectron() {
  thread_local std::string result;
  result = Serialised(std::string(), [] { return qz::qipu::CpuIdText(); });
  return result.c_str();
}

QZQIPU_EXPORT const char* OutStringTest() {
  static const std::string result = "hello world";
  return result.c_str();
}

QZQIPU_EXPORT void ShowAMsg(const char16_t* /*text*/) {}

QZQIPU_EXPORT void DoTest() {
  Serialised(0, [] {
    const std::string jobs = qz::settings::Get("QZ_QIPU_TEST_JOBS", "D:\\tempShot.json");
    (void)RunJobListFile(jobs);
    ShowMessage(jobs);
    return 0;
  });
}

QZQIPU_EXPORT std::int32_t DoAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
