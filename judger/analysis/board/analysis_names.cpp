/*
 * Turns a verdict value into its spelled name by using its number as an index into a fixed table,
 * so each table must keep the declaration order of its enumeration.
 */
#include "judger/analysis/board/analysis_names.h"

#include <array>

namespace qz {
namespace {

template <std::size_t N, typename Enum>
std::string_view NameIn(const std::array<std::string_view, N>& names, Enum value) {
  const auto i = static_cast<std::size_t>(value);
  // The array length is the bound: with 21 shape names, 20 gives "TSNOTDefined" and 21 gives "?".
  // The views point at string literals, so they stay valid after the call.
  return i < N ? names[i] : std::string_view("?");
}

}  // namespace

std::string_view ShapeNameText(TShapeName name) {
  static constexpr std::array<std::string_view, 21> kNames{
      "TSUNNamed", "TS1",  "TS2",   "TSZ3",  "TSL3",  "TSZ4", "TSQ4", "TSPJQ4", "TSD4", "TSF4",        "TSZ5",
      "TSQ5",      "TSD5", "TSDB5", "TSMH5", "TSFQ5", "TSZ6", "TSB6", "TSQ6",   "TSMH6", "TSNOTDefined"};
  return NameIn(kNames, name);
}

std::string_view EyeStatusText(TEyeStatus status) {
  static constexpr std::array<std::string_view, 7> kNames{"ESNone",    "ESFake", "ESSemi",      "ESOne",
                                                          "ESOneSemi", "ESMore", "ESNotDefined"};
  return NameIn(kNames, status);
}

std::string_view LiveStatusText(TLiveStatus status) {
  static constexpr std::array<std::string_view, 6> kNames{"LSLive",    "LSDead",    "LSDLive",
                                                          "LSNotClear", "LSNotGood", "LSJustOK"};
  return NameIn(kNames, status);
}

}  // namespace qz
