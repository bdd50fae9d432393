#pragma once
#include <QRectF>
#include <QSizeF>
#include <QStringList>

class QImage;
class QPainter;

namespace qz::editor {

// How a picture fills its object: 0 natural size, 1 fit, 2 stretch, 3 tile, 4 centre, 5 place
// (fit, but never enlarged).
enum class WrapMode { Original = 0, Fit, Stretch, Tile, Center, Place };

// The display texts of the picture modes in value order; a path uses the first three.
[[nodiscard]] QStringList PictureWrapModeTexts();
// The mode of a display text among the first `count` texts, or -1.
[[nodiscard]] int WrapModeOfText(const QString& text, int count);

// The rectangle a picture of the given size takes in the target for Original, Fit, Stretch,
// Center and Place (Tile repeats the natural size from the top-left).
[[nodiscard]] QRectF WrappedRect(QSizeF picture, const QRectF& target, WrapMode mode);

// Draws the picture into the target in the mode, clipped to the target.
void DrawWrapped(QPainter& painter, const QRectF& target, const QImage& picture, WrapMode mode);

}  // namespace qz::editor
