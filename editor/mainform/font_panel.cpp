/*
 * Links the controls of the text format panel with the window's rich text editor in both
 * directions. A choice in a control changes the text at the caret or in the selection, for
 * characters through ChangeCharFormat. A caret move or format change comes back through
 * FollowCaret, which updates the controls with their signals blocked, so that showing a format
 * never applies it. ShowFontEditor sets the text object whose animation the panel edits, and
 * HideFontEditor drops it. While the form's FWrapLoading is set, the handlers of the combos ignore
 * what they are told.
 */
#include "editor/mainform/font_panel.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <vector>

#include "editor/mainform/animation_designer.h"
#include "editor/mainform/fontboard_icons.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/panel_frame.h"
#include "editor/objects/animation_types.h"
#include "editor/objects/text_object.h"

namespace qz::editor {

namespace {

// The sizes in points the size list offers; index 5 (12 points) is chosen at the start.
constexpr int kFontSizes[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 24, 26, 28, 32, 36, 42, 48};
constexpr int kDefaultSizeIndex = 5;

// std::nearbyint rounds in the default mode, to nearest with halves to even.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The size of a character format in pixels: its own, else the document's default font.
double PixelSizeOf(const QTextCharFormat& format, const QFont& documentFont) {
  // Pixels come first because OnSizeChosen stores them. Points are converted at 96 dots per inch,
  // so 12 points count as 16 pixels.
  if (format.hasProperty(QTextFormat::FontPixelSize)) return format.intProperty(QTextFormat::FontPixelSize);
  if (format.hasProperty(QTextFormat::FontPointSize)) return format.doubleProperty(QTextFormat::FontPointSize) * 96 / 72;
  // QFont reports a pixel size of -1 when the font was sized in points.
  if (documentFont.pixelSize() > 0) return documentFont.pixelSize();
  return documentFont.pointSizeF() * 96 / 72;
}

// The first family a character format names; empty when it names none.
QString FamilyOf(const QTextCharFormat& format) {
  const QStringList families = format.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

int IndexIgnoringCase(const QStringList& names, const QString& name) {
  if (name.isEmpty()) return -1;
  // indexOf with an expression matches whole entries, so "Sans" does not find "Sans Serif".
  // Escaping keeps signs such as "+" or "(" in a family name literal.
  return static_cast<int>(names.indexOf(QRegularExpression(QRegularExpression::escape(name),
                                                           QRegularExpression::CaseInsensitiveOption)));
}

}  // namespace

int PointsToPixels(int points) { return RoundHalfEven(points * 96.0 / 72.0); }

// Halves go to the even number: 14 pixels make 10.5 and so 10 points, 18 make 13.5 and so 14. A
// whole number of points survives the way to pixels and back, as the first rounding is off by at
// most a third of a pixel, a quarter of a point: 11 points give 15 pixels, then 11.25, then 11.
int PixelsToPoints(double pixels) { return RoundHalfEven(pixels * 72.0 / 96.0); }

const QStringList& SpecialCharacters() {
  static const QStringList characters = {
      QStringLiteral("●"), QStringLiteral("○"), QStringLiteral("△"), QStringLiteral("▲"), QStringLiteral("□"),
      QStringLiteral("■"), QStringLiteral("×"), QStringLiteral("☆"), QStringLiteral("★"), QStringLiteral("◎"),
      QStringLiteral("→"), QStringLiteral("←"), QStringLiteral("↑"), QStringLiteral("↓"), QStringLiteral("①"),
      QStringLiteral("②"), QStringLiteral("③"), QStringLiteral("④"), QStringLiteral("⑤"), QStringLiteral("⑥"),
      QStringLiteral("⑦"), QStringLiteral("⑧"), QStringLiteral("⑨"), QStringLiteral("⑩")};
  return characters;
}

FontPanel::FontPanel(TMainForm& form)
    : form_(form),
      editor_(*form.HtmlEditor()),
      frame_(new PanelFrame(form.Background(), QStringLiteral("字体设计器"), QStringLiteral("rect_Fonttoolbar"))) {
  FontNames_ = QFontDatabase::families();
  // FollowFont uses a position in this list as the index in FontCombo, so the order must not
  // change once the combo is filled from it.
  FontNames_.sort(Qt::CaseInsensitive);
  BuildControls();
  // Both signals are needed: the caret can enter a paragraph with another alignment or list while
  // the character format stays the same, and the format can change while the caret stays put.
  connect(&editor_, &QTextEdit::cursorPositionChanged, this, &FontPanel::FollowCaret);
  connect(&editor_, &QTextEdit::currentCharFormatChanged, this, &FontPanel::FollowCaret);
}

void FontPanel::BuildControls() {
  QWidget* panel = frame_->Panel();
  QStringList sizes;
  for (const int size : kFontSizes) sizes << QString::number(size);
  FontCombo = PanelCombo(form_, panel, "FontCombo", FontNames_);
  FontSizeCombo = PanelCombo(form_, panel, "FontSizeCombo", sizes);
  // Set before the signals are connected, so the starting size is not taken for a user's choice.
  ShowComboIndex(form_, FontSizeCombo, kDefaultSizeIndex);
  cmb_FontAni = PanelCombo(form_, panel, "cmb_FontAni", GetAnimationTypes());
  ColorCombo = new ColorComboButton(panel);
  ColorCombo->setObjectName(QStringLiteral("ColorCombo"));
  connect(FontCombo, &QComboBox::currentIndexChanged, this, &FontPanel::OnFontChosen);
  connect(FontSizeCombo, &QComboBox::currentIndexChanged, this, &FontPanel::OnSizeChosen);
  connect(ColorCombo, &ColorComboButton::colorChanged, this, &FontPanel::OnColourChosen);
  connect(cmb_FontAni, &QComboBox::currentIndexChanged, this, &FontPanel::OnAnimationChosen);

  QFormLayout* rows = PanelLayout(form_, frame_, "btn_CloseFontToolBar");
  auto* layout = new QVBoxLayout;
  rows->addRow(layout);
  auto* fontRow = new QHBoxLayout;
  fontRow->addWidget(FontCombo, 1);
  fontRow->addWidget(FontSizeCombo);
  fontRow->addWidget(ColorCombo);
  layout->addLayout(fontRow);

  auto* styleRow = new QHBoxLayout;
  styleRow->setSpacing(1);
  layout->addLayout(styleRow);
  auto* paragraphRow = new QHBoxLayout;
  paragraphRow->setSpacing(1);
  layout->addLayout(paragraphRow);
  const auto add = [&](QHBoxLayout* row, const char* name, const QString& text, const QString& hint, bool pressed,
                       const std::function<void()>& action) {
    QToolButton* button = AddStyleButton(name, text, hint, pressed, action);
    row->addWidget(button);
    return button;
  };
  bold_ = add(styleRow, "btn_Bold", QStringLiteral("B"), QStringLiteral("粗体"), true, [this] { ToggleBold(); });
  italic_ = add(styleRow, "btn_Italic", QStringLiteral("I"), QStringLiteral("斜体"), true, [this] {
    // The new state is worked out once, when the button is clicked, from the format at the caret.
    // A selection of mixed runs thus becomes italic, or loses it, as a whole instead of each run
    // flipping by itself. The underline and strike-out buttons work the same way.
    ChangeCharFormat([on = !editor_.currentCharFormat().fontItalic()](QTextCharFormat& f) { f.setFontItalic(on); });
  });
  underline_ = add(styleRow, "btn_Underline", QStringLiteral("U"), QStringLiteral("下划线"), true, [this] {
    ChangeCharFormat([on = !editor_.currentCharFormat().fontUnderline()](QTextCharFormat& f) { f.setFontUnderline(on); });
  });
  strikeOut_ = add(styleRow, "btn_StrikeOut", QStringLiteral("S"), QStringLiteral("删除线"), true, [this] {
    ChangeCharFormat([on = !editor_.currentCharFormat().fontStrikeOut()](QTextCharFormat& f) { f.setFontStrikeOut(on); });
  });
  add(styleRow, "btn_Subscript", QStringLiteral("x₂"), QStringLiteral("下标"), false,
      [this] { ToggleVerticalAlignment(QTextCharFormat::AlignSubScript); });
  add(styleRow, "btn_Superscript", QStringLiteral("x²"), QStringLiteral("上标"), false,
      [this] { ToggleVerticalAlignment(QTextCharFormat::AlignSuperScript); });
  // The empty action leaves this button without a click handler: InstantPopup opens its menu on
  // the press, and each menu entry does the inserting.
  QToolButton* character = add(styleRow, "btn_AddCharacter", QStringLiteral("Ω"), QStringLiteral("插入符号"), false, {});
  auto* characters = new QMenu(character);
  for (const QString& symbol : SpecialCharacters())
    characters->addAction(symbol, this, [this, symbol] { InsertCharacter(symbol); });
  character->setMenu(characters);
  character->setPopupMode(QToolButton::InstantPopup);
  // These two step through the text editor's own history, not the page history that EditCommands
  // works on.
  add(styleRow, "btn_FontUndo", {}, QStringLiteral("撤销"), false, [this] { editor_.undo(); });
  add(styleRow, "btn_FontRedo", {}, QStringLiteral("重做"), false, [this] { editor_.redo(); });
  styleRow->addStretch();

  // Without AlignAbsolute, Qt swaps left and right in right-to-left paragraphs.
  alignLeft_ = add(paragraphRow, "btn_AlignLeft", {}, QStringLiteral("左对齐"), true,
                   [this] { editor_.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
  alignCenter_ = add(paragraphRow, "btn_AlignCenter", {}, QStringLiteral("居中"), true,
                     [this] { editor_.setAlignment(Qt::AlignHCenter); });
  alignRight_ = add(paragraphRow, "btn_AlignRight", {}, QStringLiteral("右对齐"), true,
                    [this] { editor_.setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
  orderedList_ = add(paragraphRow, "btn_OrderedList", {}, QStringLiteral("编号列表"), true,
                     [this] { ToggleList(QTextListFormat::ListDecimal); });
  unorderedList_ = add(paragraphRow, "btn_UnorderedList", {}, QStringLiteral("项目符号列表"), true,
                       [this] { ToggleList(QTextListFormat::ListDisc); });
  add(paragraphRow, "btn_DecreaseIndent", {}, QStringLiteral("减少缩进"), false, [this] { ChangeIndent(-1); });
  add(paragraphRow, "btn_IncreaseIndent", {}, QStringLiteral("增加缩进"), false, [this] { ChangeIndent(1); });
  paragraphRow->addStretch();

  auto* animationRow = new QHBoxLayout;
  animationRow->addWidget(new QLabel(QStringLiteral("动画效果:"), panel));
  animationRow->addWidget(cmb_FontAni, 1);
  layout->addLayout(animationRow);
  frame_->adjustSize();
}

QToolButton* FontPanel::AddStyleButton(const char* name, const QString& text, const QString& hint, bool staysPressed,
                                       const std::function<void()>& action) {
  auto* button = new QToolButton(frame_->Panel());
  const QString objectName = QString::fromLatin1(name);
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  button->setCheckable(staysPressed);
  button->setToolTip(hint);
  if (text.isEmpty()) {
    // The object name also picks the icon, so renaming a button without text changes what it
    // shows.
    button->setIcon(FontBoardIcon(objectName));
  } else {
    button->setText(text);
  }
  QFont font = button->font();
  font.setBold(objectName == QLatin1String("btn_Bold"));
  font.setItalic(objectName == QLatin1String("btn_Italic"));
  font.setUnderline(objectName == QLatin1String("btn_Underline"));
  font.setStrikeOut(objectName == QLatin1String("btn_StrikeOut"));
  button->setFont(font);
  // The action is captured by value, since the referenced function object may be gone by the time
  // of a click. Focus returns to the text so that typing can go on.
  if (action) {
    connect(button, &QToolButton::clicked, this, [this, action] {
      action();
      editor_.setFocus();
      FollowCaret();  // a pressed button shows the style it just set, or took away
    });
  }
  return button;
}

TMTextObject* FontPanel::CurrentFontObj() const { return FCurrentFontObj; }

void FontPanel::ShowFontEditor(TMTextObject* object) {
  FCurrentFontObj = object;
  // A null object leaves the animation list as it was, and OnAnimationChosen then ignores choices;
  // the other controls keep working on the editor's text.
  if (object != nullptr) ShowComboIndex(form_, cmb_FontAni, object->AnimationType());
  FollowCaret();
  form_.SetEditorPos(frame_, object);
  form_.ShowPanel(frame_);
}

// The object is no longer edited: the panel forgets it, so no later choice reaches it.
void FontPanel::HideFontEditor() {
  frame_->hide();
  FCurrentFontObj = nullptr;
}

void FontPanel::ChangeCharFormat(const std::function<void(QTextCharFormat&)>& change) {
  QTextCursor cursor = editor_.textCursor();
  if (!cursor.hasSelection()) {
    // Without a selection no existing text changes: the format is set for what is typed next at
    // the caret.
    QTextCharFormat format = editor_.currentCharFormat();
    change(format);
    editor_.setCurrentCharFormat(format);
    return;
  }
  // Each run of the selection keeps its other properties; collected first, as setting a format
  // splits and merges the runs being walked.
  struct Run {
    int start;
    int end;
    QTextCharFormat format;
  };
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  std::vector<Run> runs;
  QTextDocument* document = editor_.document();
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Cuts the fragment to the selection. With 5 to 12 selected, a fragment covering 3 to 9
      // gives the run 5 to 9, and the next one, 9 to 15, gives 9 to 12. Fragments outside leave
      // from at or above to and are skipped.
      const int from = std::max(start, fragment.position());
      const int to = std::min(end, fragment.position() + fragment.length());
      if (from < to) runs.push_back({from, to, fragment.charFormat()});
    }
  }
  // A cursor of its own leaves the user's selection as it is, and the edit block makes all runs a
  // single undo step. Formatting moves no characters, so the collected positions stay valid
  // throughout.
  QTextCursor edit(document);
  edit.beginEditBlock();
  for (Run& run : runs) {
    change(run.format);
    edit.setPosition(run.start);
    edit.setPosition(run.end, QTextCursor::KeepAnchor);
    // Replaces the whole format instead of merging: a merge could not remove a property, as
    // OnSizeChosen does with the point size.
    edit.setCharFormat(run.format);
  }
  edit.endEditBlock();
}

void FontPanel::ToggleBold() {
  // Weights below QFont::Bold, demi-bold included, count as not bold, so the first click raises
  // them. Switching off gives the normal weight, not the one the text had before.
  const bool on = editor_.currentCharFormat().fontWeight() < QFont::Bold;
  ChangeCharFormat([on](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

void FontPanel::ToggleVerticalAlignment(QTextCharFormat::VerticalAlignment alignment) {
  // Compared with the alignment asked for, so choosing subscript on superscript text switches
  // straight over, and choosing it again returns to normal.
  const bool on = editor_.currentCharFormat().verticalAlignment() != alignment;
  ChangeCharFormat([on, alignment](QTextCharFormat& f) {
    f.setVerticalAlignment(on ? alignment : QTextCharFormat::AlignNormal);
  });
}

// A paragraph in a list of that style leaves it; any other joins a new list of that style, or
// turns its list into one.
void FontPanel::ToggleList(int style) {
  QTextCursor cursor = editor_.textCursor();
  cursor.beginEditBlock();
  QTextList* list = cursor.currentList();
  const auto listStyle = static_cast<QTextListFormat::Style>(style);
  if (list != nullptr && list->format().style() == listStyle) {
    const QTextBlock block = cursor.block();
    list->remove(block);
    // Read after the removal, so the format no longer ties the paragraph to the list; a format
    // read earlier would put it back in. The indent that the list leaves behind is dropped too.
    QTextBlockFormat plain = block.blockFormat();
    plain.setIndent(0);
    cursor.setBlockFormat(plain);
  } else if (list != nullptr) {
    QTextListFormat format = list->format();
    // The style belongs to the list, so all its items change, not just the one at the caret.
    format.setStyle(listStyle);
    list->setFormat(format);
  } else {
    QTextListFormat format;
    format.setStyle(listStyle);
    // The list sits one step deeper than its paragraph: indent 0 gives a list indent of 1, and 2
    // gives 3.
    format.setIndent(cursor.blockFormat().indent() + 1);
    cursor.createList(format);
  }
  cursor.endEditBlock();
}

// Lists indent as a whole; other paragraphs by their own indent, never below none.
void FontPanel::ChangeIndent(int step) {
  QTextCursor cursor = editor_.textCursor();
  if (QTextList* list = cursor.currentList()) {
    QTextListFormat format = list->format();
    // The lowest list indent is 1: one step back from 1 would be 0 and is raised to 1 again.
    // Decreasing the indent therefore never takes a paragraph out of its list, which is left to
    // ToggleList.
    format.setIndent(std::max(1, format.indent() + step));
    list->setFormat(format);
    return;
  }
  QTextBlockFormat format = cursor.blockFormat();
  format.setIndent(std::max(0, format.indent() + step));
  cursor.setBlockFormat(format);
}

void FontPanel::InsertCharacter(const QString& character) {
  // insertText replaces a selection if there is one.
  editor_.textCursor().insertText(character);
  editor_.setFocus();
}

void FontPanel::FollowCaret() {
  // The blockers last until the function ends. Without them, showing the caret's format would come
  // back through OnFontChosen, OnSizeChosen and OnColourChosen and be written into the text.
  const QSignalBlocker fontDetached(FontCombo);
  const QSignalBlocker sizeDetached(FontSizeCombo);
  const QSignalBlocker colourDetached(ColorCombo);
  const QTextCharFormat format = editor_.currentCharFormat();
  FollowFont(format);
  // Text without a colour of its own has no brush and is drawn in the editor's palette colour, so
  // that one is shown.
  const QColor colour = format.foreground().style() == Qt::NoBrush ? editor_.palette().text().color()
                                                                   : format.foreground().color();
  if (colour.rgba() != ColorCombo->Argb()) ColorCombo->SetArgb(colour.rgba());
  FollowSize(format);
  ShowPressedStyles(format);
}

void FontPanel::FollowFont(const QTextCharFormat& format) {
  const QString family = FamilyOf(format);
  if (FontCombo->currentIndex() >= 0 && FontCombo->currentText().compare(family, Qt::CaseInsensitive) == 0) return;
  int index = IndexIgnoringCase(FontNames_, family);
  // A family that is not installed, or none at all, falls back to the document's default font. If
  // that is missing too, the index is -1 and the combo shows no entry.
  if (index < 0) index = IndexIgnoringCase(FontNames_, editor_.document()->defaultFont().family());
  FontCombo->setCurrentIndex(index);
}

void FontPanel::FollowSize(const QTextCharFormat& format) {
  const QString points = QString::number(PixelsToPoints(PixelSizeOf(format, editor_.document()->defaultFont())));
  if (FontSizeCombo->currentText() == points && FontSizeCombo->currentIndex() >= 0) return;
  FontSizeCombo->setCurrentIndex(FontSizeCombo->findText(points));
  if (FontSizeCombo->currentIndex() >= 0) return;
  // A size missing from the list is added at its end: 40 pixels make 30 points, which lies between
  // the offered 28 and 32. It stays there, and findText finds it the next time, so it is not added
  // twice.
  FontSizeCombo->addItem(points);
  FontSizeCombo->setCurrentIndex(FontSizeCombo->count() - 1);
}

void FontPanel::ShowPressedStyles(const QTextCharFormat& format) {
  bold_->setChecked(format.fontWeight() >= QFont::Bold);
  italic_->setChecked(format.fontItalic());
  underline_->setChecked(format.fontUnderline());
  strikeOut_->setChecked(format.fontStrikeOut());
  const Qt::Alignment alignment = editor_.alignment();
  alignCenter_->setChecked((alignment & Qt::AlignHCenter) != 0);
  alignRight_->setChecked((alignment & Qt::AlignRight) != 0);
  // Left is what remains when no other horizontal alignment is set. Justified text presses none of
  // the three buttons.
  alignLeft_->setChecked((alignment & (Qt::AlignHCenter | Qt::AlignRight | Qt::AlignJustify)) == 0);
  const QTextList* list = editor_.textCursor().currentList();
  const auto style = list == nullptr ? QTextListFormat::ListStyleUndefined : list->format().style();
  orderedList_->setChecked(style == QTextListFormat::ListDecimal);
  // A list of any style but decimal shows as bulleted. The null check is needed because a
  // paragraph outside a list has the undefined style, which is not decimal either.
  unorderedList_->setChecked(list != nullptr && style != QTextListFormat::ListDecimal);
}

void FontPanel::OnFontChosen(int index) {
  // The index is -1 when the combo is left without an entry, and then there is no family to apply.
  if (form_.FWrapLoading || index < 0) return;
  const QString family = FontCombo->itemText(index);
  ChangeCharFormat([&family](QTextCharFormat& f) { f.setFontFamilies(QStringList{family}); });
}

// Sizes are stored in pixels: a size in points the text held before gives way to it.
void FontPanel::OnSizeChosen(int index) {
  if (form_.FWrapLoading || index < 0) return;
  // Taken from the entry's text, not from kFontSizes, as FollowSize may have added entries beyond
  // that table.
  const int pixels = PointsToPixels(FontSizeCombo->itemText(index).toInt());
  ChangeCharFormat([pixels](QTextCharFormat& f) {
    f.clearProperty(QTextFormat::FontPointSize);
    f.setProperty(QTextFormat::FontPixelSize, pixels);
  });
  editor_.setFocus();
}

void FontPanel::OnColourChosen(std::uint32_t argb) {
  if (form_.FWrapLoading) return;
  // fromRgba keeps the alpha part, which the QColor constructor taking a QRgb would ignore.
  const QColor colour = QColor::fromRgba(argb);
  ChangeCharFormat([&colour](QTextCharFormat& f) { f.setForeground(colour); });
}

void FontPanel::OnAnimationChosen(int index) {
  // The list index serves as the animation type, just as ShowFontEditor uses the type as the index
  // to show.
  if (form_.FWrapLoading || index < 0 || FCurrentFontObj == nullptr || form_.CurrentPage() == nullptr) return;
  form_.Animations().ApplyAnimationType(FCurrentFontObj, index);
}

}  // namespace qz::editor
