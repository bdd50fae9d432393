#pragma once
#include <string>
#include <string_view>

#include "record/tree/node_text_style.h"
#include "record/tree/step_node.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

// Writers of the record text, the system's own text form of a move tree. A node is its bare text
// (colour letter and point part, "B[PD]", "W[WW]" a pass, "B[Z4]" a handicap node, "I[00…]" the
// initial node) followed by tag blocks "<L value/L>"; a line is its nodes each followed by ";".
// The text has no escaping, so every tag value is written with "<" and ">" as the full-width
// "＜" and "＞": a value can then never open or close a block, and every text written here reads
// back with the record text reader.
namespace qz {

// A tag value made safe for the text: "<" and ">" become "＜" and "＞".
[[nodiscard]] std::string SafeTagValue(std::string_view value);

// The bare node text: colour letter (I for the initial node) and point part with setup stones.
[[nodiscard]] std::string SgfString(const TStepNode& node, TNodeTextStyle style = TNodeTextStyle::Record);
// The full node text: bare text, tags C G T A J P N D E P, then the variation blocks. Asks the
// node's OnRequest for its drawing block, which may append to the owner's drawing buffer.
[[nodiscard]] std::string SGFStr(const TStepNode& node, TNodeTextStyle style = TNodeTextStyle::Record);
// The full node text without the variation blocks.
[[nodiscard]] std::string SGFStr_EX(const TStepNode& node, TNodeTextStyle style = TNodeTextStyle::Record);
// Bare text, comment and marks, then ";".
[[nodiscard]] std::string sgfstr_pure(const TStepNode& node, TNodeTextStyle style = TNodeTextStyle::Record);
// Colour letter and point part, then every tag but the drawing tag (the judging style: the
// comment, verdict and marks tags), then ";"; "基础信息" for a node of colour 0.
[[nodiscard]] std::string GetCorStrWithColor(const TStepNode& node, TNodeTextStyle style = TNodeTextStyle::Record);
// Colour letter and point part, the choice text (the judging style: the verdict tag), then ";";
// "基础信息" for a node of colour 0.
[[nodiscard]] std::string GetCorStrWithColor_EX(const TStepNode& node,
                                                TNodeTextStyle style = TNodeTextStyle::Record);
// As GetCorStrWithColor_EX with the comment and marks before the ";".
[[nodiscard]] std::string GetCorStrWithColor_Comment(const TStepNode& node,
                                                     TNodeTextStyle style = TNodeTextStyle::Record);

// The line text: each node's full text followed by ";".
[[nodiscard]] std::string SGFStr(const TSteps& line, TNodeTextStyle style = TNodeTextStyle::Record);
// The set text. Below a node: "<V " line "/V>" for each line. A top-level set: each line by its
// kind, the main line as it is, a main solution line as "<M " line "/M>", any other as
// "<R " line "/R>", each followed by CR LF.
[[nodiscard]] std::string SGFStr(const TSubSteps& set, TNodeTextStyle style = TNodeTextStyle::Record);

// For each reference line GetRefNum counts: "{", the bare texts of its nodes after the head, "}".
[[nodiscard]] std::string GetRefZhengjie(TSubSteps& set, TNodeTextStyle style = TNodeTextStyle::Record);
// The full text (without variations) of the main line's head followed by ";"; empty without a
// current line, a main line or a head. Asks the head for its drawing block.
[[nodiscard]] std::string GetMainFirstStep(const TSubSteps& set, TNodeTextStyle style = TNodeTextStyle::Record);

}  // namespace qz
