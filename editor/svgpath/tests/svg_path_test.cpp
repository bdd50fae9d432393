#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>
#include <string>

#include "editor/svgpath/svg_path_parser.h"
#include "editor/svgpath/svg_text.h"

namespace qz::editor {
namespace {

constexpr int kSide = 200;

QImage Blank() {
  QImage image(kSide, kSide, QImage::Format_ARGB32);
  image.fill(Qt::white);
  return image;
}

QImage OursDrawn(const QPainterPath& path) {
  QImage image = Blank();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, Qt::black);
  return image;
}

QImage SvgDrawn(const std::string& d) {
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" "
                          "viewBox=\"0 0 200 200\"><path fill=\"black\" d=\"" + d + "\"/></svg>";
  QSvgRenderer renderer(QByteArray::fromStdString(svg));
  EXPECT_TRUE(renderer.isValid()) << d;
  QImage image = Blank();
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// Pixels whose grey differs by more than a quarter: only the edges' antialiasing may differ.
int StrongDifferences(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64) ++count;
    }
  }
  return count;
}

int DarkPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) count += qGray(image.pixel(x, y)) < 128;
  }
  return count;
}

TEST(SvgPathParser, PixelsMatchQtSvg) {
  const char* cases[] = {
      "M10 10 L190 10 L100 190 Z",
      "m10,10 l180,0 l-90,180 z",
      "M20 20 H180 V180 H20 Z M60 60 h80 v80 h-80 z",  // nonzero: the inner square stays filled
      "M20 20 h160 v160 h-160 z M60 60 v80 h80 v-80 z",  // the inner square turns the other way: a hole
      "M10 100 C10 10 190 10 190 100 S10 190 10 100",
      "M10 100 c0-90 180-90 180 0 s-180 90-180 0z",
      "M10 100 Q100 0 190 100 T10 100",
      "M10 100 q90-100 180 0 t-180 0",
      "M100 10 A90 90 0 1 1 99.9 10 Z",
      "M20 100 A80 40 30 0 1 180 100 A80 40 30 1 1 20 100",
      "M20 100 a80 40 -30 1 1 160 0",
      "M20 20 A10 10 0 0 0 180 180 L20 180 Z",  // radii too small: scaled up
      "M10-5.5.5 50 100 150L190 190 10 190z",   // compact numbers and implicit repeats
      "M10 10 L190 10 L190 190 Z L10 190 Z",   // a command after Z starts at the subpath start
      "M1e1 1E1 L19e1 10 100 1.9e+2z",
      "M10 10 L190 10 L100 190 Z X 5 5",  // ends at the error
      "M20,30L180 30 150,170 A40 40 0 0110 100z",  // arc flags without separators
  };
  // With QZ_EDITOR_PNG_DIR set, a sheet of every case (ours left, Qt's right) is written there.
  QImage sheet(2 * kSide, kSide * static_cast<int>(std::size(cases)), QImage::Format_ARGB32);
  QPainter sheetPainter(&sheet);
  int row = 0;
  for (const char* d : cases) {
    const ParsedSvgPath parsed = ParseSvgPathData(d);
    const QImage ours = OursDrawn(parsed.path);
    const QImage theirs = SvgDrawn(d);
    sheetPainter.drawImage(0, row * kSide, ours);
    sheetPainter.drawImage(kSide, row++ * kSide, theirs);
    EXPECT_GT(DarkPixels(theirs), 500) << d;
    EXPECT_LT(StrongDifferences(ours, theirs), 40) << d << " dark ours " << DarkPixels(ours) << " theirs "
                                                  << DarkPixels(theirs);
  }
  sheetPainter.end();
  const QString out = qEnvironmentVariable("QZ_EDITOR_PNG_DIR");
  if (!out.isEmpty()) sheet.scaled(sheet.size() / 2).save(out + "/svgpaths.png");
}

TEST(SvgPathParser, ErrorsStopTheData) {
  struct Case {
    const char* d;
    bool complete;
    int elements;
  };
  const Case cases[] = {
      {"", true, 0},
      {"M10 10 L20 20", true, 2},
      {"L10 10", false, 0},             // must begin with a moveto
      {"M10 10 L20", false, 1},         // a missing coordinate
      {"M10 10 L20 20 Q", false, 2},
      {"M10 10 A5 5 0 2 0 20 20", false, 1},  // a flag must be 0 or 1
      {"M10 10 Z 5 5", false, 1},
      {"M10 10 L1e999 5", false, 1},    // not a finite number
      {"M 10 10 L 20 20 k", false, 2},
      {"M1e308 0 l1e308 0", false, -1},  // the sum is no longer finite (Qt drops such points)
      {"M0 0 h1.7e308 h1.7e308", false, -1},
  };
  for (const Case& c : cases) {
    const ParsedSvgPath parsed = ParseSvgPathData(c.d);
    EXPECT_EQ(parsed.complete, c.complete) << c.d;
    if (c.elements >= 0) {
      EXPECT_EQ(parsed.path.elementCount(), c.elements) << c.d;
    }
  }
}

// Sizes near a double's limits overflow inside the arc conversion; the chord stands in.
TEST(SvgPathParser, HugeArcsStayFinite) {
  for (const char* d : {"M0 0 A1e300 1e300 0 0 1 1e300 1", "M-1e300 0 A1e-300 1e300 45 1 0 1e300 1e300",
                        "M0 0 A1e308 1e308 0 1 1 1e-308 0"}) {
    const ParsedSvgPath parsed = ParseSvgPathData(d);
    const QRectF bounds = parsed.path.controlPointRect();
    EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height())) << d;
  }
}

TEST(SvgText, PathDataExtraction) {
  struct Case {
    const char* svg;
    const char* data;  // null: refused
  };
  const Case cases[] = {
      {R"(<svg><path fill="red" d="M0 0L10 10"/></svg>)", "M0 0L10 10"},
      {R"(<svg><path d="M1 1" fill="red"/></svg>)", R"(M1 1" fill="red)"},  // d must come last
      {R"(<svg><path fill="red" d="M0 0"></path></svg>)", nullptr},
      {R"(<svg><rect d="M0 0"/></svg>)", nullptr},
      {R"(<svg><path fill="red"/></svg>)", nullptr},
      {R"(<pathd="M5 5"/>)", "M5 5"},  // d=" is looked for from 5 characters after "<path"
      {R"(<path/><b d="M7 7"/>)", "M7 7"},  // wherever it follows
      {R"(<path d="M5 5"/><path d="M6 6"/>)", "M5 5"},
  };
  for (const Case& c : cases) {
    if (c.data == nullptr) {
      try {
        (void)ExtractPathData(c.svg);
        ADD_FAILURE() << c.svg;
      } catch (const SvgFormatError& error) {
        EXPECT_STREQ(error.what(), "这不是一个标准的svg文件");
      }
    } else {
      EXPECT_EQ(ExtractPathData(c.svg), c.data) << c.svg;
    }
  }
}

TEST(SvgText, WrittenShapeReadsBack) {
  const std::string style = ShapeStyle(0xFF00FF00, 0xFF000000, "3", 2);
  EXPECT_EQ(style, "fill:#00FF00; stroke:#000000;stroke-width:3;wrap:2;");
  const std::string svg = BuildShapeSvg(style, "M0 0 L10 0 L5 8 Z");
  EXPECT_EQ(ExtractPathData(svg), "M0 0 L10 0 L5 8 Z");
  EXPECT_TRUE(svg.starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- "));
  EXPECT_NE(svg.find("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                     "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"),
            std::string::npos);
  EXPECT_NE(svg.find("<g><g transform=\"translate(0.000000,511.000000) scale(0.100000,-0.100000)\">"
                     "<path style=\"fill:#00FF00; stroke:#000000;stroke-width:3;wrap:2;\" d=\"M0 0 L10 0 L5 8 Z\"/>"
                     "</g></g>\n</svg>\n"),
            std::string::npos);
  EXPECT_TRUE(QSvgRenderer(QByteArray::fromStdString(svg)).isValid());
}

}  // namespace
}  // namespace qz::editor
