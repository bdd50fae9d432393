#pragma once
#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <cstdint>
#include <functional>

class QFormLayout;
class QWidget;

namespace qz::editor {

class TMainForm;
class PanelFrame;

// Sets the window's FWrapLoading for its lifetime (and restores the previous value), so the
// panels' change handlers ignore values the window sets itself.
class WrapLoading {
 public:
  explicit WrapLoading(TMainForm& form);
  ~WrapLoading();
  WrapLoading(const WrapLoading&) = delete;
  WrapLoading& operator=(const WrapLoading&) = delete;

 private:
  TMainForm& form_;
  bool previous_;
};

// A colour chooser button: shows its colour as a swatch and opens the colour dialog on a click.
// colorChanged reports every colour set, by the dialog or by SetArgb.
class ColorComboButton final : public QToolButton {
  Q_OBJECT

 public:
  explicit ColorComboButton(QWidget* parent);
  [[nodiscard]] std::uint32_t Argb() const { return argb_; }
  void SetArgb(std::uint32_t argb);

 signals:
  void colorChanged(std::uint32_t argb);

 private:
  void Choose();
  std::uint32_t argb_ = 0xFF000000;
};

// Registers the panels' icons (once per process).
void InitPanelIcons();
// One of the panels' icons by name (":/panels/<name>.svg").
[[nodiscard]] QIcon PanelIcon(const QString& name);

// A panel's form layout inside its frame, with its frame's close button named closeName and
// running the window's ClosePanel.
QFormLayout* PanelLayout(TMainForm& form, PanelFrame* frame, const char* closeName);

// A named combo box with the items, index 0 selected, filled while FWrapLoading is set.
QComboBox* PanelCombo(TMainForm& form, QWidget* parent, const char* name, const QStringList& items);
// Selects index in the combo while FWrapLoading is set (no handler runs).
void ShowComboIndex(TMainForm& form, QComboBox* combo, int index);

// Runs an action that reads outside files; a failure is shown as a message (its text) instead
// of leaving the handler. False when it failed.
bool RunReportingErrors(const std::function<void()>& action);

// A named tool button with one of the panels' icons and a tool tip.
QToolButton* PanelButton(QWidget* parent, const char* name, const QString& icon, const QString& tip);

}  // namespace qz::editor
