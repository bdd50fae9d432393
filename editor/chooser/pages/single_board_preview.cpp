/*
 * Draws one record as a small picture and turns mouse clicks on it into text messages for its
 * owner. The load methods all run through ShowRecord, which reads the record into selfPu, lets
 * xBoard render it off screen and keeps a copy of the result in FBoardImg; painting and hit tests
 * then use only that copy and FBoardRect. Both the crop and the caption fit depend on the widget's
 * current size, so DrawSinglePreview should place the thumbnail before a record is loaded. Clicks
 * leave through Send as a message with an optional pointer to the record bytes.
 */
#include "editor/chooser/pages/single_board_preview.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <exception>

#include "editor/chooser/common_utils.h"
#include "editor/chooser/log_utils.h"

namespace qz {
namespace {

constexpr int kToLineStart = -4;  // step codes of the record
constexpr int kToLineEnd = -5;
// A record that names no board size is drawn on 19 lines.
constexpr int kDefaultBoardSize = 19;
constexpr double kInitialCaptionSize = 25;
// Records of this size from the homework host are drawn on the full board.
constexpr int kSevenLines = 7;

}  // namespace

TSingleBoardPreview::TSingleBoardPreview(QWidget* parent, const QImage* wBmp, const QImage* bBmp,
                                         const QImage& backBmp, vg_boards_fordead::PreviewServices services)
    : QWidget(parent),
      xBoard(std::make_unique<vg_boards_fordead::TvgWQBoard>(std::move(services))),
      FBackCanvas(backBmp) {
  FCaptionFit.fontSize = kInitialCaptionSize;
  setCursor(Qt::PointingHandCursor);
  xBoard->SetShowCor(FIsBoardHasCor);
  xBoard->SetQiBuffer(wBmp, bBmp);
  // The board's messages pass through BoardSendOut, which forwards only those about steps.
  xBoard->OnSendOut = [this](std::string& msg) { BoardSendOut(msg); };
  xBoard->SetBoardType(TAliasBoardType::taBTLocal);
  xBoard->Clear();
  xBoard->pu = &selfPu;
  hide();
}

TSingleBoardPreview::~TSingleBoardPreview() {
  // The board refers to the record, which goes first.
  xBoard->pu = nullptr;
}

void TSingleBoardPreview::ResetBoard() {
  xBoard->NowIsDrawing = false;
  xBoard->addGraphAlpha = false;
  xBoard->addgraphShape = false;
  xBoard->NowShowMoveIndicator = true;
  xBoard->Clear();
  selfPu.ClearAll();
}

// ShowRecord empties FStreamData before it loads, so the bytes are stored only after success. For
// the same reason workStream must not be a view of this thumbnail's own StreamData.
void TSingleBoardPreview::loadPuFromStream(std::string_view workStream, bool isShowAll) {
  if (ShowRecord([&] { selfPu.LoadFromStream(workStream); }, {}, isShowAll, false)) KeepStreamData(workStream);
}

void TSingleBoardPreview::loadPuFromStream(std::string_view workStream, std::string_view StepStr, bool isShowAll) {
  if (ShowRecord([&] { selfPu.LoadFromStream(workStream); }, StepStr, isShowAll, true)) KeepStreamData(workStream);
}

// The text is kept even when it cannot be read, and loading from a stream later does not clear it.
void TSingleBoardPreview::LoadPuFromString(const std::string& AWorkString, bool AIsShowAll) {
  FPuData = AWorkString;
  ShowRecord([&] { selfPu.LoadFromString(AWorkString); }, {}, AIsShowAll, false);
}

bool TSingleBoardPreview::ShowRecord(const std::function<void()>& load, std::string_view StepStr, bool isShowAll,
                                     bool sevenOnNineteen) {
  // What the previous record left is dropped first, so a failure at any later step cannot leave
  // old bytes or an old picture behind.
  FLoadError.clear();
  FBoardImg = QImage();
  FStreamData.clear();
  bool shown = false;
  try {
    ResetBoard();
    load();
    const int named = selfPu.BoardSize;
    // With sevenOnNineteen a named size of 7 becomes 19, without it 7 stays 7; 0 or less becomes
    // 19 in both cases, and 13 stays 13.
    xBoard->SetBoardSize(named <= 0 || (sevenOnNineteen && named == kSevenLines) ? kDefaultBoardSize : named);
    xBoard->pu = &selfPu;
    // The crop needs the loaded record's extents and the board size just set. It is not computed
    // again after the moves of StepStr are played.
    LayoutBoard(isShowAll);
    xBoard->SetWriteCount(true);
    xBoard->SetContinueCount(true);
    xBoard->CountStart = 1;
    xBoard->GotoStep(kToLineStart);
    if (!StepStr.empty()) {
      // The moves continue the record's main line from its last move.
      xBoard->GotoStep(kToLineEnd);
      std::string steps(StepStr);
      // CutToken works on the copy in steps, and the loop ends at the first empty token. Each move
      // gets its ";" back, so "A;B" reaches the board as "A;" and then "B;".
      for (std::string step; !(step = CutToken(steps, ';')).empty();) xBoard->ReceiveStep(step + ";");
      xBoard->GotoStep(kToLineEnd);
    }
    if (isShowAll) xBoard->GotoStep(kToLineEnd);
    // A deep copy keeps the picture unchanged when the board is cleared or drawn again.
    FBoardImg = xBoard->BoardBackGround().copy();
    shown = true;
  } catch (const std::exception& error) {
    // The square stays empty and a click hands over nothing the editor could not read.
    FLoadError = std::string(kLoadErrorText) + error.what();
    FBoardImg = QImage();
    TLogger::GetInstance().d("TSingleBoardPreview", this, FLoadError);
  }
  update();
  return shown;
}

// Sizes the board control to the side CropBoard returns, which may exceed the clip square so that
// the wanted part fills it. A later resize does not come back here; the record has to be loaded
// again to fit a new size.
void TSingleBoardPreview::LayoutBoard(bool isShowAll) {
  const QRectF square = Parts().clipSquare;
  const double s = std::min(square.width(), square.height());
  const TBoundingBox box{selfPu.mostLeft(), selfPu.mostTop(), selfPu.mostRight(), selfPu.mostBottom()};
  FCrop = CropBoard(xBoard->BoardSize(), box, s, isShowAll);
  FBoardRect = FCrop.board;
  const auto side = static_cast<float>(FBoardRect.width());
  xBoard->SetControlSize(side, side);
  xBoard->refreshBoard();
}

void TSingleBoardPreview::DrawSinglePreview(double X, double Y, double AWidth, double AHeight,
                                            const TSinglePreviewContent& content) {
  FIsUsing = true;
  // The geometry is set before the caption because SetBoardSequence measures against the current
  // width and height.
  setGeometry(QRectF(X, Y, AWidth, AHeight).toRect());
  FFileName = content.FileName();
  FFileSource = content.FileSource();
  FIsNormalUse = content.IsNormalUse();
  SetBoardSequence(content.BoardSequence());
  ModifyOperateIcon(content.PreviewType(), content.NormalBmp(), content.PushedBmp());
  show();
}

void TSingleBoardPreview::ModifyOperateIcon(TPreviewTypeEnum previewType, const QImage* iconBmp,
                                            const QImage* downBmp) {
  FPreviewType = previewType;
  // Visibility hangs on the type alone, so an icon of a visible type still takes clicks when no
  // picture was given.
  FOperateIconVisible =
      previewType != TPreviewTypeEnum::tpInVisible && previewType != TPreviewTypeEnum::tpCheckPlatformHomework;
  FOperateIcon = FOperateIconVisible && iconBmp ? std::optional<QImage>(*iconBmp) : std::nullopt;
  // Adding (tpNormal) and a disabled icon show no pressed picture.
  const bool presses = previewType != TPreviewTypeEnum::tpNormal && previewType != TPreviewTypeEnum::tpDisable;
  FOperateIconDown = FOperateIconVisible && downBmp && presses ? std::optional<QImage>(*downBmp) : std::nullopt;
  update();
}

void TSingleBoardPreview::ModifyBackGroundImage(const QImage& backBmp) {
  FBackCanvas = backBmp;
  update();
}

// The file name, type, caption and board picture stay as they were until the next
// DrawSinglePreview or load replaces them.
void TSingleBoardPreview::ResetPreview() {
  hide();
  FIsUsing = false;
  FFileSource.clear();
  FStreamData.clear();
  FPuData.clear();
}

QFont TSingleBoardPreview::CaptionFont(double size) const {
  QFont font = this->font();
  // Qt needs a pixel size above zero; fractions are cut off, so 12.9 gives 12 and 0.4 gives 1.
  font.setPixelSize(std::max(1, static_cast<int>(size)));
  return font;
}

void TSingleBoardPreview::SetBoardSequence(const std::string& value) {
  FBoardSequence = value;
  const QString text = QString::fromStdString(value);
  const QRectF caption = Parts().caption;
  // Measuring uses the same CaptionFont as painting, so the fitted size includes its rounding. The
  // wrap setting of the previous fit is passed in again.
  FCaptionFit = FitCaption(
      caption.size(),
      [&](double size) { return QFontMetricsF(CaptionFont(size)).size(Qt::TextSingleLine, text); },
      FCaptionFit.wrap);
  update();
}

void TSingleBoardPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SetBoardSequence(FBoardSequence);
}

void TSingleBoardPreview::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const TThumbnailParts parts = Parts();
  p.drawImage(rect(), FBackCanvas);

  p.save();
  p.fillRect(parts.clipSquare, Qt::black);
  // The board picture may reach beyond the square, and the clip hides that part. The restore below
  // lifts it again, or the caption and icon would be cut off.
  p.setClipRect(parts.clipSquare);
  if (!FBoardImg.isNull()) p.drawImage(FBoardRect.translated(parts.clipSquare.topLeft()), FBoardImg);
  if (!FLoadError.empty()) {
    QFont font = this->font();
    // A square 140 wide gives 10 pixel text; one 70 wide would give 5 and is raised to 8.
    font.setPixelSize(std::max(8, static_cast<int>(parts.clipSquare.width() / 14)));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(parts.clipSquare.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap,
               QString::fromStdString(FLoadError));
  }
  p.restore();

  p.setFont(CaptionFont(FCaptionFit.fontSize));
  p.setPen(Qt::white);
  p.drawText(parts.caption, Qt::AlignHCenter | Qt::AlignTop | (FCaptionFit.wrap ? Qt::TextWordWrap : 0),
             QString::fromStdString(FBoardSequence));

  if (FOperateIconVisible) {
    // Types without a pressed picture keep showing the normal icon while held down.
    const std::optional<QImage>& icon = FIconPressed && FOperateIconDown ? FOperateIconDown : FOperateIcon;
    if (icon) p.drawImage(parts.operateIcon, *icon);
  }
}

QPointF TSingleBoardPreview::PointCentre(int c, int r) const {
  // Board geometry is in pixels of the rendered picture: a picture 600 wide drawn 300 wide gives a
  // scale of 0.5.
  const double scale = FBoardImg.isNull() ? 1 : FBoardRect.width() / FBoardImg.width();
  return Parts().clipSquare.topLeft() + FBoardRect.topLeft() + xBoard->Geometry().Centre(c, r) * scale;
}

// Both areas are tested, since a cropped board extends past the square and a smaller one leaves
// black margin around it. After a failed load there is no picture and no point counts.
bool TSingleBoardPreview::OnBoard(const QPointF& at) const {
  const QRectF square = Parts().clipSquare;
  return !FBoardImg.isNull() && square.contains(at) && FBoardRect.translated(square.topLeft()).contains(at);
}

void TSingleBoardPreview::mousePressEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  FIconPressed = FOperateIconVisible && Parts().operateIcon.contains(at);
  // The icon wins where it overlaps the board, so one press never arms both.
  FBoardPressed = !FIconPressed && OnBoard(at);
  update();
}

void TSingleBoardPreview::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  // A click counts only when press and release fall on the same part; dragging off before release
  // cancels it.
  const bool icon = FIconPressed && Parts().operateIcon.contains(at);
  const bool board = FBoardPressed && OnBoard(at);
  FIconPressed = false;
  FBoardPressed = false;
  update();
  // The handlers may reset or hide this thumbnail; nothing of it is touched afterwards.
  if (icon) OperateIconClick();
  else if (board) BoardImageClick();
}

// The message is taken by value because the handler receives a reference it may change; such
// changes are dropped here.
void TSingleBoardPreview::Send(const std::string* sender, std::string msg) {
  if (OnSendOut) OnSendOut(sender, msg);
}

void TSingleBoardPreview::BoardImageClick() {
  // The source is tested before the type, so source "2" sends "preview" whatever the type. The
  // pointer leads to this thumbnail's own bytes, which the next load or reset clears; for a record
  // loaded from text they are empty.
  if (FFileSource == "1" || FFileSource == "2" || FFileSource == "3")
    Send(&FStreamData, "preview");
  else if (FPreviewType == TPreviewTypeEnum::tpCheckPlatformHomework)
    Send(&FStreamData, "HomeworkBoard " + FFileName);
  else
    Send(&FStreamData, "ShowBoard " + FFileName);
}

void TSingleBoardPreview::OperateIconClick() {
  // For name "a" and source "2", tpNormal sends "add a 2" and tpHistory "delete a|2". Types with a
  // hidden icon get to the default branch only through SimulateOperateClick or a direct call, as
  // the mouse cannot press their icon.
  switch (FPreviewType) {
    case TPreviewTypeEnum::tpNormal: Send(nullptr, "add " + FFileName + " " + FFileSource); break;
    case TPreviewTypeEnum::tpHistory: Send(nullptr, "delete " + FFileName + "|" + FFileSource); break;
    case TPreviewTypeEnum::tpCustomedPu: Send(nullptr, "deletelocal " + FFileName); break;
    case TPreviewTypeEnum::tpDisable:
    case TPreviewTypeEnum::tpCheckHomeworkRight:
    case TPreviewTypeEnum::tpCheckHomeworkWrong: break;
    default: Send(nullptr, ""); break;
  }
}

void TSingleBoardPreview::BoardSendOut(std::string& msg) {
  // The match may lie anywhere in the message. The result carries the name and no sender, unlike
  // the bare "preview" of a click on the board.
  if (msg.find("STEP ") != std::string::npos) Send(nullptr, "preview " + FFileName);
}

}  // namespace qz
