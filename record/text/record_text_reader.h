#pragma once
#include <string_view>

#include "record/tree/node_text_style.h"
#include "record/tree/step_node.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

// Readers of the record text. They raise no error: a node or tag they cannot read ends the
// reading of its line, and the nodes read so far stay. Drawing tags are looked up in the
// record's drawing-data buffer (which may be empty).
namespace qz {

// Variation blocks nested deeper than this end the reading of the line that holds them.
inline constexpr int kMaxVariationDepth = 256;

// Reads a set text into set and returns the last node read of its current line. A top-level set
// reads the top-level form, in which "<M …/M>" holds a main solution line and "<R …/R>" a
// reference line and the text outside them the main line: it replaces the set's lines by every
// line of the text, in text order, with the main line current. Any other text is one line, added
// to the right of the current line and made current.
TStepNode* AddStep(TSubSteps& set, std::string_view inStep, std::string_view buffer,
                   TNodeTextStyle style = TNodeTextStyle::Record);

// Reads a line text into line, each node added after the line's current node; returns the last
// node created, none when none was.
TStepNode* AddStep(TSteps& line, std::string_view inStep, std::string_view buffer,
                   TNodeTextStyle style = TNodeTextStyle::Record);

// Gives node the value of a tag that move nodes and the initial node read alike: C comment, G
// chosen points, T marks, A audio id and length, J emotion id, N analysis id. False for any
// other letter, which the caller reads in its own way.
[[nodiscard]] bool SetCommonNodeTag(TStepNode& node, char letter, std::string_view value);

}  // namespace qz
