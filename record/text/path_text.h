#pragma once
#include <string>
#include <string_view>

#include "record/tree/node_text_style.h"
#include "record/tree/step_node.h"

// Path texts: the short node texts from the top of a move tree down to one node, which the board
// view and the move-number board replay node by node, and the routines that cut and strip them.
namespace qz {

// One of the node text forms, such as GetCorStrWithColor_EX.
using TNodeTextForm = std::string (*)(const TStepNode& node, TNodeTextStyle style);

// The texts in the given form of the nodes from the top of the tree to node: for each line on the
// way down, its nodes from the head up to the node it leads to. When StartP is node, the part of
// node's own line is wrapped in "{" and "}".
[[nodiscard]] std::string PathTextInForm(const TStepNode& node, const TStepNode* StartP, TNodeTextForm form,
                                         TNodeTextStyle style);

// PathTextInForm with the GetCorStrWithColor_EX texts; the judging style writes the
// GetCorStrWithColor texts, which its replay reads back.
[[nodiscard]] std::string StepStrToTop(const TStepNode& node, const TStepNode* StartP = nullptr,
                                       TNodeTextStyle style = TNodeTextStyle::Record);
// As StepStrToTop with the GetCorStrWithColor_Comment texts.
[[nodiscard]] std::string StepStrToTopWithComment(const TStepNode& node, const TStepNode* StartP = nullptr,
                                                  TNodeTextStyle style = TNodeTextStyle::Record);
// As StepStrToTop with the sgfstr_pure texts, leaving out the head of every top-level line
// (a copy of the main line's first move in solution and reference lines) unless it is node.
[[nodiscard]] std::string StepStrToTop_pure(const TStepNode& node, TNodeTextStyle style = TNodeTextStyle::Record);

// Takes the first node text off a path text: through its ";" and the tag blocks after its "]",
// or, in the legacy form "]" count blocks, through the count, that many blocks and one more
// character. Never returns an empty node for a non-empty text, so a caller's loop ends.
[[nodiscard]] std::string_view CutNextStepNode(std::string_view& text);

// The trimmed text with every outermost angle-bracket block removed; an unclosed "<" and what
// follows it stay.
[[nodiscard]] std::string StripTagBlocks(std::string_view text);

}  // namespace qz
