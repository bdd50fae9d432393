/*
 * Sets the header and the initial node's tags, loads the moves from a text, then adds drawings and
 * media to single nodes. NodeOf finds those nodes by line and move, so the text has to be loaded
 * first. Media go to the current step, so SetCurrentStep comes before each group of Add calls.
 */
#include "record/testing/rich_record.h"

#include "record/testing/qipu_test_support.h"

namespace qz::test {

void BuildRichRecord(TAliasQipu& record) {
  record.CopyRight = "版权所有";
  record.CommentBy = "评注";
  record.BPlayer = "黑方";
  record.WPlayer = "白方";
  record.MatchName = "第一届 <比赛>";
  record.MatchResult = "B+R";
  record.MatchLocation = "北京";
  record.MatchTime = "2024-05-01";
  record.MainVersion = 3;
  record.MinorVersion = 2;
  record.BoardSize = 19;
  record.QipuType = TEditType::teSelection;
  TStepNode& init = record.InitStep();
  init.Comment = " 起始局面 ";
  init.GraphStr = "0DD1QQ";
  init.chosenPointStr = "CCDD";
  init.AudioStr = "9";
  init.AudioLen = "3.5";
  init.EmotionStr = "8";
  init.AIStepStr = "7";
  init.AIANStr = "6";
  init.DrawingData = {{TDrawingType::tdLine, {{0.25f, 0.5f}, {0.75f, 0.5f}}}};
  record.LoadFromString(
      "B[PD]<C 开局/C>;W[DP]<V B[QQ]<T aQQ/T>;W[DD]<E 1/E>;/V><V B[CC];/V>;B[PP];W[DD];\r\n"
      "<M B[PD];W[QF];/M>\r\n"
      "<R B[PD];W[QC]<C 参考/C>;/R>\r\n");
  TSubSteps& content = record.Content();
  NodeOf(content, 0, 2)->DrawingData = {{TDrawingType::tdFree, {{0.1f, 0.1f}, {0.2f, 0.3f}, {0.4f, 0.4f}}}};
  NodeOf(*NodeOf(content, 0, 2)->SubSteps(), 0, 1)->DrawingData = {{TDrawingType::tdCircle, {{0.5f, 0.5f}, {0.6f, 0.6f}}}};
  NodeOf(content, 2, 2)->DrawingData = {{TDrawingType::tdRectangle, {{0.f, 0.f}, {1.f, 1.f}}}};

  record.SetCurrentStep(NodeOf(content, 0, 1));
  // The explicit length keeps the leading NUL; built from the bare literal, the string would be
  // empty.
  record.AddAudioStraemToCurrentStep(std::string("\x00\x01m4a", 5), ".M4A", "12.5");
  record.AddEmotionStreamToCurrentStep({{1, 2}, {3}});
  record.SetCurrentStep(NodeOf(content, 0, 3));
  record.AddAudioStraemToCurrentStep("ogg bytes", ".ogg", "1");
  record.AddAIStepStreamToCurrentStep(std::string("ai\0step", 7));
  record.AddAIANStreamToCurrentStep({{0.5f, -1.25f}, {}, {3.f}});
  record.SetCurrentStep(NodeOf(content, 0, 4));
  record.AddAudioStraemToCurrentStep("mp3", ".mp3", "2");
  record.SetCurrentStep(NodeOf(content, 1, 2));
  record.AddAudioStraemToCurrentStep("wave", ".wav", "4");
  // Leaves the last main-line move as the current step.
  record.SetCurrentStep(NodeOf(content, 0, 4));
}

}  // namespace qz::test
