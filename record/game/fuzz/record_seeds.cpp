// record_seeds SEED_FOLDER: writes the seed inputs of the record's fuzz targets with the record's
// own writers: records imported from SGF and the record file tests' record carrying every part a
// file holds (header, initial node tags, solution and reference lines, drawings, media), saved
// as record texts, record files of every version the writer makes, media sections, line files
// and print texts. Each target's seeds go to SEED_FOLDER/<target>/.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "record/game/alias_qipu.h"
#include "record/game/record_file_format.h"
#include "record/sgf/sgf_import.h"
#include "record/testing/rich_record.h"

namespace {

// Games the SGF import turns into records: variations with comments and marks on 19 lines, a
// handicap game with a pass on 9 lines, and a 13-line problem with setup stones.
constexpr std::string_view kGames[] = {
    "(;GM[1]FF[4]SZ[19]PB[Black]PW[White]RE[B+R];B[pd]C[opening];W[dp](;B[qq]LB[qq:A];W[dd])"
    "(;B[cc]TR[cc];W[dc]C[answer]);B[pp];W[dd];B[fq];W[cn])",
    "(;GM[1]FF[4]SZ[9]HA[2]AB[cc][gg];W[ee];B[];W[ce];B[ge];W[tt])",
    "(;GM[1]FF[4]SZ[13]AB[aa][ba][ca]AW[ab][bb][cb][db]PL[B]C[problem];B[da](;W[ea];B[ac])(;W[ac];B[ea]))",
};

void WriteSeed(const std::filesystem::path& folder, std::string_view target, const std::string& name,
               std::string_view bytes) {
  std::filesystem::create_directories(folder / target);
  qz::ReplaceFile(folder / target / name, bytes);
}

void WriteSeeds(qz::TAliasQipu& record, const std::filesystem::path& folder, const std::string& name) {
  const std::string text = record.GetSGFString();  // appends the drawings' blocks to the buffer
  WriteSeed(folder, "record_text", name, text + '\0' + record.DrawingDataStream);
  record.DrawingDataStream.clear();
  const std::string v3500 = record.SaveToBytes(qz::kRecordVersion3500);
  WriteSeed(folder, "record_file", name + ".3500", v3500);
  WriteSeed(folder, "record_file", name + ".3000", record.SaveToBytes(qz::kRecordVersion3000));
  std::string stream;
  record.SaveToStream_2000(stream);
  WriteSeed(folder, "record_file", name + ".2000", stream);
  stream.clear();
  record.SavetoCurrentStream(stream);
  WriteSeed(folder, "record_file", name + ".current", stream);
  const auto parts = qz::SplitRecordFile(v3500, false);
  if (parts && !parts->media.empty()) WriteSeed(folder, "media_sections", name, parts->media);
  const std::string printText = record.SaveToString();
  WriteSeed(folder, "legacy_line", name, printText);
  WriteSeed(folder, "print_move_text", name, printText);
  WriteSeed(folder, "print_move_text", name + ".moves", char(record.BoardSize) + record.SaveToString_EX());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: record_seeds SEED_FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  int number = 0;
  for (const std::string_view game : kGames) {
    const qz::SgfImportResult imported = qz::ImportSgfText(game);
    if (!imported.error.empty()) {
      std::cerr << "record_seeds: " << imported.error << '\n';
      return 1;
    }
    qz::TAliasQipu record;
    record.BoardSize = imported.boardSize;
    record.LoadFromString(imported.recordText);
    WriteSeeds(record, folder, "game" + std::to_string(++number));
  }
  qz::TAliasQipu rich;
  qz::test::BuildRichRecord(rich);
  WriteSeeds(rich, folder, "rich");
  return 0;
}
