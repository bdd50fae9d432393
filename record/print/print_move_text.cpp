/*
 * Turns the moves of a record into the text a diagram is built from. PrepareMoveText runs the
 * steps in a fixed order: blocks are removed, letters upper-cased, rows mirrored, and a leading
 * handicap node is replaced last. Nodes end in ";" and hold points as column and row letters, with
 * a colour letter between two points. A failed mirroring shows its message here and travels on as
 * an empty string.
 */
#include "record/print/print_move_text.h"

#include <array>

#include <QString>

#include "record/tree/board_common.h"
#include "record/print/message_sink.h"
#include "record/record_error.h"

namespace qz {
namespace {

// Mirrors one row letter; other characters stay.
char MirrorRow(char letter, int size) {
  const int k = BoardLetterToIndex(letter);
  if (k == 0) return letter;
  if (k > size) {
    throw RecordError(std::string("row ") + letter + " lies beyond a board of " + std::to_string(size) + " lines");
  }
  return BoardIndexToLetter(size - k + 1)[0];
}

std::string MirrorNode(std::string_view node, int size) {
  if (node.size() >= 4 && node.substr(1, 3) == "[0]") return std::string(node.substr(0, 2)) + "00];";
  std::string out(node);
  const std::size_t open = out.find('[');
  if (open == std::string::npos) return out;
  const std::size_t end = std::min(out.find(']', open), out.size());
  // In "B[DQBQD]" the rows are at offsets 3 and 6; the step of 3 passes over the next colour and
  // column letters.
  for (std::size_t i = open + 2; i < end; i += 3) out[i] = MirrorRow(out[i], size);
  return out;
}

// The 19-line setup nodes of handicaps 2 to 9, in mirrored rows.
constexpr std::array<std::string_view, 8> kHandicapNodes19 = {
    "B[DQBQD]",
    "B[DQBQDBQQ]",
    "B[DQBQDBQQBDD]",
    "B[DQBQDBQQBDDBKK]",
    "B[DQBQDBQQBDDBDKBQKBKK]",
    "B[DQBQDBQQBDDBDKBQKBKK]",
    "B[DQBQDBQQBDDBDKBQKBKQBKD]",
    "B[DDBQQBQDBDQBDKBQKBKDBKQBKK]",
};

}  // namespace

std::string reverseQipu(std::string_view text, int size) {
  try {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t end = text.find(';', pos);
      if (end == std::string_view::npos) {
        // Text after the last ";" is copied as it stands, without mirroring.
        out += text.substr(pos);
        break;
      }
      out += MirrorNode(text.substr(pos, end - pos + 1), size);
      pos = end + 1;
    }
    return out;
  } catch (const RecordError& e) {
    Messages().ShowMessage(QStringLiteral("error in reverseQipu = ") + QString::fromStdString(e.what()));
    return {};
  }
}

std::string RemoveVariationBlocks(std::string_view text) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t v = text.find("<V"); v != std::string_view::npos; v = text.find("<V", pos)) {
    out += text.substr(pos, v - pos);
    const std::size_t bracket = out.rfind(']');
    // Cutting back to the bracket drops the ";" before the block, since the one after it follows:
    // "B[AB];<V1/V>;W[CD];" becomes "B[AB];W[CD];". With no bracket so far, everything collected
    // is dropped.
    out.erase(bracket == std::string::npos ? 0 : bracket + 1);
    int level = 1;
    std::size_t i = v + 2;
    // The level counts nested blocks, so an inner "/V>" does not end the outer block.
    while (i < text.size() && level > 0) {
      if (text.substr(i, 2) == "<V") {
        ++level;
        i += 2;
      } else if (text.substr(i, 3) == "/V>") {
        --level;
        i += 3;
      } else {
        ++i;
      }
    }
    pos = i;
  }
  out += text.substr(std::min(pos, text.size()));
  return out;
}

std::string RemoveMarkedBlocks(std::string_view text, std::string_view open, std::string_view close) {
  std::string out;
  std::size_t pos = 0;
  for (std::size_t start = text.find(open); start != std::string_view::npos; start = text.find(open, pos)) {
    out += text.substr(pos, start - pos);
    // These blocks do not nest: the first close marker after an open one ends the block.
    const std::size_t end = text.find(close, start + open.size());
    pos = end == std::string_view::npos ? text.size() : end + close.size();
  }
  out += text.substr(pos);
  return out;
}

std::string HandicapSetupNode(int count, int size) {
  if (count < 2 || count > 9) return {};
  std::string node(kHandicapNodes19[static_cast<std::size_t>(count - 2)]);
  if (size == 19) return node;
  // The 19-line layout uses lines 4 (D), 10 (K) and 16 (Q); smaller boards use their own star
  // lines, the fourth from the edge from 10 lines up and the third below.
  const int edge = size >= 10 ? 4 : 3;
  const int far = size + 1 - edge;
  const bool hasCentre = size % 2 != 0;
  if (edge >= far || (!hasCentre && node.find('K') != std::string::npos)) return {};
  for (std::size_t i = 2; i + 1 < node.size(); ++i) {
    const bool point = (i - 2) % 3 != 2;  // every third character from the fifth is a colour letter
    if (!point) continue;
    const char letter = node[i];
    const int line = letter == 'D' ? edge : letter == 'Q' ? far : (size + 1) / 2;
    node[i] = BoardIndexToLetter(line)[0];
  }
  return node;
}

std::string PrepareMoveText(std::string_view moves, int size) {
  std::string text = RemoveVariationBlocks(moves);
  text = RemoveMarkedBlocks(text, "<C", "/C>");
  text = RemoveMarkedBlocks(text, "<T", "/T>");
  // Upper-casing comes after the removals, so block markers are matched as written, and before the
  // test for Z below.
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  text = reverseQipu(text, size);
  // A handicap node such as "B[Z2]" is five characters long; its ";" stays behind the setup node.
  // This follows the mirroring because the setup nodes are already in mirrored rows and would
  // otherwise be turned back.
  if (text.size() >= 5 && text[2] == 'Z') {
    const std::string setup = HandicapSetupNode(text[3] - '0', size);
    if (!setup.empty()) text.replace(0, 5, setup);
  }
  return text;
}

}  // namespace qz
