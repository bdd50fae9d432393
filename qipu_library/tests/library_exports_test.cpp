// The exported interface seen from outside: which names the library exports, and the exports
// loaded with dlopen as a host loads them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/text.h"
#include "qipu_library/tests/library_handle.h"

namespace {

std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  std::array<char, 4096> buffer{};
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get())) output += buffer.data();
  return output;
}

TEST(LibraryExports, OnlyTheDocumentedNamesAreExported) {
  std::istringstream lines(RunCommand("nm -D --defined-only '" QZQIPU_LIBRARY "'"));
  std::set<std::string> names;
  std::string address, type, name;
  while (lines >> address >> type >> name) names.insert(name);
  const std::set<std::string> expected = {"DoLoadQipu",  "DoSaveQipu",          "DoSaveQipuFromFile",
                                          "DoSaveBoardShot", "DoSaveBoardShotFromFile",
                                          "DoSaveBoardShotFromJSonFile", "GetCUPInfo", "GetCPUInfoForElectron",
                                          "OutStringTest", "ShowAMsg", "DoTest", "DoAdd"};
  EXPECT_EQ(names, expected);
}

using qz::test::Base64Of;
using qz::test::Library;

TEST(LibraryExports, EachTextExportKeepsItsOwnResultUntilCalledAgain) {
  const Library library;
  ASSERT_NE(library.handle, nullptr) << dlerror();
  auto* load = library.Get<const char16_t*(const char16_t*)>("DoLoadQipu");
  auto* cpu = library.Get<const char16_t*()>("GetCUPInfo");
  auto* bytes = library.Get<const char*()>("GetCPUInfoForElectron");
  const char16_t* cpuText = cpu();
  const std::u16string first = cpuText;
  EXPECT_EQ(first.size(), 35U);
  // Other exports leave the text in place.
  EXPECT_EQ(std::u16string(load(Base64Of("/no/such/file.sgf").c_str())), u"");
  EXPECT_EQ(std::string(bytes()), qz::Utf16ToUtf8(first));
  EXPECT_EQ(std::u16string(cpuText), first);
}

TEST(LibraryExports, BadArgumentsGiveTheFailureValue) {
  const Library library;
  ASSERT_NE(library.handle, nullptr) << dlerror();
  auto* save = library.Get<int(const char16_t*, int, const char16_t*)>("DoSaveQipu");
  auto* load = library.Get<const char16_t*(const char16_t*)>("DoLoadQipu");
  auto* shot = library.Get<int(const char16_t*, int, int, const char16_t*)>("DoSaveBoardShot");
  auto* add = library.Get<int(int, int)>("DoAdd");
  const auto never = std::filesystem::temp_directory_path() / "qzqipu_never.ctn";
  std::filesystem::remove(never);
  const std::u16string out = Base64Of(never.string());
  EXPECT_EQ(save(Base64Of("B[PD];").c_str(), 19, nullptr), 0);
  EXPECT_EQ(save(u"not base64!", 19, out.c_str()), 0);
  EXPECT_EQ(save(Base64Of("B[PD];").c_str(), 0, out.c_str()), 0);
  EXPECT_EQ(save(Base64Of("B[PD];").c_str(), 22, out.c_str()), 0);
  EXPECT_EQ(std::u16string(load(nullptr)), u"");
  EXPECT_EQ(std::u16string(load(u"\xD800")), u"");  // an unpaired surrogate
  EXPECT_EQ(shot(u"B[PD];", 19, 0, out.c_str()), 0);
  EXPECT_EQ(shot(u"B[PD];", -1, 100, out.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(never));
  EXPECT_EQ(add(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(add(-5, 3), -2);
}

// Several threads load their own records at once: the exports run one at a time, and each
// thread's result stays its own until that thread calls the export again, so every thread reads
// back exactly its record and the heap stays whole.
TEST(LibraryExports, ThreadsCallingAtOnceEachGetTheirOwnResult) {
  const Library library;
  ASSERT_NE(library.handle, nullptr) << dlerror();
  auto* save = library.Get<int(const char16_t*, int, const char16_t*)>("DoSaveQipu");
  auto* load = library.Get<const char16_t*(const char16_t*)>("DoLoadQipu");
  auto* cpu = library.Get<const char16_t*()>("GetCUPInfo");
  constexpr int kThreads = 8;
  constexpr int kCalls = 150;
  const auto folder = std::filesystem::temp_directory_path() / ("qzqipu_threads_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::u16string> paths;
  std::vector<std::u16string> expected;
  for (int t = 0; t < kThreads; ++t) {
    // Records of different lengths, so a result replaced under a reader changes its size too.
    std::string text;
    for (int i = 0; i <= t * 40; ++i) text += i % 2 ? "W[DP];" : "B[PD];";
    const auto path = folder / ("t" + std::to_string(t) + ".ctn");
    paths.push_back(Base64Of(path.string()));
    ASSERT_EQ(save(Base64Of(text).c_str(), 19, paths.back().c_str()), 1);
    expected.push_back(load(paths.back().c_str()));
    ASSERT_FALSE(expected.back().empty());
  }
  const std::u16string cpuText = cpu();
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kCalls; ++i) {
        const char16_t* result = load(paths[t].c_str());
        // Read the text slowly, as a host copying it would, while other threads call.
        std::this_thread::yield();
        if (std::u16string(result) != expected[t]) ++wrong[t];
        if (std::u16string(cpu()) != cpuText) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  std::filesystem::remove_all(folder);
}

}  // namespace
