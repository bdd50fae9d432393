// qz_package_builder: builds a resource package from files, for picture sets, exercise
// libraries and test fixtures (the package writer of the record core only rewrites packages
// that exist).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "record/package/package_format.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: qz_package_builder [--version N] [--machine-string TEXT] OUTPUT INPUT...\n"
    "  INPUT is a file (packed under its file name), a folder (every file below it, packed under\n"
    "  its path inside the folder with \"\\\" between the parts) or --entry NAME FILE.\n"
    "  Files are packed in the order given, a folder's files sorted by name. OUTPUT is replaced.\n";

// Signals a bad command line, as opposed to a failed read or write. It derives from std::exception
// through std::runtime_error, so main must catch it ahead of the general handler to return 2 with
// the usage text rather than 1.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The package name of a file below a folder: its relative path with "\" separators.
std::string NameInFolder(const fs::path& relative) {
  std::string name;
  // Iterating a path yields its parts without separators, so "set/a/1.jpg" becomes "set\a\1.jpg"
  // whatever separator the host uses.
  for (const fs::path& part : relative) name += (name.empty() ? "" : "\\") + part.string();
  return name;
}

void AddFolder(const fs::path& folder, std::vector<qz::TSingleRecord>& files) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) found.push_back(entry.path());
  // Directory iteration has no specified order; sorting keeps the entry order the same from run to
  // run.
  std::sort(found.begin(), found.end());
  for (const fs::path& path : found)
    files.push_back({NameInFolder(path.lexically_relative(folder)), qz::ReadWholeFile(path)});
}

std::int32_t ParseVersion(const std::string& text) {
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" parses as 12 but leaves end
  // short of the text and is refused. A number beyond 32 bits sets error. A leading minus is
  // accepted, a plus or a space is not.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw UsageError("bad version: " + text);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::int32_t version = 1;
  std::string machineString;
  fs::path output;
  std::vector<qz::TSingleRecord> files;
  try {
    for (std::size_t i = 0; i < args.size(); ++i) {
      // Checks that count arguments follow the option but returns just the first, and leaves i
      // alone: each branch advances it. With five arguments and "--entry" at index 3, 3 + 2 >= 5
      // throws.
      const auto value = [&](std::size_t count) {
        if (i + count >= args.size()) throw UsageError(args[i] + " needs " + std::to_string(count) + " value(s)");
        return args[i + 1];
      };
      if (args[i] == "--version") {
        version = ParseVersion(value(1));
        ++i;
      } else if (args[i] == "--machine-string") {
        machineString = value(1);
        // The package would leave a longer one out without a word.
        if (machineString.size() > qz::kMaxStoredMacString)
          throw UsageError("the machine string is longer than " + std::to_string(qz::kMaxStoredMacString) + " bytes");
        ++i;
      } else if (args[i] == "--entry") {
        // Braced initialisers run left to right, so value(2) has checked the range before args[i +
        // 2] is read.
        files.push_back({value(2), qz::ReadWholeFile(args[i + 2])});
        i += 2;
      } else if (args[i].starts_with("--")) {
        throw UsageError("unknown option " + args[i]);
      } else if (output.empty()) {
        // The first argument that is neither an option nor an option's value becomes the output,
        // even after an --entry.
        output = args[i];
      } else if (fs::is_directory(args[i])) {
        AddFolder(args[i], files);
      } else {
        files.push_back({fs::path(args[i]).filename().string(), qz::ReadWholeFile(args[i])});
      }
    }
    if (output.empty()) throw UsageError("no output file");
    // Runs after every input has been read and encoded, so a missing input leaves an existing
    // output untouched.
    qz::ReplaceFile(output, qz::EncodePackage(files, version, machineString));
  } catch (const UsageError& e) {
    std::fprintf(stderr, "qz_package_builder: %s\n%s", e.what(), kUsage);
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qz_package_builder: %s\n", e.what());
    return 1;
  }
  return 0;
}
