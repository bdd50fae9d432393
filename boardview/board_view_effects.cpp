// The board view: the stone-placement and capture effects.
#include <QStandardPaths>

#include "boardview/board_view.h"
#include "boardview/board_view_error.h"
#include "platform/text.h"

namespace qz::vg_board {
namespace {

// Size of the picture pool and also the limit for one capture; points after the 101st get no
// effect.
constexpr std::size_t kCapturePictures = 101;
constexpr int kPlacementFrames = 8;  // xiazi-1 .. xiazi-8
constexpr int kCaptureFrames = 9;    // chizi-1 .. chizi-9

// An effect frame: "stoneeffect/" + name + frame + ".png" in the user's Documents folder.
std::optional<QImage> EffectFrame(std::string_view name, int frame) {
  // The file is read again at each call, so a frame costs a disk access per tick.
  const std::filesystem::path documents =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  return FilePicture(documents / "stoneeffect" / (std::string(name) + std::to_string(frame) + ".png"));
}

// An effect picture laid over a point: one cell, no pointer input.
void ShowOn(PictureChild& child, const QRectF& cell) {
  // Sets place and visibility only; the tick functions supply the picture.
  child.Box = cell;
  child.HitTest = false;
  child.Visible = true;
}

}  // namespace

// Reads the two letters after the first "[", column first, as in "B[dd];". The length test
// guarantees that both exist. Text without a point on the board returns early and leaves a running
// effect alone.
void TvgWQBoard::ShowLuozi(std::string_view inStr) {
  const std::size_t open = inStr.find('[');
  if (open == std::string_view::npos || inStr.size() < open + 3) return;
  const int column = BoardLetterToIndex(inStr[open + 1]);
  const int row = BoardLetterToIndex(inStr[open + 2]);
  if (!OnBoard(column, row)) return;
  if (!luoziImg) luoziImg.emplace();
  ShowOn(*luoziImg, Geometry().CellBox(column, row));
  // The tick counts up before it loads, so 0 makes the next tick show frame 1, even when an
  // earlier effect was still running.
  CurTurnLuozi = 0;
  luozitimer->SetEnabled(true);
  Repaint();
}

// Takes points such as "D4;E4;", a column letter and a decimal row. A point without a readable row
// throws, while one off the board is skipped and uses no picture.
void TvgWQBoard::ShowDeadqizi(std::string_view inStr) {
  if (inStr.empty()) return;
  if (DonghuaImg.empty()) DonghuaImg.resize(kCapturePictures);
  std::size_t used = 0;
  std::string items(inStr);
  while (!items.empty() && used < kCapturePictures) {
    const std::string item = CutToken(items, ';');
    // Also keeps substr(1) and item[0] below from running on an empty text.
    if (item.empty()) continue;
    const std::optional<int> row = ParseWholeInt(std::string_view(item).substr(1));
    if (!row) throw BoardViewError("The captured point \"" + item + "\" has no row number");
    const int column = BoardLetterToIndex(item[0]);
    if (!OnBoard(column, *row)) continue;
    ShowOn(DonghuaImg[used++], Geometry().CellBox(column, *row));
  }
  // The pool is reused: after a capture of five, a capture of three must hide pictures 3 and 4, or
  // the tick would animate them at their old points.
  for (std::size_t k = used; k < DonghuaImg.size(); ++k) DonghuaImg[k].Visible = false;
  CurTurn = 0;
  QiziTimer->SetEnabled(true);
  Repaint();
}

// Ticks 1 to 8 show the frames; the ninth hides the picture and stops the timer. A frame that
// cannot be loaded leaves the previous picture in place.
void TvgWQBoard::PlaceEffectTick() {
  if (++CurTurnLuozi <= kPlacementFrames) {
    if (auto frame = EffectFrame("xiazi-", CurTurnLuozi); frame && luoziImg) luoziImg->Picture = std::move(*frame);
  } else {
    CurTurnLuozi = 0;
    if (luoziImg) luoziImg->Visible = false;
    luozitimer->SetEnabled(false);
  }
  Repaint();
}

void TvgWQBoard::CaptureEffectTick() {
  if (++CurTurn <= kCaptureFrames) {
    if (auto frame = EffectFrame("chizi-", CurTurn)) {
      // The frame is loaded once for all captured points; QImage copies share their pixels, so the
      // assignments are cheap.
      for (PictureChild& child : DonghuaImg)
        if (child.Visible) child.Picture = *frame;
    }
  } else {
    CurTurn = 0;
    for (PictureChild& child : DonghuaImg) child.Visible = false;
    QiziTimer->SetEnabled(false);
  }
  Repaint();
}

}  // namespace qz::vg_board
