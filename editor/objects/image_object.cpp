/*
 * Shows one picture of a handout page, still or animated, and keeps its file in the working
 * folder. Loading from disk or from JSON both go through Decode, which works only on its own
 * result and takes the pixels from the document's budget, and then Show, which moves that result
 * into the object. For a GIF the timer calls FrameTick, which compares the watch with the current
 * frame's interval and advances through SetActiveFrameIndex. That method alone converts a frame to
 * the image that paint draws. Whether the object counts as a GIF is decided by the extension of
 * its stored file name.
 */
#include "editor/objects/image_object.h"

#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <algorithm>
#include <filesystem>

#include "editor/core/editor_context.h"
#include "editor/core/editor_error.h"
#include "editor/objects/picture_decode.h"
#include "platform/file_io.h"

namespace qz::editor {

namespace {

constexpr const char* kFormatError = "文件格式错误！";

QImage ToImage(const TGifFrameItem& frame) {
  QImage image(frame.width, frame.height, QImage::Format_ARGB32);
  for (int y = 0; y < frame.height; ++y) {
    // Rows are copied one by one to where scanLine puts them; the frame must hold width times
    // height 32-bit pixels. The cast to size_t keeps the row offset from overflowing int.
    std::copy_n(frame.picture.data() + static_cast<std::size_t>(y) * frame.width, frame.width,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  }
  return image;
}

}  // namespace

TMImageObject::TMImageObject(QGraphicsItem* owner, QObject* maker) : TMObject(owner, maker) {
  // The lambda shares ownership of the watch because std::function needs a copyable target and
  // QElapsedTimer must outlive this constructor.
  auto watch = std::make_shared<QElapsedTimer>();
  watch->start();
  clock_ = [watch] { return watch->elapsed(); };
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &TMImageObject::FrameTick);
}

TMImageObject::~TMImageObject() { timer_.stop(); }

void TMImageObject::SetClock(Clock clock) { clock_ = std::move(clock); }

bool TMImageObject::IsGif() const { return LowerExtension(fileName_) == ".gif"; }

TMImageObject::Decoded TMImageObject::Decode(const std::string& path, bool gif) const {
  std::string bytes;
  try {
    bytes = ReadWholeFile(path);
  } catch (const std::exception&) {
    throw EditorError(kFormatError);
  }
  Decoded decoded;
  decoded.gif = gif;
  const auto budget = Budget();
  if (!gif) {
    BudgetedPicture still = DecodePictureWithin(bytes, budget);
    if (still.picture.isNull()) throw EditorError(kFormatError);
    decoded.still = std::move(still.picture);
    decoded.share = std::move(still.share);
    return decoded;
  }
  // A GIF takes what decoding each of its frames takes (an image larger than the logical screen is
  // decoded whole) and the frame shown, when there is one; one that does not fit in what is left,
  // as its block headers tell, is not decoded at all.
  const std::uint64_t decoding = TGifReader::DecodingPixels(bytes);
  // Check takes nothing, it only refuses early. With 10,000 pixels for decoding and a screen of
  // 5,000, at least 15,000 must be left; a file with nothing to decode asks for 0 and passes.
  HandoutBudget::Check(budget, HandoutBudget::Kind::Pixels, decoding == 0 ? 0 : decoding + TGifReader::ScreenPixels(bytes));
  TGifReader reader;
  reader.ReadEx(bytes, decoded.frames);  // damage keeps the frames before it
  std::uint64_t pixels = 0;
  for (const TGifFrameItem& frame : decoded.frames) pixels += DecodedPixels(frame);
  if (!decoded.frames.empty()) pixels += decoded.frames.front().picture.size();  // the frame shown
  decoded.share = HandoutBudget::Take(budget, HandoutBudget::Kind::Pixels, pixels);
  return decoded;
}

void TMImageObject::Show(Decoded decoded) {
  // Assigning the share gives back the old picture's pixels. Until here both are held, so a
  // replacement has to fit beside the picture it replaces.
  share_ = std::move(decoded.share);
  frames_ = std::move(decoded.frames);
  if (decoded.gif) {
    // The frames must already be in place, since this reads their count and the first frame.
    SetActiveFrameIndex(0);
    timer_.start();
  } else {
    picture_ = std::move(decoded.still);
    update();
  }
}

void TMImageObject::LoadImageFromFile(const std::string& filePath) {
  if (!std::filesystem::is_regular_file(filePath)) return;
  const std::string ext = LowerExtension(filePath);
  // Decoding first: a picture that cannot be shown leaves the object and the folder as they were.
  Decoded decoded = Decode(filePath, ext == ".gif");
  auto& context = EditorContext::Instance();
  const std::string name = context.NewBufferFileName(ext);
  try {
    ReplaceFile(context.BufferFile(name), ReadWholeFile(filePath));
  } catch (...) {
    // A failed copy may leave a partial file, so it is removed; fileName_ still names the previous
    // picture at this point.
    std::filesystem::remove(context.BufferFile(name));
    throw;
  }
  fileName_ = name;
  Show(std::move(decoded));
}

void TMImageObject::SetWrapMode(const QString& mode) {
  const int value = WrapModeOfText(mode, 6);
  if (value < 0) return;
  wrapMode_ = static_cast<WrapMode>(value);
  update();
}

void TMImageObject::Play() {
  if (!IsGif()) {
    timer_.stop();
    return;
  }
  timer_.start();
  // The frame now shown gets its full interval from this moment; playing resumes at it and does
  // not rewind.
  RestartWatch();
}

void TMImageObject::Stop() { timer_.stop(); }

void TMImageObject::FrameTick() {
  if (!IsGif()) {
    timer_.stop();
    return;
  }
  // One tick advances at most one frame, and time beyond the interval is dropped: with an interval
  // of 25 ms and ticks at 10, 20 and 30, the frame changes at 30 and the next wait counts from
  // there. After the last frame comes frame 0.
  if (gifEnabled_ && WatchElapsed() >= gifInterval_) {
    RestartWatch();
    const int next = activeFrameIndex_ + 1 < FrameCount() ? activeFrameIndex_ + 1 : 0;
    SetActiveFrameIndex(next);
  }
}

void TMImageObject::SetSpeedup(float value) {
  if (value == speedup_) return;
  // The floor keeps the divisor in SetActiveFrameIndex above zero. The frame being shown keeps its
  // interval; a new speed counts from the next frame set.
  speedup_ = value <= 0.001f ? 0.001f : value;
}

void TMImageObject::SetActiveFrameIndex(int n) {
  if (n < 0 || n >= FrameCount()) {
    activeFrameIndex_ = -1;
    gifInterval_ = 0;
    return;
  }
  activeFrameIndex_ = n;
  const TGifFrameItem& frame = frames_[static_cast<std::size_t>(n)];
  picture_ = ToImage(frame);
  update();
  const int delay = frame.timeMs == 0 ? 100 : frame.timeMs;
  // A delay of 100 ms at speed 2 gives 50; a delay of 10 ms at speed 5 gives 2, which is raised to
  // 3.
  gifInterval_ = std::max(3, static_cast<int>(delay / speedup_));
}

void TMImageObject::BeginEdit() {
  if (editing_) return;
  editing_ = true;
  if (EditorContext::Instance().IsDesignMode) CallHook(EditorContext::Instance().Hooks.OnShowImageEditor, this);
}

void TMImageObject::EndEdit() {
  if (!editing_) return;
  if (EditorContext::Instance().IsDesignMode) CallHook(EditorContext::Instance().Hooks.OnHideImageEditor);
  // Cleared before the change is reported, so whoever handles the change finds the object no
  // longer in edit mode.
  editing_ = false;
  ReportChange(changed_);
}

bool TMImageObject::ContainsRes(std::string_view res) const {
  return NamesFile(res, fileName_);
}

void TMImageObject::GetResArr(std::vector<std::string>& names) const {
  AppendFile(names, fileName_);
}

void TMImageObject::DoLoadFromJson(const Json& object) {
  fileName_ = ReadText(object, "imagename");
  const int wrap = ReadInteger(object, "wrap");
  // A number outside 0 to 5 must not be cast to the enum, so it falls back to the original size.
  wrapMode_ = wrap >= 0 && wrap <= 5 ? static_cast<WrapMode>(wrap) : WrapMode::Original;
  const auto& context = EditorContext::Instance();
  // A missing file is no error: the object loads without a picture and keeps the name, which
  // saving writes back.
  if (fileName_.empty() || !std::filesystem::is_regular_file(context.BufferFile(fileName_))) return;
  Show(Decode(context.BufferFile(fileName_), IsGif()));
  if (!context.IsDesignMode) Play();
}

void TMImageObject::DoSaveToJson(Json& object) const {
  object["imagename"] = fileName_;
  object["wrap"] = FormatInteger(static_cast<int>(wrapMode_));
}

void TMImageObject::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  TMObject::mousePressEvent(event);
  // A GIF plays while the button is held, and the release leaves it on the frame it reached.
  Play();
}

void TMImageObject::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  TMObject::mouseReleaseEvent(event);
  Stop();
}

void TMImageObject::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  // Drawn in the item's own coordinates, from its origin, and before the base class so that what
  // the base paints lies on top.
  DrawWrapped(*painter, QRectF(QPointF(0, 0), Bounds().size()), picture_, wrapMode_);
  TMObject::paint(painter, option, widget);
}

}  // namespace qz::editor
