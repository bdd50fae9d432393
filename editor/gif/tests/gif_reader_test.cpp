#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "editor/gif/gif_reader.h"
#include "editor/gif/tests/gif_writer.h"

namespace qz::editor {
namespace {

using testing::GifFile;
using testing::GifImage;
using testing::Pattern;

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

std::vector<TGifFrameItem> Decode(const std::string& bytes) {
  std::vector<TGifFrameItem> frames;
  TGifReader reader;
  reader.ReadEx(bytes, frames);
  return frames;
}

// The composed frames Qt's own GIF reader gives for the same bytes.
std::vector<QImage> QtFrames(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "gif");
  std::vector<QImage> frames;
  QImage frame;
  while (reader.read(&frame)) frames.push_back(frame.convertToFormat(QImage::Format_ARGB32));
  return frames;
}

// Compares colours; fully transparent pixels compare equal whatever their colour bits.
void ExpectSamePicture(const TGifFrameItem& frame, const QImage& oracle, int index) {
  ASSERT_EQ(frame.width, oracle.width());
  ASSERT_EQ(frame.height, oracle.height());
  int differences = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint32_t ours = frame.picture[static_cast<std::size_t>(y * frame.width + x)];
      const std::uint32_t theirs = oracle.pixel(x, y);
      const bool same = (ours >> 24) == 0 ? (theirs >> 24) == 0 : ours == theirs;
      if (!same && differences++ < 3) {
        ADD_FAILURE() << "frame " << index << " (" << x << "," << y << "): " << std::hex << ours
                      << " vs " << theirs;
      }
    }
  }
  EXPECT_EQ(differences, 0) << "frame " << index;
}

GifFile PartialFrames() {
  GifFile file = testing::MakeFile(16, 12, {kWhite, kRed, kGreen, kBlue}, 0);
  file.images.push_back(testing::MakeImage(0, 0, 16, 12, Pattern(16, 12, [](int x, int y) { return (x + y) % 3; })));
  GifImage second = testing::MakeImage(4, 3, 6, 5, Pattern(6, 5, [](int, int) { return 3; }));
  second.disposal = 1;
  second.delay = 5;
  file.images.push_back(second);
  GifImage third = testing::MakeImage(2, 2, 4, 4, Pattern(4, 4, [](int x, int) { return x % 2 ? 3 : 1; }));
  third.transparent = 3;  // every second column shows what lies below
  third.delay = 20;
  file.images.push_back(third);
  return file;
}

TEST(TGifReader, FramesMatchQtForDisposalsZeroToTwo) {
  struct Case {
    const char* name;
    GifFile file;
  };
  std::vector<Case> cases;
  cases.push_back({"partial frames over disposals 0 and 1, with transparency", PartialFrames()});

  GifFile cleared = testing::MakeFile(10, 8, {kWhite, kRed, kGreen, kBlue}, 0);
  GifImage first = testing::MakeImage(0, 0, 10, 8, Pattern(10, 8, [](int x, int) { return 1 + x % 3; }));
  first.disposal = 2;
  GifImage holes = testing::MakeImage(0, 0, 10, 8, Pattern(10, 8, [](int x, int y) { return (x + y) % 2 ? 2 : 3; }));
  holes.transparent = 3;
  cleared.images = {first, holes};
  cases.push_back({"disposal 2 clears to the background", cleared});

  GifFile interlaced = testing::MakeFile(9, 13, {kWhite, kRed, kGreen, kBlue}, 0);
  GifImage rows = testing::MakeImage(0, 0, 9, 13, Pattern(9, 13, [](int, int y) { return y % 4; }));
  rows.interlaced = true;
  interlaced.images = {rows};
  cases.push_back({"interlaced rows", interlaced});

  GifFile noControl = testing::MakeFile(6, 6, {kWhite, kRed, kGreen, kBlue}, 0);
  GifImage plain = testing::MakeImage(0, 0, 6, 6, Pattern(6, 6, [](int x, int) { return x % 4; }));
  plain.control = false;
  noControl.images = {plain};
  noControl.version = "87a";
  cases.push_back({"GIF87a without control extension", noControl});

  GifFile compressed = testing::MakeFile(64, 48, {kWhite, kRed, kGreen, kBlue, 0x808080, 0x00FFFF}, 0);
  compressed.compress = true;
  compressed.images = {testing::MakeImage(0, 0, 64, 48, Pattern(64, 48, [](int x, int y) {
                                            return (x / 3 + y * y / 7 + (x * y) % 5) % 6;
                                          })),
                       testing::MakeImage(5, 7, 40, 30, Pattern(40, 30, [](int x, int y) { return (x ^ y) % 6; }))};
  cases.push_back({"compressed data with growing code widths", compressed});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = testing::WriteGif(c.file);
    const std::vector<TGifFrameItem> frames = Decode(bytes);
    const std::vector<QImage> oracle = QtFrames(bytes);
    ASSERT_EQ(frames.size(), c.file.images.size());
    ASSERT_EQ(oracle.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) ExpectSamePicture(frames[i], oracle[i], static_cast<int>(i));
  }
}

TEST(TGifReader, FrameFacts) {
  const std::vector<TGifFrameItem> frames = Decode(testing::WriteGif(PartialFrames()));
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0].timeMs, 0);
  EXPECT_EQ(frames[1].timeMs, 50);
  EXPECT_EQ(frames[2].timeMs, 200);
  EXPECT_EQ(frames[1].disposalMethod, 1);
  EXPECT_EQ(frames[1].left, 4);
  EXPECT_EQ(frames[1].top, 3);
}

// Disposal 3 starts from the nearest earlier frame with disposal 2 (else the first frame);
// an unknown disposal gives an empty picture with nothing drawn on it.
TEST(TGifReader, OwnRulesForDisposalThreeAndUnknown) {
  GifFile file = testing::MakeFile(4, 1, {kWhite, kRed, kGreen, kBlue}, 0);
  const auto frame = [](int left, int width, int colour, int disposal) {
    GifImage image = testing::MakeImage(
        left, 0, width, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(width), static_cast<std::uint8_t>(colour)));
    image.disposal = disposal;
    return image;
  };
  file.images = {frame(0, 4, 1, 2),   // red everywhere, disposal 2
                 frame(0, 1, 2, 0),   // cleared to white, green at 0
                 frame(1, 1, 3, 3),   // green at 0 kept, blue at 1
                 frame(3, 1, 2, 5),   // from frame 1's red picture, green at 3
                 frame(2, 1, 3, 0)};  // after disposal 5: empty, nothing drawn
  const std::vector<TGifFrameItem> frames = Decode(testing::WriteGif(file));
  ASSERT_EQ(frames.size(), 5u);
  const auto row = [](const TGifFrameItem& f) {
    std::vector<std::uint32_t> rgb;
    for (const std::uint32_t p : f.picture) rgb.push_back(p);
    return rgb;
  };
  constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, W = 0xFFFFFFFF;
  EXPECT_EQ(row(frames[0]), (std::vector<std::uint32_t>{R, R, R, R}));
  EXPECT_EQ(row(frames[1]), (std::vector<std::uint32_t>{G, W, W, W}));
  EXPECT_EQ(row(frames[2]), (std::vector<std::uint32_t>{G, B, W, W}));
  EXPECT_EQ(row(frames[3]), (std::vector<std::uint32_t>{R, R, R, G}));
  EXPECT_EQ(row(frames[4]), (std::vector<std::uint32_t>{0, 0, 0, 0}));

  GifFile withoutTwo = testing::MakeFile(2, 1, {kWhite, kRed, kGreen, kBlue}, 0);
  withoutTwo.images = {frame(0, 2, 1, 0), frame(0, 1, 2, 3), frame(1, 1, 3, 0)};
  const std::vector<TGifFrameItem> fallback = Decode(testing::WriteGif(withoutTwo));
  ASSERT_EQ(fallback.size(), 3u);
  EXPECT_EQ(row(fallback[2]), (std::vector<std::uint32_t>{R, B}));  // from the first frame
}

TEST(TGifReader, BackgroundIndexIsTransparentBeforeAnyControlExtension) {
  GifFile file = testing::MakeFile(3, 1, {kWhite, kRed, kGreen, kBlue}, 2);
  GifImage image = testing::MakeImage(0, 0, 3, 1, {1, 2, 3});
  image.control = false;
  file.images = {image};
  const std::vector<TGifFrameItem> frames = Decode(testing::WriteGif(file));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].picture, (std::vector<std::uint32_t>{0xFFFF0000, 0x0000FF00, 0xFF0000FF}));
}

TEST(TGifReader, DamageKeepsWhatCameBefore) {
  const std::string bytes = testing::WriteGif(PartialFrames());
  std::vector<TGifFrameItem> frames = Decode(bytes);
  ASSERT_EQ(frames.size(), 3u);

  // Cut inside the third image's data: the first two frames stay.
  const std::size_t thirdImage = bytes.rfind('\x2C');
  for (std::size_t cut : {thirdImage + 14, thirdImage + 5, bytes.size() - 1}) {
    std::vector<TGifFrameItem> partial = Decode(bytes.substr(0, cut));
    EXPECT_EQ(partial.size(), cut == bytes.size() - 1 ? 3u : 2u) << cut;
  }

  // A header of neither version decodes nothing and leaves the frames as they were.
  TGifReader reader;
  for (const std::string& bad : {std::string("GIF90a") + bytes.substr(6), std::string("GIF8"), std::string()}) {
    try {
      reader.Read(bad, frames);
      ADD_FAILURE() << "accepted";
    } catch (const GifError& error) {
      EXPECT_STREQ(error.what(), "Unknown GIF image format");
    }
    EXPECT_EQ(frames.size(), 3u);
  }

  // A screen too large to hold raises the reader's own error.
  std::string huge = bytes;
  huge[6] = huge[7] = huge[8] = huge[9] = '\xFF';
  EXPECT_THROW(reader.Read(huge, frames), GifError);
  EXPECT_TRUE(frames.empty());
}

// What decoding takes is told by the block headers alone, before anything is decoded: every frame
// at the larger of the logical screen and its image's extent (an image is decoded whole however
// little of it lies on the screen), up to where the decoding would stop. It is what the decoded
// frames took. The first frame's canvas, the box holding the screen and the first image, is never
// less than the first frame Qt's reader decodes (which gives a side of the screen that is 0 the
// extent's length, and decodes an image whose data is cut short).
TEST(TGifReader, DecodingPixelsAreToldByTheBlockHeaders) {
  GifFile lying = testing::MakeFile(1, 1, {kWhite, kRed, kGreen, kBlue}, 0);
  lying.images = {testing::MakeImage(0, 0, 40, 30, Pattern(40, 30, [](int x, int y) { return (x + y) % 4; }))};
  GifFile noScreen = testing::MakeFile(0, 0, {kWhite, kRed, kGreen, kBlue}, 0);
  noScreen.images = {testing::MakeImage(30, 20, 10, 10, Pattern(10, 10, [](int x, int) { return x % 4; }))};
  const std::string partial = testing::WriteGif(PartialFrames());
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t frames, pixels, first, screen;
  };
  const std::vector<Case> cases = {
      {"frames within the screen", partial, 3, 3 * 16 * 12, 16 * 12, 16 * 12},
      {"a frame larger than its 1 x 1 screen", testing::WriteGif(lying), 1, 40 * 30, 40 * 30, 1},
      {"a frame away from the corner of a screen of 0", testing::WriteGif(noScreen), 1, 40 * 30, 40 * 30, 0},
      {"damage in the third image", partial.substr(0, partial.rfind('\x2C') + 14), 2, 2 * 16 * 12, 16 * 12, 16 * 12},
      {"no GIF", "GIF90a" + partial.substr(6), 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TGifFrameItem> frames = Decode(c.bytes);
    ASSERT_EQ(frames.size(), c.frames);
    std::size_t decoded = 0;
    for (const TGifFrameItem& frame : frames) decoded += DecodedPixels(frame);
    EXPECT_EQ(decoded, c.pixels);
    EXPECT_EQ(TGifReader::DecodingPixels(c.bytes), c.pixels);
    EXPECT_EQ(TGifReader::DecodingPixels(c.bytes, 1), c.first);
    EXPECT_EQ(TGifReader::ScreenPixels(c.bytes), c.screen);
    if (const std::vector<QImage> qt = QtFrames(c.bytes); TGifReader::Check(c.bytes) && !qt.empty()) {
      EXPECT_LE(std::size_t(qt.front().width()) * std::size_t(qt.front().height()), TGifReader::FirstCanvasPixels(c.bytes));
    }
  }
  // Told without the image data: the frames' LZW data cut out, their headers kept.
  std::string headers = testing::WriteGif(lying);
  // After the header, the screen, the palette of 4 and the control extension: the descriptor, then
  // the code size.
  const std::size_t data = headers.find('\x2C', 6 + 7 + 12 + 8) + 11;
  headers = headers.substr(0, data) + std::string(1, '\0') + ";";
  EXPECT_EQ(TGifReader::DecodingPixels(headers), 40u * 30u);
}

}  // namespace
}  // namespace qz::editor
