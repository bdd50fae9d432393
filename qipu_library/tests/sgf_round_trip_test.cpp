// Every SGF file of the shared data, and files of the kinds it lacks, through the library as a
// host uses it: loaded (DoLoadQipu), saved as SGF (DoSaveQipu) and loaded again, it gives the
// same record text; and GNU Go reads the same moves (colour and point at every move number) and
// the same final position from the saved file as from the original.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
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

// Loads, saves and loads each file again through the library's exports, and compares what
// GNU Go reads from the saved file with what it reads from the original.
class RoundTrip {
 public:
  RoundTrip()
      : load_(library_.Get<const char16_t*(const char16_t*)>("DoLoadQipu")),
        save_(library_.Get<int(const char16_t*, int, const char16_t*)>("DoSaveQipu")),
        engine_(std::make_unique<GnuGo>()) {}

  [[nodiscard]] bool Loaded() const { return library_.handle != nullptr && load_ != nullptr && save_ != nullptr; }
  // A folder for the files of the test, beside the saved one.
  [[nodiscard]] const fs::path& Folder() const { return folder_.Path(); }

  void Check(const fs::path& original) {
    SCOPED_TRACE(original.string());
    ++files;
    const std::string loaded = LoadText(original);
    const std::size_t tick = loaded.find('`');
    ASSERT_NE(tick, std::string::npos) << loaded;
    const int side = std::stoi(loaded.substr(0, tick));
    ASSERT_GE(side, 1) << "the original imports";
    const std::string recordText = loaded.substr(tick + 1);
    if (recordText.find(';') != std::string::npos) ++withMoves;

    const fs::path exported = folder_ / "exported.sgf";
    ASSERT_EQ(save_(Base64Of(recordText).c_str(), side, Base64Of(exported.string()).c_str()), 1);
    // Compared without printing: a game's text runs to kilobytes.
    const std::string reloaded = LoadText(exported);
    EXPECT_TRUE(reloaded == loaded) << "loaded:   " << loaded.substr(0, 200) << "\nreloaded: " << reloaded.substr(0, 200);

    // GNU Go reads any game as Go, even one whose moves are no points; only Go games (GM[1] or
    // none) are compared.
    const std::string bytes = qz::ReadWholeFile(original);
    const std::size_t game = bytes.find("GM[");
    if (game != std::string::npos && bytes.compare(game, 5, "GM[1]") != 0) return;
    const std::optional<EngineGame> after = ReadWithGnuGo(engine_, exported, side);
    ASSERT_TRUE(after) << "GNU Go does not load the exported file";
    ++goGames;
    // GNU Go ends on files in UTF-16, which the export writes in UTF-8.
    const std::optional<EngineGame> before = ReadWithGnuGo(engine_, original, side);
    if (!before) return;
    EXPECT_TRUE(after->moves == before->moves) << "moves (latest first):\n" << before->moves << "\nexported:\n" << after->moves;
    EXPECT_EQ(after->position, before->position);
    ++compared;
  }

  int files = 0, withMoves = 0, goGames = 0, compared = 0;

 private:
  std::string LoadText(const fs::path& file) { return qz::test::FromBase64Result(load_(Base64Of(file.string()).c_str())); }

  const qz::test::Library library_;
  const char16_t* (*load_)(const char16_t*);
  int (*save_)(const char16_t*, int, const char16_t*);
  qz::test::TempFolder folder_;
  std::unique_ptr<GnuGo> engine_;
};

TEST(SgfRoundTrip, SharedFilesComeBackThroughTheLibraryAsTheyWere) {
  const auto data = qz::test::FindSharedData("sgf");
  if (!data) GTEST_SKIP() << data.missing;
  RoundTrip trip;
  ASSERT_TRUE(trip.Loaded()) << dlerror();
  for (const fs::path& original : qz::test::SharedFilesBelow(data.path, ".sgf")) trip.Check(original);
  std::cout << trip.files << " SGF files loaded, saved and loaded again with the same record text (" << trip.withMoves
            << " with moves); GNU Go read " << trip.goGames << " Go games from the saved files, " << trip.compared
            << " of them to the same moves and final position as from the originals\n";
  EXPECT_GT(trip.files, 300);
  EXPECT_GT(trip.compared, 300);
}

// Files of the kinds the shared data lacks: alternatives at the root, setup stones (one alone,
// ones that take a stone off the board the way other programs write it, with AE, one beside the
// stone AE takes off, and ones a move after them captures) and a file without stones.
TEST(SgfRoundTrip, RootVariationsAndSetupStonesComeBackAsTheyWere) {
  const std::pair<const char*, const char*> files[] = {
      {"root_variations.sgf", "(;GM[1]SZ[19]C[Which is best?](;B[dd]C[good];W[pp])(;B[pd];W[dp])(;B[qq]))"},
      {"root_variations_below.sgf", "(;GM[1]SZ[9](;B[cc](;W[gg];B[gc])(;W[cg]))(;B[ee]C[centre];W[cc]))"},
      {"lone_setup_stone.sgf", "(;GM[1]SZ[9]AW[bb];B[aa];W[cc])"},
      {"setup_stones_capture.sgf", "(;GM[1]SZ[19];W[cc];AB[aa][bc][dc][cb][cd]AE[cc];W[qq];B[dd])"},
      {"setup_then_capturing_move.sgf", "(;GM[1]SZ[9];B[ab];W[aa];AB[ee]AW[cc];B[ba];W[gg])"},
      {"setup_stone_beside_an_emptied_point.sgf", "(;GM[1]SZ[9];B[aa];W[ba];AW[ab]AB[cc]AE[aa];B[ee])"},
      {"no_stones.sgf", "(;GM[1]SZ[9]C[Only a comment, no stones]TR[aa])"},
  };
  RoundTrip trip;
  ASSERT_TRUE(trip.Loaded()) << dlerror();
  for (const auto& [name, sgf] : files) {
    qz::ReplaceFile(trip.Folder() / name, sgf);
    trip.Check(trip.Folder() / name);
  }
  EXPECT_EQ(trip.compared, static_cast<int>(std::size(files)));
}

}  // namespace
