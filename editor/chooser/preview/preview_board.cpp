// The preview board: construction, properties and what the chooser calls.
#include "editor/chooser/preview/preview_board.h"

#include <QPainter>
#include <QtGlobal>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "boardview/board_view_error.h"
#include "boardview/manual_timer.h"
#include "editor/chooser/preview/board_pictures.h"
#include "editor/chooser/preview/preview_renderer.h"
#include "platform/text.h"
#include "record/tree/move_text.h"
#include "record/tree/steps.h"

namespace qz::vg_boards_fordead {
namespace {

constexpr int kClickBlockMs = 500;   // clicks blocked after a mark is deleted
constexpr int kCaptureFrameMs = 40;  // frames of the capture effect
constexpr int kStay = 0;        // step codes: the shown position again, the end of the line
constexpr int kToLineEnd = -5;

// Whether a received move leaves a shape to store: passes and setup markers do not.
bool MovesAStone(std::string_view text) {
  const char third = text.size() > 2 ? text[2] : 'W';
  return third != 'W' && third != 'Z' && third != 'w' && third != 'z';
}

}  // namespace

TvgWQBoard::TvgWQBoard(PreviewServices services)
    : BoardCore(Policy{RepetitionPolicy::AnyEntryOneBased, false}),
      FPrjPath(services.programFolder.empty() ? ProgramFolder() : services.programFolder),
      showMessage_(std::move(services.showMessage)),
      renderer_(std::make_unique<PreviewRenderer>(*this)) {
  SetSurface(renderer_.get());
  OriBoardType = TAliasBoardType::taBTNothing;
  const BoardTimerFactory makeTimer = services.makeTimer ? services.makeTimer : ManualTimerFactory();
  selfTimer = makeTimer(kClickBlockMs, [this] { ClickTimerTick(); });
  QiziTimer = makeTimer(kCaptureFrameMs, [this] { CaptureEffectTick(); });
  // The stone package is opened when present; nothing draws from it.
  if (const std::filesystem::path stones = FPrjPath / "data" / "stone.dat"; std::filesystem::exists(stones)) {
    try {
      LoadPackageFromFile(stones, qiziFilePackage);
    } catch (const std::exception& error) {
      qiziFilePackage.reset();
      Tell(std::string("The stone package cannot be read: ") + error.what());
    }
  }
  // Kept as the board picture of this view; nothing draws from it.
  chessBoardBMP = LoadBoardPicture(BoardPicturePath(FPrjPath, 1), [this](const std::string& m) { Tell(m); })
                      .value_or(QImage());
}

TvgWQBoard::~TvgWQBoard() { SetSurface(nullptr); }

void TvgWQBoard::Tell(const std::string& message) const {
  if (showMessage_) showMessage_(message);
  else qWarning("%s", message.c_str());
}

void TvgWQBoard::SetControlSize(float width, float height) {
  width_ = width;
  height_ = height;
}

// ---- properties ----

void TvgWQBoard::SetBoardSize(int Value) {
  if (Value == FBoardSize) return;
  if (Value < 1 || Value > kMaxBoardSize)
    throw BoardViewError("Board size " + std::to_string(Value) + " is outside 1 to " + std::to_string(kMaxBoardSize));
  stepSize = BoardGeometry::CellSize(realwidth, realwidth, Value, FShowCor);
  ResetPositionBoards(Value);
  // The indicator starts over the point (9, 9).
  if (selfIndicator) selfIndicator->SetBounds(BoardGeometry::StartIndicatorBox(width_, height_, Value, FShowCor));
  indicatorCount = 1;
  renderer_->BuildBoardBitmap();
  renderer_->RenderBoard();
}

void TvgWQBoard::SetShowCor(bool value) {
  // The size is applied again, which changes nothing while it stays: the cell follows at the
  // next board-picture build.
  FShowCor = value;
}

void TvgWQBoard::SetQiziAndBoardtype(std::string_view value) {
  if (value.size() < 2 || value[1] < '0' || value[1] > '9') return;
  FQiziType = std::string(1, value[0]);
  FBoardImgType = value[1] - '0';
}

void TvgWQBoard::SetQiziType(std::string_view value) {
  SetQiziAndBoardtype(value);
  renderer_->RenderBoard();
}

void TvgWQBoard::SetQiBuffer(const QImage* WB, const QImage* BB) {
  whiteStone_ = WB;
  blackStone_ = BB;
}

const QImage& TvgWQBoard::BoardBackGround() const { return renderer_->BackDrawBuffer(); }

void TvgWQBoard::refreshBoard() {
  renderer_->BuildBoardBitmap();
  renderer_->RenderBoard();
}

QRectF TvgWQBoard::SnapshotPart() const {
  if (!pu) return {};
  const double side = std::min(width_, height_);
  const double c = side / FBoardSize;
  const auto clip = [side](double v) { return std::clamp(v, 0.0, side); };
  const QPointF from(clip((pu->mostLeft() - 3) * c), clip((pu->mostTop() - 3) * c));
  const QPointF to(clip((pu->mostRight() + 3) * c), clip((pu->mostBottom() + 3) * c));
  return QRectF(from, to).normalized();
}

const QImage& TvgWQBoard::MakeASnapShot() {
  refreshBoard();
  const QImage& back = renderer_->BackDrawBuffer();
  const int side = std::max(back.width(), back.height());
  if (BufferRef.isNull() || BufferRef.width() != side) BufferRef = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
  BufferRef.fill(Qt::transparent);
  const QRectF part = SnapshotPart();
  if (back.isNull() || part.isEmpty()) return BufferRef;
  QPainter painter(&BufferRef);
  painter.drawImage(QPointF(0, 0), back, part);
  return BufferRef;
}

// ---- what the chooser calls ----

void TvgWQBoard::Clear() {
  FShownFrame.reset();
  CountStart = 0;
  NewNumericBoard.Clear();
  selfBoard->clear();
  if (pu) pu->ClearAll();
  history_.Clear();
  renderer_->RenderBoard();
}

void TvgWQBoard::RecordShape(std::string_view text) {
  if (MovesAStone(text)) history_.Append(getCurrentBoardShape());
}

void TvgWQBoard::ReceiveStep(std::string_view inStr) {
  const std::string_view text = TrimView(inStr);
  if (!pu || text.empty()) return;
  // Only a move of this board enters the record: a point on it, a pass or a setup marker.
  const std::optional<TMoveOfText> move = ParseMoveText(text, pu->TextStyle());
  if (!move) return;
  const bool onBoard = move->x >= 1 && move->y >= 1 && move->x <= FBoardSize && move->y <= FBoardSize;
  if (!onBoard && move->y <= kLastPointRow) return;
  CurrentDeadString.clear();
  if (selfIndicator) selfIndicator->SetVisible(false);
  const TStepNode* current = pu->CurrentStepNode();
  if (!current) {
    pu->AddToLast(text);
    GotoStep(kToLineEnd);
    RecordShape(text);
  } else if (pu->isOnInit) {
    pu->AddToLast(text);
    RecordShape(text);
  } else if (current->nextNode() || (current->parent() && current->parent()->parent())) {
    pu->AddStep(move->x, move->y, move->color);
    RecordShape(text);
    GotoStep(kStay);
  } else {
    pu->AddToLast(text);
    GotoStep(kToLineEnd);
    RecordShape(text);
  }
}

}  // namespace qz::vg_boards_fordead
