/*
 * Renders the frame's SVG resources into images once and hands out the same set afterwards. The
 * first ChooserArt call registers the resources and then draws each picture at its fixed size.
 */
#include "editor/chooser/frame/chooser_art.h"

#include <QPainter>
#include <QSvgRenderer>

// A resource file in a static library is registered by hand, outside any namespace.
static void RegisterChooserFrameResources() { Q_INIT_RESOURCE(chooser_frame); }

namespace qz {
namespace {

QImage Draw(const char* name, QSize size) {
  QSvgRenderer renderer(QStringLiteral(":/chooser_frame/icons/%1.svg").arg(QLatin1String(name)));
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, and the SVG need not cover them all.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

const TChooserArt& ChooserArt() {
  static const TChooserArt art = [] {
    // Must precede the first Draw, whose renderer looks the file up by its resource path.
    RegisterChooserFrameResources();
    const QSize close(49, 50);
    const QSize icon(16, 16);
    return TChooserArt{Draw("close", close),         Draw("close_hover", close), Draw("tree_expanded", icon),
                       Draw("tree_collapsed", icon), Draw("tree_leaf", icon),    Draw("background_tile", {64, 64})};
  }();
  return art;
}

}  // namespace qz
