// The board view: construction, properties and pictures.
#include <algorithm>
#include <cmath>
#include <exception>

#include "boardview/board_view.h"
#include "boardview/board_view_error.h"
#include "boardview/drawing/board_picture_cache.h"
#include "boardview/manual_timer.h"

namespace qz::vg_board {
namespace {

// Builds the view with its four timers, applies its size and display properties, and takes
// pictures from packages, loose files or images the caller passes. The setters store a value first
// and then ask the surface, when there is one, to rebuild or redraw from it. realwidth, the
// shorter side, and stepSize, the width of one cell, are shared by the size and picture code.
// Pictures from the numbered packages need DatMode, and with DeferPictures only the number is
// stored and the surface builds the picture.
constexpr int kClickBlockMs = 500;
constexpr int kCaptureFrameMs = 40;
constexpr int kPlacementFrameMs = 20;
constexpr int kReplyDelayMs = 500;
// Before the first size change the cell is a twentieth of the drawing area.
constexpr float kFirstCells = 20;

// A pixel size as the nearest integer, halves going to the even one.
int Pixels(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

TvgWQBoard::TvgWQBoard(float width, float height, BoardViewServices services)
    : BoardCore(Policy{RepetitionPolicy::SecondLast, true}),
      ShowMessage(std::move(services.showMessage)),
      width_(width),
      height_(height) {
  // A host that passes no timer factory gets the manual one, so the four timers below always
  // exist.
  const BoardTimerFactory makeTimer = services.makeTimer ? services.makeTimer : ManualTimerFactory();
  // One tick ends a click block; the timer stops so that the next block lasts its full time.
  selfTimer = makeTimer(kClickBlockMs, [this] {
    CanClick = true;
    selfTimer->SetEnabled(false);
  });
  QiziTimer = makeTimer(kCaptureFrameMs, [this] { CaptureEffectTick(); });
  luozitimer = makeTimer(kPlacementFrameMs, [this] { PlaceEffectTick(); });
  // The timer is stopped before the reply runs, so a reply that starts the timer again for a
  // further one is not cancelled on return.
  FNextStepTimer = makeTimer(kReplyDelayMs, [this] {
    FNextStepTimer->SetEnabled(false);
    if (OnNextStepProc) OnNextStepProc();
  });
  // The board is square: a view of 800 x 600 gives a realwidth of 600 and a first cell of 30.
  realwidth = std::min(width, height);
  stepSize = realwidth / kFirstCells;
  // The rounded sizes are tested, not the raw ones: a width of 0.5 rounds to 0 and would give no
  // usable picture.
  if (Pixels(width) > 0 && Pixels(height) > 0)
    qipanBmp = QImage(Pixels(width), Pixels(height), QImage::Format_ARGB32_Premultiplied);
}

TvgWQBoard::~TvgWQBoard() = default;

// Only stores the size. PaintBoardPicture later derives realwidth and stepSize from it.
void TvgWQBoard::SetControlSize(float width, float height) {
  width_ = width;
  height_ = height;
}

void TvgWQBoard::Repaint() {
  if (Surface()) Surface()->Repaint();
}

// ---- properties ----

void TvgWQBoard::SetBoardSize(int Value) {
  // Setting the present size again keeps the position and the judge data.
  if (Value == FBoardSize) return;
  // Checked before anything is changed, so a refused size leaves the view as it was.
  if (Value < 1 || Value > kMaxBoardSize)
    throw BoardViewError("Board size " + std::to_string(Value) + " is outside 1 to " + std::to_string(kMaxBoardSize));
  ClearJudgeData();
  // The coordinates take up one more cell: at a realwidth of 600 and 19 lines a cell is 600 / 20 =
  // 30 with them and 600 / 19, about 31.6, without.
  const int cells = FShowCor ? Value + 1 : Value;
  stepSize = realwidth / static_cast<float>(cells);
  ResetPositionBoards(Value);
  // The indicator starts over the point (9, 9).
  if (selfIndicator) selfIndicator->SetBounds(BoardGeometry::StartIndicatorBox(width_, height_, Value, FShowCor));
  indicatorCount = 1;
  if (BoardSurface* surface = Surface()) {
    if (Pictures.qiziFilePackage) {
      surface->Resize();
      surface->LoadStoneSet();
    } else {
      surface->BuildBoardBitmap();
    }
  }
  Redraw();
}

// Splits the value by position: "A3" selects stone set "A" and board picture 3. Characters after
// the second are ignored, and a bad value throws before either field changes.
void TvgWQBoard::SetQiziType(std::string_view value) {
  if (value.size() < 2 || value[1] < '0' || value[1] > '9')
    throw BoardViewError("The stone type \"" + std::string(value) + "\" is not a stone set followed by a digit");
  FQiziType = std::string(1, value[0]);
  FBoardImgType = value[1] - '0';
  if (Surface()) Surface()->LoadStoneSet();
  Redraw();
}

void TvgWQBoard::SetEMOType(std::uint8_t value) {
  if (value == FEMOType) return;
  FEMOType = value;
  Redraw();
}

// Switching on loads the stones at once; switching off only changes the flag.
void TvgWQBoard::SetDoubleBuffer(bool value) {
  FDoubleBuffer = value;
  if (value && Surface()) Surface()->LoadStoneSet();
}

// Values above 2 are dropped silently. For 1 and 2 the numbers are written again up to the current
// node, which is null without a record.
void TvgWQBoard::SetWriteCountType(std::uint8_t value) {
  constexpr std::uint8_t kLastOnly = 2;
  if (value > kLastOnly) return;
  FWriteCountType = value;
  if (value != 0) NewNumericBoard.writeToCurrent(pu ? pu->GetCurrentStep() : nullptr);
  Redraw();
}

// ---- pictures ----

void TvgWQBoard::SetQiBuffer(const QImage* WB, const QImage* BB) {
  // Only the pointers are kept, so the caller's images must live as long as the view may draw from
  // them.
  Pictures.BlackStoneBuffer = BB;
  Pictures.WhiteStoneBuffer = WB;
}

// Takes a deep copy and points the buffer at it, so the caller may drop the image, unlike with
// SetQiBuffer.
void TvgWQBoard::SetBlackQiziBackground(const QImage& ABmp) {
  Pictures.blackimg = ABmp.copy();
  Pictures.BlackStoneBuffer = &Pictures.blackimg;
}

void TvgWQBoard::SetWhiteQiziBackground(const QImage& ABmp) {
  Pictures.whiteimg = ABmp.copy();
  Pictures.WhiteStoneBuffer = &Pictures.whiteimg;
}

void TvgWQBoard::SetQiZiBackgroud(int AValue) {
  if (!DatMode) return;
  if (!DeferPictures) {
    ReadStonePictures(AValue);
    return;
  }
  // With the error code the file test does not throw, and a missing package leaves qiziValue
  // alone.
  std::error_code error;
  if (!std::filesystem::is_regular_file(PicturePackageFolder() / kStonePackageName, error)) return;
  qiziValue = AValue;
  // Making the board picture reads the stones of qiziValue.
  if (Surface()) Surface()->BuildBoardBitmap();
}

void TvgWQBoard::ReadStonePictures(int AValue) {
  if (!DatMode) return;
  try {
    const auto package = OpenSharedPicturePackage(PicturePackageFolder() / kStonePackageName);
    if (!package) return;
    qiziValue = AValue;
    // The number is part of the entry names: 3 reads "hei3.png" for black and "bai3.png" for
    // white.
    const std::string n = std::to_string(AValue);
    // An entry the package lacks keeps the picture held.
    if (auto black = package->Picture("hei" + n + ".png")) Pictures.blackimg = std::move(*black);
    if (auto white = package->Picture("bai" + n + ".png")) Pictures.whiteimg = std::move(*white);
    // Turns both buffers back to the view's own images, which also ends the use of any set from
    // outside.
    SetQiBuffer(&Pictures.whiteimg, &Pictures.blackimg);
  } catch (...) {
    // As for the board picture: stones that cannot be made leave the ones before.
  }
}

void TvgWQBoard::FitBoardPicture() {
  const int w = Pixels(width_);
  const int h = Pixels(height_);
  if (qipanBmp.width() != w) qipanBmp = w > 0 && h > 0 ? QImage(w, h, QImage::Format_ARGB32_Premultiplied) : QImage();
}

// A null fill keeps the pixels already there, but the cell size is still worked out again and the
// picture marked again.
void TvgWQBoard::PaintBoardPicture(const QImage& fill) {
  if (qipanBmp.isNull()) return;
  if (!fill.isNull()) {
    qipanBmp = drawing::FilledBoardPicture(fill, qipanBmp.size(), drawing::BoardFill::Stretch,
                                           QRectF(0, 0, width_, height_));
  }
  // Brought up to date here because SetControlSize leaves both values alone.
  realwidth = std::min(width_, height_);
  stepSize = realwidth / static_cast<float>(FShowCor ? FBoardSize + 1 : FBoardSize);
  if (Surface()) Surface()->MarkBoardPicture(qipanBmp);
}

void TvgWQBoard::SetBoardBackgroud(int AValue) {
  if (!DatMode) return;
  try {
    FitBoardPicture();
    const std::filesystem::path file = PicturePackageFolder() / kBoardPackageName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    // Stored before the two ways part, since the deferred one passes no number to the surface.
    BoardValue = AValue;
    if (DeferPictures) {
      if (Surface()) Surface()->BuildBoardBitmap();
      return;
    }
    const auto package = OpenSharedPicturePackage(file);
    if (!package) return;
    // An entry the package lacks becomes a null fill.
    PaintBoardPicture(package->Picture(std::to_string(AValue) + ".jpg").value_or(QImage()));
  } catch (...) {
    // A board picture that cannot be made leaves the one before.
  }
}

void TvgWQBoard::SetBoardBackgroud(const QImage& ABmp) {
  try {
    // The copy is kept even when the view has no area yet, and this overload does not depend on
    // DatMode.
    Pictures.FBoadBitmap = ABmp.copy();
    if (width_ == 0 || height_ == 0) return;
    FitBoardPicture();
    PaintBoardPicture(Pictures.FBoadBitmap);
  } catch (...) {
    // As above.
  }
}

void TvgWQBoard::reLoadStone(const std::filesystem::path& inPath) {
  std::shared_ptr<const SharedPicturePackage> package;
  try {
    package = OpenSharedPicturePackage(inPath);
  } catch (const std::exception& error) {
    // Thrown before the held package is replaced, so a failed load leaves the stones in use.
    throw BoardViewError("The stone package " + inPath.string() + " cannot be read: " + error.what());
  }
  Pictures.qiziFilePackage = std::move(package);
  // A null package has by now dropped the one held, but DrawType and the loaded stones stay.
  if (!Pictures.qiziFilePackage) return;
  DrawType = 2;
  if (Surface()) Surface()->LoadStoneSet();
}

// Works only in DrawType 1, so it does nothing once reLoadStone has set 2. A file that cannot be
// read clears its slot.
void TvgWQBoard::LoadEMOImg(const std::filesystem::path& inPath) {
  if (DrawType != 1) return;
  for (std::size_t i = 0; i < kBlackEmotionFiles.size(); ++i) {
    Pictures.BlackEMOBuffer[i] = FilePicture(inPath / kBlackEmotionFiles[i]).value_or(QImage());
    Pictures.WhiteEMOBuffer[i] = FilePicture(inPath / kWhiteEmotionFiles[i]).value_or(QImage());
  }
}

// Stops with an error at the first unreadable file; the slots before it already hold the new
// pictures.
void TvgWQBoard::LoadWarnImg(const std::filesystem::path& inPath) {
  for (std::size_t i = 0; i < kWarnFiles.size(); ++i) {
    const std::filesystem::path file = inPath / kWarnFiles[i];
    std::optional<QImage> picture = FilePicture(file);
    if (!picture) throw BoardViewError("Cannot read the picture " + file.string());
    Pictures.WarnBuffer[i] = std::move(*picture);
  }
}

// An unreadable file keeps the picture its slot had, where LoadEMOImg would empty it.
void TvgWQBoard::LoadLightsImg(const std::filesystem::path& inPath) {
  for (std::size_t i = 0; i < kLightPictureCount; ++i)
    if (auto picture = FilePicture(inPath / kLightPictureFiles[i])) Pictures.LightBuffers[i] = std::move(*picture);
}

}  // namespace qz::vg_board
