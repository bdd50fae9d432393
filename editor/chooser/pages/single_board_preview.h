#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "editor/chooser/pages/preview_types.h"
#include "editor/chooser/pages/thumbnail_geometry.h"
#include "editor/chooser/preview/preview_board.h"
#include "record/game/alias_qipu.h"

// One thumbnail of the preview pages: a record of its own drawn by its own preview board (never
// on screen), shown as a picture cropped to the stones inside a black square on a card, with a
// caption below and an operate icon in the corner. A click on the board reports the record's
// bytes to the frame.
namespace qz {

class TSingleBoardPreview : public QWidget {
 public:
  // The text a thumbnail shows, followed by the reason, when its record cannot be read; the
  // frame tells the same in its information box.
  static constexpr const char* kLoadErrorText = "Error in @GetRelativeFileStream:";

  // A hidden thumbnail, not in use, drawing stones with wBmp and bBmp (which must outlive it)
  // on the background backBmp.
  TSingleBoardPreview(QWidget* parent, const QImage* wBmp, const QImage* bBmp, const QImage& backBmp,
                      vg_boards_fordead::PreviewServices services = {});
  ~TSingleBoardPreview() override;

  // Loads a record file held in workStream, renders it at its start (at its end with
  // isShowAll) and keeps a copy of the bytes for clicks. A stream that cannot be read leaves
  // the square empty with the load error text, and keeps no bytes.
  void loadPuFromStream(std::string_view workStream, bool isShowAll);
  // As above, then plays the ";"-separated moves of StepStr after the record's last move and
  // shows the end of the line. A record of 7 lines is drawn on 19.
  void loadPuFromStream(std::string_view workStream, std::string_view StepStr, bool isShowAll);
  // Loads the record from record text (kept as PuData) and renders it as loadPuFromStream does;
  // the record's bytes stay empty.
  void LoadPuFromString(const std::string& AWorkString, bool AIsShowAll);
  // Puts the thumbnail in use: shown at the given place and size with the content's texts,
  // caption and operate icon.
  void DrawSinglePreview(double X, double Y, double AWidth, double AHeight, const TSinglePreviewContent& content);
  // tpInVisible and tpCheckPlatformHomework hide the icon; other types show iconBmp, and
  // downBmp while pressed (except tpNormal and tpDisable).
  void ModifyOperateIcon(TPreviewTypeEnum previewType, const QImage* iconBmp, const QImage* downBmp);
  void ModifyBackGroundImage(const QImage& backBmp);
  // Hidden, not in use, no source, no record bytes.
  void ResetPreview();
  // The file name, "|" and the file source.
  [[nodiscard]] std::string GetDeleteWorkInf() const { return FFileName + "|" + FFileSource; }
  // As a click on the operate icon.
  void SimulateOperateClick() { OperateIconClick(); }

  // A click on the board: "preview" with the record's bytes for the library sources "1", "2"
  // and "3"; otherwise "HomeworkBoard " (tpCheckPlatformHomework) or "ShowBoard " and the name.
  void BoardImageClick();
  // A click on the operate icon: the message of the thumbnail's type, without sender.
  void OperateIconClick();

  // ---- properties ----
  [[nodiscard]] bool IsBoardHasCor() const { return FIsBoardHasCor; }
  [[nodiscard]] bool IsUsing() const { return FIsUsing; }
  [[nodiscard]] const std::string& FileName() const { return FFileName; }
  [[nodiscard]] const std::string& FileSource() const { return FFileSource; }
  [[nodiscard]] bool IsNormalUse() const { return FIsNormalUse; }
  [[nodiscard]] const std::string& BoardSequence() const { return FBoardSequence; }
  // Sets the caption text and fits its font to the caption box.
  void SetBoardSequence(const std::string& value);
  [[nodiscard]] const std::string& StreamData() const { return FStreamData; }
  // The record text of the last LoadPuFromString; empty after a reset.
  [[nodiscard]] const std::string& PuData() const { return FPuData; }
  [[nodiscard]] TPreviewTypeEnum PreviewType() const { return FPreviewType; }
  TNotifyClick OnSendOut;

  // ---- what is drawn ----
  [[nodiscard]] TThumbnailParts Parts() const { return ThumbnailParts(width(), height()); }
  // The rendered board and where it lies within the clip square (it may reach outside).
  [[nodiscard]] const QImage& BoardPicture() const { return FBoardImg; }
  [[nodiscard]] const QRectF& BoardPlacement() const { return FBoardRect; }
  // Where the board point (column c, row r, from 1) is drawn, in thumbnail coordinates.
  [[nodiscard]] QPointF PointCentre(int c, int r) const;
  // The visible window in board lines of the last load (0 when shown whole).
  [[nodiscard]] const TBoardCrop& Crop() const { return FCrop; }
  // The load error text shown, empty when the record was read.
  [[nodiscard]] const std::string& LoadError() const { return FLoadError; }
  [[nodiscard]] double CaptionFontSize() const { return FCaptionFit.fontSize; }
  [[nodiscard]] bool OperateIconVisible() const { return FOperateIconVisible; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ResetBoard();
  // Loads the record with load, sizes and renders the board (the size the record names, 19
  // for none, or for sevenOnNineteen 7 too), plays StepStr, keeps what the square shows. False,
  // with the load error shown, when the record cannot be read.
  bool ShowRecord(const std::function<void()>& load, std::string_view StepStr, bool isShowAll, bool sevenOnNineteen);
  void LayoutBoard(bool isShowAll);
  void KeepStreamData(std::string_view workStream) { FStreamData.assign(workStream); }
  void BoardSendOut(std::string& msg);
  void Send(const std::string* sender, std::string msg);
  // Whether a point of the thumbnail lies on the visible part of the board.
  [[nodiscard]] bool OnBoard(const QPointF& at) const;
  [[nodiscard]] QFont CaptionFont(double size) const;

  TAliasQipu selfPu;
  std::unique_ptr<vg_boards_fordead::TvgWQBoard> xBoard;
  QImage FBackCanvas;
  QImage FBoardImg;
  QRectF FBoardRect;
  TBoardCrop FCrop;
  bool FIsBoardHasCor = false;
  std::optional<QImage> FOperateIcon;
  std::optional<QImage> FOperateIconDown;
  bool FOperateIconVisible = false;
  bool FIconPressed = false;
  bool FBoardPressed = false;
  std::string FFileName;
  std::string FFileSource;
  bool FIsUsing = false;
  bool FIsNormalUse = false;
  std::string FBoardSequence;
  TCaptionFit FCaptionFit;
  TPreviewTypeEnum FPreviewType = TPreviewTypeEnum::tpNormal;
  std::string FStreamData;
  std::string FPuData;
  std::string FLoadError;
};

}  // namespace qz
