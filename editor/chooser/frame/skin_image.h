#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

// A picture that reports clicks: one picture normally, another while the mouse is over it (the
// stand-in for the skin image of the chooser's close button).
namespace qz {

class TSkinImage : public QWidget {
 public:
  TSkinImage(QWidget* parent, QImage normal, QImage hover);

  std::function<void()> OnClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage normal_;
  QImage hover_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace qz
