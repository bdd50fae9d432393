#include "editor/chooser/log_utils.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/settings.h"

namespace qz {
namespace {

std::unique_ptr<TLogger> LoggerInstance;

}  // namespace

TLogger& TLogger::GetInstance() {
  if (!LoggerInstance) LoggerInstance.reset(new TLogger());
  return *LoggerInstance;
}

void TLogger::ReleaseInstance() { LoggerInstance.reset(); }

TLogger::TLogger() {
  const std::string target = settings::Get("QZ_DEBUG_LOG", "stderr");
  if (target == "stderr") {
    sink_ = stderr;
  } else if (target != "off") {
    sink_ = std::fopen(target.c_str(), "a");
    ownsSink_ = sink_ != nullptr;
    // A log file that cannot be opened must not stop the program; say so once where a
    // developer looks.
    if (!sink_) std::fprintf(stderr, "TLogger: cannot open the debug log %s\n", target.c_str());
  }
}

TLogger::~TLogger() {
  if (ownsSink_) std::fclose(sink_);
}

void TLogger::Write(std::string_view tag, std::string_view object, std::string_view msg) {
  if (!FIsDebug || !sink_) return;
  const std::string line = std::string(tag) + " (" + std::string(object) + "): " + std::string(msg) + "\n";
  std::fwrite(line.data(), 1, line.size(), sink_);
  std::fflush(sink_);
}

std::string TLogger::ObjectText(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string text = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // The class name without its namespace, as the object's own text.
  const std::size_t scope = text.rfind("::", text.find('<'));
  return scope == std::string::npos ? text : text.substr(scope + 2);
}

void LogError(std::string_view tag, std::string_view routine, std::string_view what) {
  TLogger::GetInstance().d(tag, nullptr, "Error in " + std::string(routine) + ": " + std::string(what));
}

namespace {

// The module holds the logger from start to end, so the setting is read once at start-up.
struct LogUtilsModule {
  LogUtilsModule() { static_cast<void>(TLogger::GetInstance()); }
  ~LogUtilsModule() { TLogger::ReleaseInstance(); }
  LogUtilsModule(const LogUtilsModule&) = delete;
  LogUtilsModule& operator=(const LogUtilsModule&) = delete;
};
const LogUtilsModule Module;

}  // namespace
}  // namespace qz
