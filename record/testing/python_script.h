#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// Running the independent Python scripts beside the tests that cross-check our formats.
namespace qz::test {

// The path of a script given relative to the source tree.
inline std::string TestScript(const std::string& name) {
  const char* source = std::getenv("QZ_SOURCE_DIR");
  return std::string(source ? source : ".") + "/" + name;
}

// Runs python3 on the script with the (already quoted) arguments and returns its standard
// output; a non-zero exit fails the running test.
inline std::string RunPythonScript(const std::string& script, const std::string& arguments) {
  const std::string command = "python3 '" + TestScript(script) + "' " + arguments;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
  const int status = ::pclose(pipe.release());
  if (status != 0) ADD_FAILURE() << command << " exited with " << status;
  return out;
}

// Lower-case hexadecimal of bytes.
inline std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace qz::test
