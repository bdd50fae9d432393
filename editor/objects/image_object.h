#pragma once
#include <QImage>
#include <QTimer>
#include <functional>

#include "editor/gif/gif_reader.h"
#include "editor/objects/mobject.h"
#include "editor/objects/wrap_mode.h"

namespace qz::editor {

// A picture on a page. A ".gif" file is decoded into frames and played by a 10 ms timer; any
// other picture is shown still. The file lives in the working folder under a name of its own.
class TMImageObject : public TMObject {
  Q_OBJECT

 public:
  // Milliseconds from some fixed start; tests give their own clock.
  using Clock = std::function<qint64()>;

  TMImageObject(QGraphicsItem* owner, QObject* maker);
  ~TMImageObject() override;

  [[nodiscard]] std::string ClassName() const override { return "TMImageObject"; }

  // Copies the picture into the working folder under a new name and shows it; nothing when no
  // file is there. EditorError "文件格式错误！" when it cannot be shown, BudgetError when its
  // pixels do not fit in the document's budget (nothing changes then).
  void LoadImageFromFile(const std::string& filePath);
  // The mode of a display text ("原尺寸" … "缩放"); another text changes nothing.
  void SetWrapMode(const QString& mode);
  [[nodiscard]] WrapMode GetWrapMode() const { return wrapMode_; }
  [[nodiscard]] static QStringList GetModeOfWrapMode() { return PictureWrapModeTexts(); }

  // Starts (".gif" only) or stops the frame timer.
  void Play();
  void Stop();
  // One tick of the frame timer.
  void FrameTick();

  [[nodiscard]] int GifInterval() const { return gifInterval_; }
  [[nodiscard]] bool GifEnabled() const { return gifEnabled_; }
  void SetGifEnabled(bool enabled) { gifEnabled_ = enabled; }
  [[nodiscard]] float Speedup() const { return speedup_; }
  // Values not above 0.001 become 0.001.
  void SetSpeedup(float value);
  [[nodiscard]] int ActiveFrameIndex() const { return activeFrameIndex_; }
  // Shows frame n for its delay (0 counts as 100 ms) divided by Speedup, at least 3 ms; an
  // index outside the frames shows none.
  void SetActiveFrameIndex(int n);
  [[nodiscard]] int FrameCount() const { return static_cast<int>(frames_.size()); }
  [[nodiscard]] bool TimerActive() const { return timer_.isActive(); }
  [[nodiscard]] const QImage& Picture() const { return picture_; }
  [[nodiscard]] const std::string& FileName() const { return fileName_; }
  void SetClock(Clock clock);

  void SetChanged() override { changed_ = true; }
  [[nodiscard]] bool Editing() const override { return editing_; }
  void BeginEdit() override;
  void EndEdit() override;
  [[nodiscard]] bool ContainsRes(std::string_view res) const override;
  void GetResArr(std::vector<std::string>& names) const override;

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void DoLoadFromJson(const Json& object) override;
  void DoSaveToJson(Json& object) const override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

 private:
  struct Decoded {
    QImage still;
    std::vector<TGifFrameItem> frames;
    bool gif = false;
    HandoutBudget::Share share;  // the pixels of the frames and of the one shown, or of the still
  };
  // Decodes a picture file against the document's budget; EditorError "文件格式错误！" when it
  // cannot be shown, BudgetError when it does not fit.
  [[nodiscard]] Decoded Decode(const std::string& path, bool gif) const;
  void Show(Decoded decoded);
  [[nodiscard]] bool IsGif() const;
  void RestartWatch() {
    watchStart_ = clock_();
    watchRunning_ = true;
  }
  // Milliseconds since the watch was restarted; 0 until Play first starts it, so a picture
  // loaded in the editor shows its first frame until the mouse plays it.
  [[nodiscard]] qint64 WatchElapsed() const { return watchRunning_ ? clock_() - watchStart_ : 0; }

  QImage picture_;
  WrapMode wrapMode_ = WrapMode::Original;
  int gifInterval_ = 1000;
  bool gifEnabled_ = true;
  bool editing_ = false;
  float speedup_ = 1.0f;
  qint64 watchStart_ = 0;
  bool watchRunning_ = false;
  std::vector<TGifFrameItem> frames_;
  int activeFrameIndex_ = 0;
  QTimer timer_;
  std::string fileName_;
  bool changed_ = false;
  Clock clock_;
  HandoutBudget::Share share_;
};

}  // namespace qz::editor
