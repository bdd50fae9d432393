#pragma once
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace qz {

// The process-wide debug logger: one line "tag (object): message" per call. Where the lines
// go is the setting QZ_DEBUG_LOG, read when the logger is created: "stderr" (the default),
// "off" (nothing is written) or the path of a file the lines are appended to. GUI thread only.
class TLogger {
 public:
  // The single logger, created on the first call.
  [[nodiscard]] static TLogger& GetInstance();
  // Frees the single logger; the next GetInstance creates a new one (and reads the setting).
  static void ReleaseInstance();

  // Writes "tag (Nil): msg" while debugging is on.
  void d(std::string_view tag, std::nullptr_t, std::string_view msg) { Write(tag, "Nil", msg); }
  // Writes "tag (object): msg"; the object's text is its class name ("Nil" for a null pointer).
  template <typename T>
  void d(std::string_view tag, const T* Instance, std::string_view msg) {
    Write(tag, Instance ? ObjectText(typeid(*Instance)) : std::string("Nil"), msg);
  }

  TLogger(const TLogger&) = delete;
  TLogger& operator=(const TLogger&) = delete;
  ~TLogger();

 private:
  TLogger();
  void Write(std::string_view tag, std::string_view object, std::string_view msg);
  [[nodiscard]] static std::string ObjectText(const std::type_info& type);

  bool FIsDebug = true;
  std::FILE* sink_ = nullptr;  // standard error or the log file; nullptr writes nothing
  bool ownsSink_ = false;
};

// Logs a failure that a reader absorbed: "tag (Nil): Error in routine: what".
void LogError(std::string_view tag, std::string_view routine, std::string_view what);

}  // namespace qz
