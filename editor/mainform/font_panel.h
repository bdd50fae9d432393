#pragma once
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTextCharFormat>
#include <cstdint>
#include <functional>

class QComboBox;
class QTextEdit;
class QToolButton;

namespace qz::editor {

class TMainForm;
class TMObject;
class PanelFrame;
class TMTextObject;
class ColorComboButton;

// Text sizes: the panel offers points, the text stores pixels at 96 dots per inch. Both ways
// round to the nearest integer, halves to even.
[[nodiscard]] int PointsToPixels(int points);
[[nodiscard]] int PixelsToPoints(double pixels);

// The characters the "add character" button offers: the marks a Go lesson writes about stones
// and points that a keyboard does not type.
[[nodiscard]] const QStringList& SpecialCharacters();

// The "字体设计器" panel of the main window: font, size and colour of the text at the caret of
// the window's HTML editor, the character and paragraph styles, undo and redo, and the fly-in of
// the text object being edited. The combos follow the caret; the style buttons that stay
// pressed show the style at the caret.
class FontPanel final : public QObject {
  Q_OBJECT

 public:
  explicit FontPanel(TMainForm& form);

  [[nodiscard]] PanelFrame* Frame() const { return frame_; }
  // Shows the panel for the text object being edited, beside it.
  void ShowFontEditor(TMTextObject* object);
  void HideFontEditor();
  [[nodiscard]] TMTextObject* CurrentFontObj() const;
  // The families the text layer knows, sorted: the items of FontCombo.
  [[nodiscard]] const QStringList& FontNames() const { return FontNames_; }

 private:
  void BuildControls();
  QToolButton* AddStyleButton(const char* name, const QString& text, const QString& hint, bool staysPressed,
                              const std::function<void()>& action);
  // Changes the character format of the selection, or the one the next typed text takes.
  void ChangeCharFormat(const std::function<void(QTextCharFormat&)>& change);
  void ToggleBold();
  void ToggleVerticalAlignment(QTextCharFormat::VerticalAlignment alignment);
  void ToggleList(int style);
  void ChangeIndent(int step);
  void InsertCharacter(const QString& character);
  // The combos and the pressed buttons take the style at the caret.
  void FollowCaret();
  void FollowFont(const QTextCharFormat& format);
  void FollowSize(const QTextCharFormat& format);
  void ShowPressedStyles(const QTextCharFormat& format);
  void OnFontChosen(int index);
  void OnSizeChosen(int index);
  void OnColourChosen(std::uint32_t argb);
  void OnAnimationChosen(int index);

  TMainForm& form_;
  QTextEdit& editor_;
  PanelFrame* frame_;  // child of the window background
  QPointer<TMTextObject> FCurrentFontObj;
  QStringList FontNames_;

  QComboBox* FontCombo = nullptr;
  QComboBox* FontSizeCombo = nullptr;
  ColorComboButton* ColorCombo = nullptr;
  QComboBox* cmb_FontAni = nullptr;
  QToolButton* bold_ = nullptr;
  QToolButton* italic_ = nullptr;
  QToolButton* underline_ = nullptr;
  QToolButton* strikeOut_ = nullptr;
  QToolButton* alignLeft_ = nullptr;
  QToolButton* alignCenter_ = nullptr;
  QToolButton* alignRight_ = nullptr;
  QToolButton* orderedList_ = nullptr;
  QToolButton* unorderedList_ = nullptr;
};

}  // namespace qz::editor
