#pragma once
#include <QColor>
#include <QToolButton>

namespace qz::editor {

// A small button that shows a colour and lets the user choose another with the colour dialog.
// ColourChosen follows a choice in the dialog only; SetColour changes the colour quietly.
class ColourButton final : public QToolButton {
  Q_OBJECT

 public:
  explicit ColourButton(QWidget* parent = nullptr);

  [[nodiscard]] const QColor& Colour() const { return colour_; }
  void SetColour(const QColor& colour);

 signals:
  void ColourChosen(const QColor& colour);

 private:
  QColor colour_ = Qt::black;
};

}  // namespace qz::editor
