#pragma once
#include <sstream>
#include <string>

#include "platform/text.h"
#include "record/text/record_text_writer.h"
#include "record/tree/steps.h"
#include "record/tree/sub_steps.h"

// A compact, writer-independent description of a move tree for comparing trees in tests:
// "B[PD]{c=hi}(W[DD] | W[CC])" is a black move at PD with a comment and two variation lines.
namespace qz::test {

// The losses a record text round trip is allowed: values are written with "<" and ">" made
// full-width, every value but the comment is trimmed on reading, the AI-step id is read as the
// choice text, and every top-level kind other than main and solution comes back as reference.
struct Expectation {
  bool afterRoundTrip = false;
};

inline std::string Value(const std::string& value, bool trimmed, Expectation e) {
  if (!e.afterRoundTrip) return value;
  const std::string safe = SafeTagValue(value);
  return trimmed ? Trim(safe) : safe;
}

inline void DumpField(std::ostringstream& out, const char* name, const std::string& value) {
  if (!value.empty()) out << '{' << name << '=' << value << '}';
}

inline std::string PointText(const TStepNode& node) {
  if (node.YValue() == kPassRow || node.YValue() == kMarkerRowW) return "[pass]";
  if (node.YValue() == kHandicapRow) return "[hc" + std::to_string(node.XValue()) + "]";
  return "[" + BoardIndexToLetter(node.XValue()) + BoardIndexToLetter(node.YValue()) + "]";
}

inline void DumpSetInto(std::ostringstream& out, const TSubSteps& set, Expectation e);

inline void DumpNode(std::ostringstream& out, const TStepNode& node, Expectation e) {
  out << (node.GetColor() == 1 ? 'B' : node.GetColor() == 2 ? 'W' : '?') << PointText(node);
  DumpField(out, "s", node.ShapeStr);
  DumpField(out, "c", Value(node.Comment, false, e));
  DumpField(out, "g", Value(node.chosenPointStr, true, e));
  DumpField(out, "t", Value(node.GraphStr, true, e));
  if (!node.AudioStr.empty() || !e.afterRoundTrip)
    DumpField(out, "a", Value(node.AudioStr, true, e) + (node.AudioLen.empty() ? "" : "/" + Value(node.AudioLen, true, e)));
  DumpField(out, "j", Value(node.EmotionStr, true, e));
  if (!e.afterRoundTrip) DumpField(out, "ai", node.AIStepStr);
  DumpField(out, "n", Value(node.AIANStr, true, e));
  if (node.NodeEnd != TNodeEndType::tneNone) out << "{e=" << int(node.NodeEnd) << '}';
  const std::string& choice = (e.afterRoundTrip && node.xuanzeStr.empty()) ? node.AIStepStr : node.xuanzeStr;
  DumpField(out, "x", Value(choice, true, e));
  for (const TDrawPoint& drawing : node.DrawingData) {
    out << "{d" << int(drawing.DrawMethod);
    for (const TRealPoint& p : drawing.Data) out << ' ' << p.x << ',' << p.y;
    out << '}';
  }
  if (node.SubSteps() && node.SubSteps()->Count() > 0) DumpSetInto(out, *node.SubSteps(), e);
}

inline void DumpLine(std::ostringstream& out, const TSteps& line, Expectation e) {
  const char* separator = "";
  for (const TStepNode* node = line.HeadNode(); node; node = node->nextNode()) {
    out << separator;
    DumpNode(out, *node, e);
    separator = " ";
  }
}

inline int KindAfter(TListType kind, Expectation e) {
  const int value = static_cast<int>(kind);
  return (e.afterRoundTrip && value > static_cast<int>(TListType::tlRef)) ? static_cast<int>(TListType::tlRef) : value;
}

inline void DumpSetInto(std::ostringstream& out, const TSubSteps& set, Expectation e) {
  if (set.parent()) {
    out << '(';
    for (int i = 0; i < set.Count(); ++i) {
      if (i > 0) out << " | ";
      DumpLine(out, *set.Item(i), e);
    }
    out << ')';
    return;
  }
  for (int i = 0; i < set.Count(); ++i) {
    out << KindAfter(set.Item(i)->selfType, e) << ": ";
    DumpLine(out, *set.Item(i), e);
    out << '\n';
  }
}

// The description of a set: one line per top-level line ("kind: nodes"), or "(line | line)".
inline std::string Dump(const TSubSteps& set, Expectation e = {}) {
  std::ostringstream out;
  DumpSetInto(out, set, e);
  return out.str();
}

// The description of one line's nodes.
inline std::string Dump(const TSteps& line, Expectation e = {}) {
  std::ostringstream out;
  DumpLine(out, line, e);
  return out.str();
}

}  // namespace qz::test
