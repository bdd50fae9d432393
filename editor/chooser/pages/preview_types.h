#pragma once
#include <QImage>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// What the record chooser's preview pages show and report: the frame's modes, the thumbnail
// types and the content of one thumbnail.
namespace qz {

// The preview frame's mode. The chooser fills the frame in lmLocalExercise (record entries of a
// nested library package) and lmClassifyStream (record streams of classified exercises).
enum class TPuLoadModeEnum : std::uint8_t {
  lmNone,
  lmLocalExercise,
  lmLocalExerciseStream,
  lmCustomed,
  lmManageCustomed,
  lmHistoryExerciseStream,
  lmClassifyStream,
  lmLoadHomeworkStatus,
  lmLoadPlatformHomework,
  lmLoadCollectedWork
};

// A thumbnail's type: it decides the operate icon and what a click on the icon sends.
enum class TPreviewTypeEnum : std::uint8_t {
  tpNormal,
  tpHistory,
  tpCustomedPu,
  tpDisable,
  tpInVisible,
  tpCheckHomeworkRight,
  tpCheckHomeworkWrong,
  tpCheckPlatformHomework
};

// A thumbnail reports to its frame: the sender is its record stream, or nullptr for none.
using TNotifyClick = std::function<void(const std::string* sender, std::string& msg)>;

// What one thumbnail is to show. The operate icon and its pressed form are the content's own
// copies.
class TSinglePreviewContent {
 public:
  void PackPreviewContent(std::string AName, std::string ASource, TPreviewTypeEnum APreviewType,
                          std::string ABoardSequence, bool AIsNormalUse, const QImage* ANormalBmp,
                          const QImage* APushedBmp);

  [[nodiscard]] const std::string& FileName() const { return FFileName; }
  [[nodiscard]] const std::string& FileSource() const { return FFileSource; }
  [[nodiscard]] TPreviewTypeEnum PreviewType() const { return FPreviewType; }
  [[nodiscard]] const std::string& BoardSequence() const { return FBoardSequence; }
  [[nodiscard]] bool IsNormalUse() const { return FIsNormalUse; }
  // Null when none was given.
  [[nodiscard]] const QImage* NormalBmp() const { return FNormalBmp ? &*FNormalBmp : nullptr; }
  [[nodiscard]] const QImage* PushedBmp() const { return FPushedBmp ? &*FPushedBmp : nullptr; }

 private:
  std::string FFileName;
  std::string FFileSource;
  TPreviewTypeEnum FPreviewType = TPreviewTypeEnum::tpNormal;
  std::string FBoardSequence;
  bool FIsNormalUse = false;
  std::optional<QImage> FNormalBmp;
  std::optional<QImage> FPushedBmp;
};

}  // namespace qz
