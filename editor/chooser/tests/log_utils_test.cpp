/*
 * Checks the lines the process-wide logger writes, and its behaviour when logging is off or the
 * log file cannot be opened. A changed QZ_DEBUG_LOG is followed by ReleaseInstance, so that a new
 * logger is made under the new setting.
 */
#include "editor/chooser/log_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/chooser/tests/chooser_test_support.h"

namespace qz {
namespace {

// The log shows this type's name without its namespace, so renaming it changes the expected text.
struct SelfListView {};

TEST(TLogger, WritesOneFormattedLinePerCall) {
  const testing::LogCapture log;
  TLogger& logger = TLogger::GetInstance();
  EXPECT_EQ(&logger, &TLogger::GetInstance());
  logger.d("selfListView1", nullptr, "MouseDown");
  const SelfListView view;
  logger.d("selfListView1", &view, "theDis:12.5");
  // A typed null pointer is logged as (Nil), just like a plain nullptr.
  const SelfListView* none = nullptr;
  logger.d("tag", none, "");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"selfListView1 (Nil): MouseDown",
                                                   "selfListView1 (SelfListView): theDis:12.5", "tag (Nil): "}));
}

TEST(TLogger, OffWritesNothingAndReleaseMakesANewLogger) {
  const testing::LogCapture log;
  TLogger::GetInstance().d("a", nullptr, "kept");
  ::setenv("QZ_DEBUG_LOG", "off", 1);
  TLogger::ReleaseInstance();
  TLogger::GetInstance().d("a", nullptr, "dropped");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"a (Nil): kept"});
}

TEST(TLogger, AnUnwritableLogFileDoesNotStopTheProgram) {
  const testing::LogCapture log;
  ::setenv("QZ_DEBUG_LOG", "/nonexistent-folder/qz.log", 1);
  TLogger::ReleaseInstance();
  // Passes if the call returns without throwing.
  TLogger::GetInstance().d("a", nullptr, "nowhere");
  SUCCEED();
}

}  // namespace
}  // namespace qz
