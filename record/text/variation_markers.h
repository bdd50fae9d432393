#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "record/tree/node_text_style.h"

// Old record texts mark a branching point with a pseudo node "[VV]" or "[XX]" followed by a
// count n and n "<V …/V>" blocks, the first of which holds the main continuation. Reading them
// needs them rewritten into the current form first.
namespace qz {

// Which legacy marker a text carried.
enum class TVariationMarkers : std::uint8_t { None = 0, XX = 1, VV = 2 };

struct TNormalizedText {
  std::string text;  // empty when the text is empty or a legacy marker is malformed
  TVariationMarkers kind = TVariationMarkers::None;
};

// In the judging style "[XX]" is no legacy marker: it is the stoneless marker move that style reads
// and writes, so only "[VV]" pseudo nodes are rewritten there.

// Whether the text may hold legacy markers: only then does NormalizeVariationMarkers change it.
[[nodiscard]] bool MayHoldVariationMarkers(std::string_view text, TNodeTextStyle style = TNodeTextStyle::Record);

// Rewrites every "[VV]" pseudo node (or, when there is none, every "[XX]" one): the first block
// becomes the continuation after the branching node and blocks 2..n stay as its variation
// blocks. A text without "<V" and "[XX]" is returned trimmed as it is.
[[nodiscard]] TNormalizedText NormalizeVariationMarkers(std::string_view text,
                                                        TNodeTextStyle style = TNodeTextStyle::Record);

}  // namespace qz
