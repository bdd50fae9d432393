// Every SGF file of the shared data through the library as a host uses it: loaded (DoLoadQipu),
// saved as SGF (DoSaveQipu) and loaded again, it gives the same record text; and GNU Go reads
// the same moves (colour and point at every move number) and the same final position from the
// saved file as from the original.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/tests/shared_data.h"
#include "qipu_library/tests/library_handle.h"
#include "record/testing/board_diagram.h"
#include "record/testing/gnugo_games.h"
#include "record/testing/qipu_test_support.h"

namespace {
namespace fs = std::filesystem;
using qz::test::Base64Of;
using qz::test::GtpEngine;

// What GNU Go makes of an SGF file: every move it plays, in order, and the final position.
struct EngineGame {
  std::string moves;  // GTP move_history, one "colour vertex" a line, the latest first
  std::string position;
};

struct GnuGo {
  GtpEngine engine = qz::test::StartGnuGo();
};

// None when GNU Go refuses the file or ends on it (it does on UTF-16 files); a new engine then
// takes its place.
std::optional<EngineGame> ReadWithGnuGo(std::unique_ptr<GnuGo>& gnugo, const fs::path& file, int side) {
  GtpEngine& engine = gnugo->engine;
  try {
    if (!engine.Send("loadsgf " + file.string()).ok) return std::nullopt;
    return EngineGame{engine.Command("move_history"), qz::test::StoneDiagram(qz::test::EngineBoard(engine, side))};
  } catch (const std::runtime_error&) {
    gnugo = std::make_unique<GnuGo>();
    return std::nullopt;
  }
}

TEST(SgfRoundTrip, SharedFilesComeBackThroughTheLibraryAsTheyWere) {
  const auto data = qz::test::FindSharedData("sgf");
  if (!data) GTEST_SKIP() << data.missing;
  const qz::test::Library library;
  ASSERT_NE(library.handle, nullptr) << dlerror();
  auto* load = library.Get<const char16_t*(const char16_t*)>("DoLoadQipu");
  auto* save = library.Get<int(const char16_t*, int, const char16_t*)>("DoSaveQipu");
  const auto loadText = [&](const fs::path& file) { return qz::test::FromBase64Result(load(Base64Of(file.string()).c_str())); };
  qz::test::TempFolder folder;
  auto engine = std::make_unique<GnuGo>();

  int files = 0, withMoves = 0, goGames = 0, compared = 0;
  for (const fs::path& original : qz::test::SharedFilesBelow(data.path, ".sgf")) {
    SCOPED_TRACE(original.string());
    ++files;
    const std::string loaded = loadText(original);
    const std::size_t tick = loaded.find('`');
    ASSERT_NE(tick, std::string::npos) << loaded;
    const int side = std::stoi(loaded.substr(0, tick));
    ASSERT_GE(side, 1) << "the original imports";
    const std::string recordText = loaded.substr(tick + 1);
    if (recordText.find(';') != std::string::npos) ++withMoves;

    const fs::path exported = folder / "exported.sgf";
    ASSERT_EQ(save(Base64Of(recordText).c_str(), side, Base64Of(exported.string()).c_str()), 1);
    // Compared without printing: a game's text runs to kilobytes.
    const std::string reloaded = loadText(exported);
    EXPECT_TRUE(reloaded == loaded) << "loaded:   " << loaded.substr(0, 200) << "\nreloaded: " << reloaded.substr(0, 200);

    // GNU Go reads any game as Go, even one whose moves are no points; only Go games (GM[1] or
    // none) are compared.
    const std::string bytes = qz::ReadWholeFile(original);
    const std::size_t game = bytes.find("GM[");
    if (game != std::string::npos && bytes.compare(game, 5, "GM[1]") != 0) continue;
    const std::optional<EngineGame> after = ReadWithGnuGo(engine, exported, side);
    ASSERT_TRUE(after) << "GNU Go does not load the exported file";
    ++goGames;
    // GNU Go ends on files in UTF-16, which the export writes in UTF-8.
    const std::optional<EngineGame> before = ReadWithGnuGo(engine, original, side);
    if (!before) continue;
    EXPECT_TRUE(after->moves == before->moves) << "moves (latest first):\n" << before->moves << "\nexported:\n" << after->moves;
    EXPECT_EQ(after->position, before->position);
    ++compared;
  }
  std::cout << files << " SGF files loaded, saved and loaded again with the same record text (" << withMoves
            << " with moves); GNU Go read " << goGames << " Go games from the saved files, " << compared
            << " of them to the same moves and final position as from the originals\n";
  EXPECT_GT(files, 300);
  EXPECT_GT(compared, 300);
}

}  // namespace
