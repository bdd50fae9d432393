// Territory, analysis and teaching overlays.
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>

#include "boardview/board_view.h"
#include "boardview/drawing/board_layers.h"

namespace qz::drawing {
namespace {

constexpr double kOverlayOpacity = 0.8;
// Ownership is measured on a scale where 100 gives a box of half a cell, so this threshold matches
// a box of a tenth of a cell.
constexpr float kOwnershipShown = 20;

// values[row][column], or none beyond the values held.
std::optional<float> ValueAt(const SingleSqure& values, int row, int column) {
  // Negative indices are ruled out before the casts, which would turn them into huge unsigned
  // values. Rows may differ in length, so the column is checked against its own row.
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= values.size()) return std::nullopt;
  const SingleLine& line = values[static_cast<std::size_t>(row)];
  if (static_cast<std::size_t>(column) >= line.size()) return std::nullopt;
  return line[static_cast<std::size_t>(column)];
}

void FillBox(QPainter& painter, const QRectF& box, const QColor& colour, double opacity, bool round) {
  painter.save();
  painter.setOpacity(opacity);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  if (round)
    painter.drawEllipse(box);
  else
    painter.drawRect(box);
  painter.restore();
}

void DrawPicture(QPainter& painter, const QRectF& box, const QImage* picture) {
  if (picture && !picture->isNull()) painter.drawImage(box, *picture);
}

// The cell box of a point by the view's stored cell size, snapped.
QRectF StoredCellBox(const TvgWQBoard& view, const BoardCanvas& canvas, int c, int r) {
  return Snapped(BoardGeometry{view.stepSize, canvas.showCor}.CellBox(c, r));
}

// The result points into the view's pictures and isn't owned by the caller. An empty point gives
// null, which DrawPicture skips.
const QImage* StonePicture(const TvgWQBoard& view, std::uint8_t stone) {
  if (stone == 1) return view.Pictures.BlackStoneBuffer;
  if (stone == 2) return view.Pictures.WhiteStoneBuffer;
  return nullptr;
}

// The picture of the first list entry with the key, as a 50 x 50 bitmap; none when no entry has
// the key or its bytes are no picture.
std::optional<QImage> FindObjectByKey(std::span<const EmotionPicture> list, std::int32_t key) {
  constexpr int kEmotionPictureSide = 50;
  const auto entry = std::find_if(list.begin(), list.end(), [key](const EmotionPicture& e) { return e.key == key; });
  if (entry == list.end()) return std::nullopt;
  QImage picture;
  // The bytes are an encoded picture file held in memory, decoded here; the scaling below
  // stretches it to a square whatever its proportions.
  if (!picture.loadFromData(reinterpret_cast<const uchar*>(entry->bytes.data()), static_cast<int>(entry->bytes.size())))
    return std::nullopt;
  return picture.scaled(kEmotionPictureSide, kEmotionPictureSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The list's picture of every positive key of keys[column][row] in that point's cell.
void DrawKeyedPictures(std::span<const EmotionPicture> list, const TSqureInt& keys, QPainter& painter,
                       const BoardCanvas& canvas) {
  if (list.empty() || keys.empty()) return;
  std::map<std::int32_t, std::optional<QImage>> pictures;  // each key decoded once a drawing
  for (int c = 1; c <= canvas.n; ++c) {
    for (int r = 1; r <= canvas.n; ++r) {
      const std::int32_t key = OverlayAt(keys, c - 1, r - 1);
      if (key <= 0) continue;
      auto found = pictures.find(key);
      // A failed lookup is stored too, as an empty optional, so a key without a usable picture is
      // tried once and not again at every point that has it.
      if (found == pictures.end()) found = pictures.emplace(key, FindObjectByKey(list, key)).first;
      if (found->second) painter.drawImage(Snapped(canvas.CellBox(c, r)), *found->second);
    }
  }
}

// The answer picture of value with the light of the point (0 none, else 1..3).
const QImage* AnswerPicture(const TvgWQBoard& view, int value, int light) {
  // The light changes the picture for values 1 to 3 only. A stone value with a light not listed
  // for it falls back to the plain stone, such as value 1 with light 2. Values without a picture,
  // 101 for example, give null, and the caller leaves the point untouched.
  const PictureSet& p = view.Pictures;
  switch (value) {
    case 1:
      if (light == 1) return &p.Light(LightPicture::BlackWithRed);
      if (light == 3) return &p.Light(LightPicture::BlackWithOrange);
      return p.BlackStoneBuffer;
    case 2:
      if (light == 2) return &p.Light(LightPicture::WhiteWithYellow);
      if (light == 3) return &p.Light(LightPicture::WhiteWithOrange);
      return p.WhiteStoneBuffer;
    case 3: return &p.Light(light == 0 ? LightPicture::BlackAndWhite : LightPicture::BAndWWithOrange);
    case 104: return &p.Light(LightPicture::StepInOffRed);
    case 105: return &p.Light(LightPicture::StepInOffYellow);
    case 106: return &p.Light(LightPicture::StepinOffOrange);
    case 107: return &p.Light(LightPicture::StepmoveOnRed);
    case 108: return &p.Light(LightPicture::StepmoveOnYellow);
    case 109: return &p.Light(LightPicture::StepmoveOnOrange);
    case 110: return &p.Light(LightPicture::StepmoveOffRed);
    case 111: return &p.Light(LightPicture::StepmoveOffYellow);
    case 112: return &p.Light(LightPicture::StepmoveOffOrange);
    default: return nullptr;
  }
}

}  // namespace

void DrawTerritory(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  for (int r = 1; r <= canvas.n; ++r) {
    for (int c = 1; c <= canvas.n; ++c) {
      // The overlay is indexed row first, the reverse of the rules board's At(column, row).
      const std::uint8_t owner = OverlayAt(view.Overlays.MuBoard, r - 1, c - 1);
      if (owner == 1 || owner == 2)
        FillBox(painter, Snapped(canvas.BoxOf(c, r, canvas.Cell() / 2)), owner == 1 ? kBlack : kWhite, 1, false);
    }
  }
}

void DrawPolicy(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  // The discs are a third of a cell wide with coordinates shown and fill the cell without them.
  const double diameter = canvas.showCor ? canvas.Cell() / 3 : canvas.Cell();
  for (int r = 1; r <= canvas.n; ++r)
    for (int c = 1; c <= canvas.n; ++c)
      if (const auto v = ValueAt(view.SelfPN, r - 1, c - 1); v && *v != 0)
        FillBox(painter, Snapped(canvas.BoxOf(c, r, diameter)), kGreen, *v, true);
}

// Compares the stones on the board with the target position in SmartBoard. Without moves it shows
// the target's stones alone. After that, matching points stay as they are, a stone where the
// target is empty gets warning 0, a missing stone is drawn with warning 1 over it, and one of the
// wrong colour is covered by the right one with warning 2.
void DrawSmartBoard(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  const bool noMoves = !view.pu || view.pu->Count() == 0;
  const auto& warn = view.Pictures.WarnBuffer;
  for (int r = 1; r <= canvas.n; ++r) {
    for (int c = 1; c <= canvas.n; ++c) {
      const std::uint8_t target = OverlayAt(view.Overlays.SmartBoard, r - 1, c - 1);
      const std::uint8_t shown = view.RulesBoard().At(c - 1, r - 1);
      const QRectF box = StoredCellBox(view, canvas, c, r);
      if (noMoves) {
        DrawPicture(painter, box, StonePicture(view, target));
        continue;
      }
      if (shown == target) continue;
      if (target == 0) {
        DrawPicture(painter, box, &warn[0]);
      } else {
        // The stone goes first, since the warning has to lie on top of it.
        DrawPicture(painter, box, StonePicture(view, target));
        DrawPicture(painter, box, &warn[shown == 0 ? 1 : 2]);
      }
    }
  }
}

void DrawLights(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  static constexpr LightPicture kLights[] = {LightPicture::LightRed,    LightPicture::LightWhite,
                                             LightPicture::LightOrange, LightPicture::LightOffRed,
                                             LightPicture::LightOffWhite, LightPicture::LightOffOrange};
  for (int r = 1; r <= canvas.n; ++r) {
    for (int c = 1; c <= canvas.n; ++c) {
      const int light = OverlayAt(view.Overlays.LightsBoard, r - 1, c - 1);
      // Values 1 to 6 pick entries 0 to 5 of kLights, so 4 shows LightOffRed. Anything else would
      // index outside the array.
      if (light < 1 || light > 6) continue;
      const QRectF box = StoredCellBox(view, canvas, c, r);
      // Restoring the background removes the grid or stone drawn earlier, which could otherwise
      // show through clear parts of the picture.
      canvas.RestoreBackground(painter, box);
      DrawPicture(painter, box, &view.Pictures.Light(kLights[light - 1]));
    }
  }
}

void DrawAnswerBoard(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  for (int r = 1; r <= canvas.n; ++r) {
    for (int c = 1; c <= canvas.n; ++c) {
      const int lightValue = OverlayAt(view.Overlays.LightsBoard, r - 1, c - 1);
      // Lights 4 to 6 have no answer pictures of their own and count as no light here.
      const int light = lightValue >= 1 && lightValue <= 3 ? lightValue : 0;
      const QImage* picture = AnswerPicture(view, OverlayAt(view.Overlays.AnswerBoard, r - 1, c - 1), light);
      // Tested before the background is restored, so a point without an answer picture keeps its
      // stone and grid.
      if (!picture) continue;
      const QRectF box = StoredCellBox(view, canvas, c, r);
      canvas.RestoreBackground(painter, box);
      DrawPicture(painter, box, picture);
    }
  }
}

void DrawAISteps(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  // X and Y count from 0, hence the added 1 for the canvas. The size test stands before the board
  // lookup, and occupied points are skipped. TheValue becomes the disc's opacity.
  for (const vg_board::TAIStepIn& step : view.AllAISteps)
    if (step.X < canvas.n && step.Y < canvas.n && view.RulesBoard().At(step.X, step.Y) == 0)
      FillBox(painter, canvas.CellBox(step.X + 1, step.Y + 1), kGreen, step.TheValue, true);
}

void DrawHelpPoints(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  // Help points count from 1. Once a stone lies on one, its disc is no longer drawn.
  for (const BoardPoint& point : view.HelpPoints())
    if (view.RulesBoard().At(point.column - 1, point.row - 1) == 0)
      FillBox(painter, Snapped(canvas.CellBox(point.column, point.row)), kGreen, 1, true);
}

void DrawEmotionAnimation(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  DrawKeyedPictures(view.Pictures.EmotionPictureList, view.Overlays.EmoAniBoard, painter, canvas);
}

void DrawNodeEmotionAnimation(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  if (!view.pu) return;
  // Without a current step the initial step's board is used, as for the node's drawings.
  const TStepNode* current = view.pu->GetCurrentStep();
  const TStepNode& shown = current ? *current : view.pu->InitStep();
  DrawKeyedPictures(view.Pictures.EmotionPictureList, shown.EmoAniBoard, painter, canvas);
}

// Draws boxes that grow with the strength of ownership, white for negative values and black for
// positive ones. With a cell of 40, a value of -60 gives a white box of 60 * 20 / 100 = 12 pixels.
void DrawOwnership(const TvgWQBoard& view, QPainter& painter, const BoardCanvas& canvas) {
  for (int r = 1; r <= canvas.n; ++r) {
    // A row without a first value ends the whole drawing, so empty or short data draws nothing
    // beyond what it holds.
    if (!ValueAt(view.SelfAN, r - 1, 0)) return;
    for (int c = 1; c <= canvas.n; ++c) {
      const auto v = ValueAt(view.SelfAN, r - 1, c - 1);
      if (!v) break;
      const std::uint8_t stone = view.RulesBoard().At(c - 1, r - 1);
      // On a stone the box appears only where ownership goes against its colour: a black stone
      // needs -20 or less, a white one more than 20. An empty point shows either sign once it is
      // beyond 20.
      const bool shown = stone == 0   ? std::abs(*v) > kOwnershipShown
                         : stone == 1 ? *v <= -kOwnershipShown
                                      : *v > kOwnershipShown;
      if (!shown) continue;
      const double size = std::abs(*v) * (canvas.Cell() / 2) / 100;
      FillBox(painter, canvas.BoxOf(c, r, size), *v < 0 ? kWhite : kBlack, kOverlayOpacity, false);
    }
  }
}

void DrawAreaMarks(QPainter& painter, const BoardCanvas& canvas, const TSqureBoard& area) {
  for (int r = 1; r <= canvas.n; ++r) {
    for (int c = 1; c <= canvas.n; ++c) {
      QColor colour;
      // Codes that aren't listed reach the default, whose continue moves the column loop on, so no
      // box is filled with an unset colour.
      switch (OverlayAt(area, r - 1, c - 1)) {
        case 10: case 70: case 130: colour = kBlack; break;
        case 20: case 80: case 140: colour = kWhite; break;
        case 90: case 150: colour = kRed; break;
        default: continue;
      }
      FillBox(painter, canvas.BoxOf(c, r, canvas.Cell() / 2), colour, kOverlayOpacity, false);
    }
  }
}

}  // namespace qz::drawing
