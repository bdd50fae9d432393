#pragma once
#include <QTimer>
#include <QWidget>
#include <vector>

namespace qz::editor {

// The waiting overlay: covers a window while a document is loaded or saved or a service is
// asked, shows a dark box with a turning picture and a one-line text, and keeps the clicks
// from the window underneath.
class TWaitingFrameF : public QWidget {
  Q_OBJECT

 public:
  // The text before any SetHint.
  static constexpr const char* kDefaultHint = "正在请求数据, 请稍等...";

  // Hidden and without parent until ShowAni.
  explicit TWaitingFrameF(QWidget* owner = nullptr);

  // Covers parent, shows the box in front of everything and starts the pictures.
  void ShowAni(QWidget* parent);
  // The text the box shows (now, or at the next show).
  void SetHint(const QString& text);
  [[nodiscard]] QString Hint() const { return hint_; }
  // Stops the pictures, hides, repaints the window it covered and detaches from it.
  void HideAni();

  [[nodiscard]] int PictureIndex() const { return pictureIndex_; }
  [[nodiscard]] int PictureCount() const { return static_cast<int>(pictures_.size()); }
  [[nodiscard]] bool Animating() const { return timer_.isActive(); }
  // The box in the overlay's coordinates.
  [[nodiscard]] QRect BackRectangle() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void NextPicture();

  QString hint_ = QString::fromUtf8(kDefaultHint);
  std::vector<QImage> pictures_;
  int pictureIndex_ = 0;
  QTimer timer_;
};

}  // namespace qz::editor
