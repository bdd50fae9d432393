// Writes the four shape tables of the judging library ("FourShapeAll.dat", "FiveShapeAll.dat",
// "SixShapeAll.dat", "ShapeData.dat") into a folder, and a C++ source that builds the same bytes
// into the library.
//
// usage: gen_shape_tables <table folder> <generated .cpp>
//
// Table layout: a little-endian 16-bit record count, then records [L, rows (0 for a line),
// columns, cells..., key bytes...] where L counts the bytes after itself.
//
// The key tables hold every placement (rotation and reflection) of a connected shape of four, five
// or six points, less the straight lines, the filled rectangles and a few 3 by 3 placements the
// eye-status rules never look up. Cells are 0x00 for a point of the shape and 0xFF outside; the
// four key bytes name the end points of the shape (points with exactly one neighbour inside it) as
// column * 16 + row, both from 1, in reading order, padded with 0xFF.
//
// The pattern table lists placements of small shapes, each with the stone fillings that make a
// living shape; a filling names the cells (numbered in reading order) that hold a stone (0x01),
// the other cells of the shape are empty (0x00), cells outside are 0xFF.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kPoint = 0x00;
constexpr std::uint8_t kStone = 0x01;
constexpr std::uint8_t kOutside = 0xFF;
constexpr std::uint8_t kNoKey = 0xFF;
constexpr std::size_t kKeyCount = 4;

// A placement drawn row by row: 'X' a cell of the shape, '.' outside.
using Drawing = std::vector<std::string>;

std::string DrawingText(const Drawing& d) {
  std::string text;
  for (const std::string& row : d) text += (text.empty() ? "" : "/") + row;
  return text;
}

Drawing ParseDrawing(const std::string& text) {
  Drawing d;
  std::stringstream in(text);
  for (std::string row; std::getline(in, row, '/');) d.push_back(row);
  return d;
}

// Every fixed placement of a connected shape of n cells, drawn in its bounding box.
std::set<Drawing> FixedShapes(int n) {
  using Cells = std::set<std::pair<int, int>>;  // (row, column)
  auto normalised = [](const Cells& cells) {
    int minR = cells.begin()->first;
    int minC = cells.begin()->second;
    for (const auto& [r, c] : cells) {
      minR = std::min(minR, r);
      minC = std::min(minC, c);
    }
    Cells moved;
    for (const auto& [r, c] : cells) moved.insert({r - minR, c - minC});
    return moved;
  };
  std::set<Cells> shapes{{{0, 0}}};
  for (int size = 1; size < n; ++size) {
    std::set<Cells> grown;
    for (const Cells& shape : shapes)
      for (const auto& [r, c] : shape)
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          Cells bigger = shape;
          if (bigger.insert({r + dr, c + dc}).second) grown.insert(normalised(bigger));
        }
    shapes = std::move(grown);
  }
  std::set<Drawing> drawings;
  for (const Cells& shape : shapes) {
    int rows = 0;
    int columns = 0;
    for (const auto& [r, c] : shape) {
      rows = std::max(rows, r + 1);
      columns = std::max(columns, c + 1);
    }
    Drawing d(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
    for (const auto& [r, c] : shape) d[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 'X';
    drawings.insert(d);
  }
  return drawings;
}

bool Filled(const Drawing& d) {
  return std::all_of(d.begin(), d.end(), [](const std::string& row) { return row.find('.') == std::string::npos; });
}

// The end points of a shape as key bytes, in reading order.
Bytes EndPointKeys(const Drawing& d) {
  auto cell = [&](int r, int c) {
    return r >= 0 && c >= 0 && r < static_cast<int>(d.size()) && c < static_cast<int>(d[0].size()) &&
           d[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 'X';
  };
  Bytes keys;
  for (int r = 0; r < static_cast<int>(d.size()); ++r)
    for (int c = 0; c < static_cast<int>(d[0].size()); ++c) {
      if (!cell(r, c)) continue;
      const int neighbours = cell(r - 1, c) + cell(r + 1, c) + cell(r, c - 1) + cell(r, c + 1);
      if (neighbours == 1) keys.push_back(static_cast<std::uint8_t>((c + 1) << 4 | (r + 1)));
    }
  return keys;
}

// A table under construction: the count header, then the records.
Bytes NewTable() { return Bytes{0, 0}; }

void SetRecordCount(Bytes& table, int records) {
  table[0] = static_cast<std::uint8_t>(records & 0xFF);
  table[1] = static_cast<std::uint8_t>(records >> 8);
}

void AppendRecord(Bytes& table, const Bytes& body) {
  if (body.size() > 255) throw std::runtime_error("record too long");
  table.push_back(static_cast<std::uint8_t>(body.size()));
  table.insert(table.end(), body.begin(), body.end());
}

Bytes KeyRecord(const Drawing& d, const Bytes& keys) {
  Bytes body{static_cast<std::uint8_t>(d.size()), static_cast<std::uint8_t>(d[0].size())};
  for (const std::string& row : d)
    for (char ch : row) body.push_back(ch == 'X' ? kPoint : kOutside);
  Bytes padded = keys;
  if (padded.size() > kKeyCount) throw std::runtime_error("more than four end points: " + DrawingText(d));
  padded.resize(kKeyCount, kNoKey);
  body.insert(body.end(), padded.begin(), padded.end());
  return body;
}

struct KeyTableRule {
  int points;
  std::vector<std::pair<int, int>> boxes;  // (rows, columns) in the order the records are grouped
  std::vector<std::string> excluded;       // placements left out besides lines and filled boxes
  std::string stored_twice;                // a placement stored again with its keys reversed
};

// One key table: the records of each box in turn, placements of a box in drawing order.
Bytes KeyTable(const KeyTableRule& rule, int& records) {
  std::set<Drawing> excluded;
  for (const std::string& text : rule.excluded) excluded.insert(ParseDrawing(text));
  std::map<std::pair<int, int>, std::vector<Drawing>> byBox;
  for (const Drawing& d : FixedShapes(rule.points)) {
    if (d.size() == 1 || d[0].size() == 1 || Filled(d) || excluded.count(d)) continue;
    byBox[{static_cast<int>(d.size()), static_cast<int>(d[0].size())}].push_back(d);
  }
  Bytes table = NewTable();
  records = 0;
  for (const auto& box : rule.boxes) {
    for (const Drawing& d : byBox[box]) {
      const Bytes keys = EndPointKeys(d);
      AppendRecord(table, KeyRecord(d, keys));
      ++records;
      if (DrawingText(d) == rule.stored_twice) {
        AppendRecord(table, KeyRecord(d, Bytes(keys.rbegin(), keys.rend())));
        ++records;
      }
    }
    byBox.erase(box);
  }
  if (!byBox.empty()) throw std::runtime_error("a placement has a box of no group");
  SetRecordCount(table, records);
  return table;
}

// A placement of the pattern table: "line XXX" or "<rows>x<columns> <drawing>", and its fillings.
struct PatternRow {
  const char* placement;
  const char* fillings;
};

// clang-format off
const PatternRow kPatternRows[] = {
    {"line XXX", "- 1 3"},
    {"2x2 X./XX", "- 1 3"},
    {"2x2 XX/.X", "- 1 3"},
    {"2x2 XX/X.", "- 3 2"},
    {"2x2 .X/XX", "- 1 2"},
    {"line XXXX", "- 1 4 13 24 12 34 124 134 3 2"},
    {"4x2 XX/X./X./X.", "-"},
    {"4x2 .X/.X/.X/XX", "-"},
    {"4x2 XX/.X/.X/.X", "-"},
    {"4x2 X./X./X./XX", "-"},
    {"3x2 XX/X./X.", "- 2 12 123 124 23 24 4 14 34 1 3"},
    {"3x2 X./X./XX", "- 4 34 234 134 24 14 1 13 12 3 2"},
    {"3x2 XX/.X/.X", "- 1 12 123 124 13 14 4 24 34 2 3"},
    {"3x2 .X/.X/XX", "- 3 34 234 134 23 13 1 14 12 4 2"},
    {"2x3 XXX/X..", "- 4 14 134 24 234 34 1 2 23 13"},
    {"2x3 X../XXX", "- 1 12 124 13 134 14 2 3 34 24"},
    {"2x3 XXX/..X", "- 4 34 134 24 124 14 3 2 12 13"},
    {"2x3 ..X/XXX", "- 1 14 124 13 123 12 4 3 23 24"},
    {"3x2 X./XX/X.", "- 1 13 134 14 4 34"},
    {"3x2 .X/XX/.X", "- 1 12 124 14 4 24"},
    {"2x3 .X./XXX", "- 2 24 124 12 4 14"},
    {"2x3 XXX/.X.", "- 1 13 134 14 3 34"},
    {"2x3 XXX/.XX", "- 1 13 134 1345 135 14 145 15 125"},
    {"2x3 .XX/XXX", "- 3 35 135 1235 235 13 123 23 234"},
    {"2x3 XXX/XX.", "- 3 13 135 1345 134 35 345 34 234"},
    {"2x3 XX./XXX", "- 5 35 235 1235 135 25 125 15 145"},
    {"3x2 X./XX/XX", "- 1 13 135 1345 134 14 145 15 125 3 35 345 34 5 45 4"},
    {"3x2 XX/XX/X.", "- 5 45 245 1245 145 15 125 25 235 4 24 124 14 2 12 1"},
    {"3x2 .X/XX/XX", "- 1 12 124 1245 125 15 145 14 134 2 24 245 25 4 45 5"},
    {"3x2 XX/XX/.X", "- 5 35 135 1235 235 25 125 15 145 3 13 123 23 1 12 2"},
    {"2x3 .XX/XX.", "- 2 12 123 24 234 23 1 13 4 34 3"},
    {"3x2 X./XX/.X", "- 1 12 124 13 134 14 2 24 3 34 4"},
    {"3x2 .X/XX/X.", "- 1 13 134 12 124 14 3 34 2 24 4"},
    {"2x3 XX./.XX", "- 1 12 124 13 134 14 2 24 3 34 4"},
    {"2x3 XXX/XXX", "- 4 14 124 1234 12346 1246 145 1456 13456 1345 134 1346 146 1 12 126 1236 123 456 5 25 56 356 1356 156 35 15 135 6 46 26 246 236 2346 16 3 23 13 34 345 3456 2"},
    {"3x2 XX/XX/XX", "- 1 12 124 1246 12456 1245 123 1235 12356 1236 126 1256 125 2 24 245 2456 246 135 3 34 35 356 2356 235 36 23 236 5 15 45 145 456 1456 25 6 46 26 16 136 1356 4"},
    {"3x3 .X./XXX/.X.", "- 5 4 1 2 25 12 24 45 145 1245 15 14 124 125"},
    {"3x3 .X./XXX/XX.", "- 5 25 256 1256 12456 125 1245 245 56 456 1456 156 45 15 135 1356"},
    {"3x3 XX./XXX/.X.", "- 1 13 123 1236 12356 136 1356 135 12 125 1256 126 15 16 146 1246"},
    {"3x3 .X./XXX/.XX", "- 6 46 456 1456 12456 146 1246 246 56 256 1256 156 26 16 136 1356"},
    {"3x3 .XX/XXX/.X.", "- 2 25 125 1256 12356 256 2356 235 12 123 1236 126 23 26 246 1246"},
};
// clang-format on

Bytes PatternTable(int& records) {
  Bytes table = NewTable();
  records = 0;
  for (const PatternRow& row : kPatternRows) {
    std::stringstream placement(row.placement);
    std::string box;
    std::string drawingText;
    placement >> box >> drawingText;
    const Drawing d = ParseDrawing(drawingText);
    const bool line = box == "line";
    if (!line && box != std::to_string(d.size()) + "x" + std::to_string(d[0].size()))
      throw std::runtime_error(std::string("box does not match drawing: ") + row.placement);
    std::stringstream fillings(row.fillings);
    for (std::string filling; fillings >> filling;) {
      Bytes body{static_cast<std::uint8_t>(line ? 0 : d.size()), static_cast<std::uint8_t>(d[0].size())};
      int number = 0;
      for (const std::string& r : d)
        for (char ch : r) {
          if (ch != 'X') {
            body.push_back(kOutside);
            continue;
          }
          const char name = static_cast<char>('0' + ++number);
          body.push_back(filling.find(name) != std::string::npos ? kStone : kPoint);
        }
      AppendRecord(table, body);
      ++records;
    }
  }
  SetRecordCount(table, records);
  return table;
}

struct Table {
  const char* file;
  const char* symbol;
  Bytes bytes;
  int records = 0;
};

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string GeneratedSource(const std::vector<Table>& tables) {
  std::ostringstream out;
  out << "// Generated by tools/gen_shape_tables; do not edit.\n"
         "#include <array>\n#include <cstdint>\n\n#include \"judger/analysis/shapes/shape_tables.h\"\n\n"
         "namespace qz {\nnamespace {\n\n";
  for (const Table& t : tables) {
    out << "// " << t.file << ": " << t.records << " records\n";
    out << "constexpr std::array<std::uint8_t, " << t.bytes.size() << "> " << t.symbol << " = {";
    for (std::size_t i = 0; i < t.bytes.size(); ++i) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", t.bytes[i]);
      out << (i % 16 == 0 ? "\n    " : " ") << hex << (i + 1 < t.bytes.size() ? "," : "");
    }
    out << "};\n\n";
  }
  out << "}  // namespace\n\n"
         "std::span<const std::uint8_t> EmbeddedShapeTable(TShapeTable table) {\n"
         "  switch (table) {\n"
         "    case TShapeTable::Four: return "
      << tables[0].symbol << ";\n    case TShapeTable::Five: return " << tables[1].symbol
      << ";\n    case TShapeTable::Six: return " << tables[2].symbol
      << ";\n    case TShapeTable::Pattern: return " << tables[3].symbol
      << ";\n  }\n  return {};\n}\n\n}  // namespace qz\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_shape_tables <table folder> <generated .cpp>\n";
    return 2;
  }
  try {
    const KeyTableRule four{4, {{3, 2}, {2, 3}}, {}, ""};
    const KeyTableRule five{
        5, {{3, 2}, {2, 3}, {4, 2}, {2, 4}, {3, 3}}, {"X../XXX/.X.", "X../XXX/..X", ".X./XXX/X..", ".X./XXX/..X",
                                                      "..X/XXX/X..", "..X/XXX/.X."},
        ""};
    const KeyTableRule six{6,
                           {{4, 2}, {5, 2}, {3, 3}, {4, 3}, {2, 4}, {3, 4}, {2, 5}},
                           {"X../XXX/XX.", "X../XXX/X.X", "X../XXX/.XX", "..X/XXX/XX.", "..X/XXX/X.X", "..X/XXX/.XX"},
                           ".XX/XX./X../X.."};
    std::vector<Table> tables{{"FourShapeAll.dat", "kFourData", {}, 0},
                              {"FiveShapeAll.dat", "kFiveData", {}, 0},
                              {"SixShapeAll.dat", "kSixData", {}, 0},
                              {"ShapeData.dat", "kShapeData", {}, 0}};
    tables[0].bytes = KeyTable(four, tables[0].records);
    tables[1].bytes = KeyTable(five, tables[1].records);
    tables[2].bytes = KeyTable(six, tables[2].records);
    tables[3].bytes = PatternTable(tables[3].records);
    const std::string folder = argv[1];
    for (const Table& t : tables) {
      WriteFile(folder + "/" + t.file, std::string(t.bytes.begin(), t.bytes.end()));
      std::cout << t.file << ": " << t.records << " records, " << t.bytes.size() << " bytes\n";
    }
    WriteFile(argv[2], GeneratedSource(tables));
  } catch (const std::exception& e) {
    std::cerr << "gen_shape_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
