/*
 * Turns nodes, lines and sets of a move tree into record text by appending to one output string.
 * The public functions are thin: they pick the form and its tags, while the Append helpers hold
 * the format. Lines go through AppendLine, which walks variations with a stack of its own instead
 * of recursing. The style is handed down unchanged, since it decides how special rows are written
 * and which tags some short forms carry. Writing a full node calls its OnRequest callback, so it
 * can have effects outside the returned string.
 */
#include "record/text/record_text_writer.h"

#include <vector>

namespace qz {
namespace {

constexpr std::string_view kInfoNodeText = "基础信息";
constexpr std::string_view kFullWidthLess = "＜";
constexpr std::string_view kFullWidthGreater = "＞";

// An empty value writes nothing, so callers pass fields without testing them first. Letter C with
// the value "a<b" gives "<C a＜b/C>".
void AppendTag(std::string& out, char letter, std::string_view value) {
  if (value.empty()) return;
  out += '<';
  out += letter;
  out += ' ';
  out += SafeTagValue(value);
  out += '/';
  out += letter;
  out += '>';
}

// Colour 1 gives B and any other value W, 0 included, which is why StartShortForm deals with
// colour 0 before calling this.
void AppendColourLetter(std::string& out, const TStepNode& node) { out += node.GetColor() == 1 ? 'B' : 'W'; }

void AppendPointPart(std::string& out, const TStepNode& node, TNodeTextStyle style) {
  // Special rows are tested before any letters are formed, because a pass, a handicap node and the
  // judging marker are told by their row alone. The pass row itself depends on the style.
  if (node.YValue() == PassRow(style)) {
    out += "[WW]";
  } else if (node.YValue() == kHandicapRow) {
    // The column of a handicap node is written as a plain number: X 4 gives "[Z4]".
    out += "[Z" + std::to_string(node.XValue()) + "]";
  } else if (style == TNodeTextStyle::Judging && node.YValue() == kMarkerRowX) {
    out += "[XX]";
  } else {
    out += '[';
    out += BoardIndexToLetter(node.XValue());
    out += BoardIndexToLetter(node.YValue());
    // Only an ordinary point carries ShapeStr, inside the brackets right after its two letters;
    // the special rows above leave it out.
    out += node.ShapeStr;
    out += ']';
  }
}

void AppendBare(std::string& out, const TStepNode& node, TNodeTextStyle style) {
  if (node.XValue() == 0 && node.YValue() == 0) out += 'I';
  else AppendColourLetter(out, node);
  AppendPointPart(out, node, style);
}

void AppendAudio(std::string& out, const TStepNode& node) {
  // The id decides whether there is a tag, so a length without an id is dropped. Both values share
  // one block, split by a space: "12" and "30" give "<A 12 30/A>".
  if (node.AudioStr.empty()) return;
  out += "<A " + SafeTagValue(node.AudioStr) + " " + SafeTagValue(node.AudioLen) + "/A>";
}

void AppendVerdict(std::string& out, const TStepNode& node) {
  // The verdict is stored as the number of its enum value, so renumbering TNodeEndType would
  // change the meaning of written texts. No tag stands for tneNone.
  if (node.NodeEnd != TNodeEndType::tneNone)
    AppendTag(out, 'E', std::to_string(static_cast<int>(node.NodeEnd)));
}

// Declared ahead because AppendFull and AppendSet reach each other through AppendBlock and
// AppendLine. That cycle ends after one round, since AppendLine asks AppendFull for no variations.
void AppendSet(std::string& out, const TSubSteps& set, TNodeTextStyle style);

void AppendFull(std::string& out, const TStepNode& node, bool withVariations, TNodeTextStyle style) {
  AppendBare(out, node, style);
  AppendTag(out, 'C', node.Comment);
  AppendTag(out, 'G', node.chosenPointStr);
  AppendTag(out, 'T', node.GraphStr);
  AppendAudio(out, node);
  AppendTag(out, 'J', node.EmotionStr);
  AppendTag(out, 'P', node.AIStepStr);
  AppendTag(out, 'N', node.AIANStr);
  if (node.OnRequest) {
    // The callback runs on each full write of the node, so writing the same tree twice asks twice.
    const std::uint32_t offset = node.OnRequest(node);
    if (offset != kNoDrawingBlock) AppendTag(out, 'D', std::to_string(offset));
  }
  AppendVerdict(out, node);
  AppendTag(out, 'P', node.xuanzeStr);
  if (withVariations && node.SubSteps()) AppendSet(out, *node.SubSteps(), style);
}

// Writes each node's full text and ";". A node's variation blocks come between its tags and its
// ";"; they are written from an explicit stack holding the node being written at each depth, so
// that variations of any depth are written.
void AppendLine(std::string& out, const TSteps& line, TNodeTextStyle style) {
  struct Open {
    const TStepNode* node;
    // Index of the variation to write next; once it reaches the set's count, the node is ready for
    // its ";".
    int nextVariation = 0;
  };
  std::vector<Open> open;
  const auto start = [&](const TStepNode* node) {
    // Variations are switched off here because the loop below writes them; switching them on would
    // write each block twice and recurse with the nesting depth.
    AppendFull(out, *node, false, style);
    open.push_back({node});
  };
  if (line.HeadNode()) start(line.HeadNode());
  while (!open.empty()) {
    // For B[AA] with the variation W[BB], the loop writes "<V " and W[BB], then ";" and "/V>" as
    // that line ends, and on returning to B[AA] its own ";": "B[AA]<V W[BB];/V>;".
    Open& top = open.back();
    const TSubSteps* set = top.node->SubSteps();
    if (set && top.nextVariation < set->Count()) {
      // The index moves on before start is called, because push_back may reallocate the vector and
      // leave top dangling.
      const TStepNode* head = set->Item(top.nextVariation++)->HeadNode();
      out += "<V ";
      if (head) start(head);  // top is no longer valid
      else out += "/V>";
      continue;
    }
    out += ';';
    // Copied out first, since pop_back destroys the entry top refers to.
    const TStepNode* done = top.node;
    open.pop_back();
    // The next node takes the place of the popped one, so the stack grows with the nesting depth
    // and not with the length of a line.
    if (done->nextNode()) start(done->nextNode());
    else if (!open.empty()) out += "/V>";  // a variation line ended
  }
}

void AppendBlock(std::string& out, char letter, const TSteps& line, TNodeTextStyle style) {
  out += '<';
  out += letter;
  out += ' ';
  AppendLine(out, line, style);
  out += '/';
  out += letter;
  out += '>';
}

void AppendSet(std::string& out, const TSubSteps& set, TNodeTextStyle style) {
  for (int i = 0; i < set.Count(); ++i) {
    const TSteps& line = *set.Item(i);
    // A set with a parent node holds variations: the kind of its lines is ignored and no line
    // break is written.
    if (set.parent()) {
      AppendBlock(out, 'V', line, style);
      continue;
    }
    if (line.selfType == TListType::tlMain) AppendLine(out, line, style);
    else AppendBlock(out, line.selfType == TListType::tlMainSolve ? 'M' : 'R', line, style);
    out += "\r\n";
  }
}

// The short forms start with the colour letter and point part; a node of colour 0 (information
// node) is the fixed text instead. Returns false for that case.
bool StartShortForm(std::string& out, const TStepNode& node, TNodeTextStyle style) {
  if (node.GetColor() == 0) {
    // Callers return at once on false, so this text gets neither tags nor a closing ";".
    out = kInfoNodeText;
    return false;
  }
  // The colour letter is used even at point 0,0, where AppendBare would write I.
  AppendColourLetter(out, node);
  AppendPointPart(out, node, style);
  return true;
}

}  // namespace

std::string SafeTagValue(std::string_view value) {
  std::string safe;
  safe.reserve(value.size());
  // Going byte by byte is enough for UTF-8, where "<" and ">" never occur inside a multi-byte
  // character.
  for (char ch : value) {
    if (ch == '<') safe += kFullWidthLess;
    else if (ch == '>') safe += kFullWidthGreater;
    else safe += ch;
  }
  return safe;
}

std::string SgfString(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  AppendBare(out, node, style);
  return out;
}

std::string SGFStr(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  AppendFull(out, node, true, style);
  return out;
}

std::string SGFStr_EX(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  AppendFull(out, node, false, style);
  return out;
}

std::string sgfstr_pure(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  AppendBare(out, node, style);
  AppendTag(out, 'C', node.Comment);
  AppendTag(out, 'T', node.GraphStr);
  out += ';';
  return out;
}

std::string GetCorStrWithColor(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  if (!StartShortForm(out, node, style)) return out;
  AppendTag(out, 'C', node.Comment);
  if (style == TNodeTextStyle::Judging) {  // the judging library's nodes carry no other tags
    AppendVerdict(out, node);
    AppendTag(out, 'T', node.GraphStr);
    out += ';';
    return out;
  }
  // Written by hand because this form has a space before the closing marker, which AppendTag does
  // not give: "PD" becomes "<G PD /G>".
  if (!node.chosenPointStr.empty()) out += "<G " + SafeTagValue(node.chosenPointStr) + " /G>";
  AppendVerdict(out, node);
  AppendTag(out, 'T', node.GraphStr);
  AppendAudio(out, node);
  AppendTag(out, 'J', node.EmotionStr);
  AppendTag(out, 'P', node.AIStepStr);
  AppendTag(out, 'N', node.AIANStr);
  AppendTag(out, 'P', node.xuanzeStr);
  out += ';';
  return out;
}

std::string GetCorStrWithColor_EX(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  if (!StartShortForm(out, node, style)) return out;
  if (style == TNodeTextStyle::Judging) AppendVerdict(out, node);
  else AppendTag(out, 'P', node.xuanzeStr);
  out += ';';
  return out;
}

std::string GetCorStrWithColor_Comment(const TStepNode& node, TNodeTextStyle style) {
  std::string out;
  if (!StartShortForm(out, node, style)) return out;
  AppendTag(out, 'P', node.xuanzeStr);
  AppendTag(out, 'C', node.Comment);
  AppendTag(out, 'T', node.GraphStr);
  out += ';';
  return out;
}

std::string SGFStr(const TSteps& line, TNodeTextStyle style) {
  std::string out;
  AppendLine(out, line, style);
  return out;
}

std::string SGFStr(const TSubSteps& set, TNodeTextStyle style) {
  std::string out;
  AppendSet(out, set, style);
  return out;
}

std::string GetRefZhengjie(TSubSteps& set, TNodeTextStyle style) {
  std::string text;
  for (const TSteps* line : set.RefLines()) {
    text += '{';
    // Starts at the second node; a line with no head or only a head gives "{}". Bare texts follow
    // one another without ";", as in "{W[EE]B[CC]}".
    for (const TStepNode* node = line->HeadNode() ? line->HeadNode()->nextNode() : nullptr; node;
         node = node->nextNode())
      text += SgfString(*node, style);
    text += '}';
  }
  return text;
}

std::string GetMainFirstStep(const TSubSteps& set, TNodeTextStyle style) {
  const TStepNode* head = set.MainLineHead();
  // SGFStr_EX ends without ";", so it is added here.
  return head ? SGFStr_EX(*head, style) + ";" : std::string();
}

}  // namespace qz
