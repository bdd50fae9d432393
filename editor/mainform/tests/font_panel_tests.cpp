/*
 * Drives the formatting panel of the main window against a live text editor, in both directions.
 * The fixture starts editing a new text object, which brings the panel up. Some tests then move
 * the caret and read what the controls show, while others work the controls and read the formats
 * back from the editor's document. The panel lists sizes in points but the text holds them in
 * pixels, so the two conversions are checked on their own first.
 */
#include <QComboBox>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>

#include "editor/document/page.h"
#include "editor/mainform/panel_controls.h"
#include "editor/mainform/font_panel.h"
#include "editor/mainform/panel_frame.h"
#include "editor/mainform/tests/main_form_fixture.h"
#include "editor/mainform/tests/panel_child.h"
#include "editor/objects/text_object.h"

namespace qz::editor::testing {

TEST(FontSizes, PointsAndPixelsRoundHalvesToEven) {
  // One point makes 4/3 pixels, so whole points never land on a half: 7 gives 9.33 and becomes 9,
  // 11 gives 14.67 and becomes 15.
  const std::pair<int, int> pointsToPixels[] = {{7, 9}, {9, 12}, {10, 13}, {11, 15}, {12, 16}, {48, 64}};
  for (const auto& [points, pixels] : pointsToPixels) EXPECT_EQ(PointsToPixels(points), pixels) << points;
  // 10, 14, 18 and 22 px are 7.5, 10.5, 13.5 and 16.5 pt.
  const std::pair<double, int> pixelsToPoints[] = {{15, 11}, {33, 25}, {16, 12}, {10, 8},
                                                   {14, 10}, {18, 14}, {22, 16}, {9, 7}};
  // Rounding halves up would turn 14 px into 11 and 22 px into 17, so these two rows tell the
  // rules apart.
  for (const auto& [pixels, points] : pixelsToPoints) EXPECT_EQ(PixelsToPoints(pixels), points) << pixels;
}

// A text object on the current page being edited, with the panel shown for it.
class FontPanelTest : public MainFormTest {
 protected:
  void SetUp() override {
    MainFormTest::SetUp();
    // BeginEdit is what ties the panel to the text, so it has to run before a test reads or clicks
    // the panel.
    text = form->CurrentPage()->AddText();
    text->BeginEdit();
    editor = form->HtmlEditor();
  }

  template <typename T>
  T* Find(const char* name) {
    return PanelChild<T>(form->Fonts().Frame(), name);
  }
  QComboBox* SizeCombo() { return Find<QComboBox>("FontSizeCombo"); }
  // Puts the caret inside the first paragraph's text.
  void CaretInto(const QString& html) {
    editor->setHtml(html);
    QTextCursor cursor = editor->textCursor();
    // A cursor's format is that of the character before it, so position 2 reports the second
    // character and the html passed in needs at least two.
    cursor.setPosition(2);
    editor->setTextCursor(cursor);
  }
  void SelectAll() { editor->selectAll(); }
  // Uses a cursor of its own, so the editor's caret and selection stay where they are. It yields
  // the format of the character before the position: in "big small", 2 reads the i and 6 reads the
  // m.
  [[nodiscard]] QTextCharFormat FormatAt(int position) const {
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    return cursor.charFormat();
  }

  TMTextObject* text = nullptr;
  QTextEdit* editor = nullptr;
};

// The tie works both ways: ending the edit hides the panel and clears its object, and closing the
// panel ends the edit.
TEST_F(FontPanelTest, ShowsForTheEditedTextAndForgetsItWhenHidden) {
  EXPECT_EQ(form->Fonts().CurrentFontObj(), text);
  EXPECT_FALSE(form->Fonts().Frame()->isHidden());
  text->EndEdit();
  EXPECT_TRUE(form->Fonts().Frame()->isHidden());
  EXPECT_EQ(form->Fonts().CurrentFontObj(), nullptr);

  text->BeginEdit();
  Find<QToolButton>("btn_CloseFontToolBar")->click();
  EXPECT_TRUE(form->Fonts().Frame()->isHidden());
  EXPECT_FALSE(text->Editing());
}

TEST_F(FontPanelTest, ListsStartWithTheKnownFontsAndTwelvePoints) {
  const QStringList& names = form->Fonts().FontNames();
  ASSERT_FALSE(names.isEmpty());
  QStringList sorted = names;
  sorted.sort(Qt::CaseInsensitive);
  EXPECT_EQ(names, sorted);
  EXPECT_EQ(Find<QComboBox>("FontCombo")->count(), names.size());
  QComboBox* sizes = SizeCombo();
  ASSERT_EQ(sizes->count(), 22);
  EXPECT_EQ(sizes->itemText(0), "7");
  EXPECT_EQ(sizes->itemText(13), "20");
  EXPECT_EQ(sizes->itemText(14), "22");
  EXPECT_EQ(sizes->itemText(21), "48");
  EXPECT_EQ(Find<QComboBox>("cmb_FontAni")->count(), 9);
}

// The size list follows the caret: a size it lacks is appended; the text itself is not changed
// by the following.
TEST_F(FontPanelTest, SizeListFollowsTheCaret) {
  // 15 px is 11.25 pt, shown as 11, which the list already has, so its count stays at 22.
  CaretInto(R"(<p><span style="font-size:15px">fifteen</span></p>)");
  EXPECT_EQ(SizeCombo()->currentText(), "11");
  EXPECT_EQ(SizeCombo()->count(), 22);

  // 33 px is 24.75 pt, shown as 25. The list has no such entry, so it is added at the end, index
  // 22, after 48 rather than in numeric order.
  CaretInto(R"(<p><span style="font-size:33px">thirty-three</span></p>)");
  EXPECT_EQ(SizeCombo()->currentText(), "25");
  EXPECT_EQ(SizeCombo()->count(), 23);
  EXPECT_EQ(SizeCombo()->itemText(22), "25");
  EXPECT_EQ(FormatAt(2).intProperty(QTextFormat::FontPixelSize), 33);
}

TEST_F(FontPanelTest, FontAndColourFollowTheCaretIgnoringCase) {
  const QStringList& names = form->Fonts().FontNames();
  ASSERT_FALSE(names.isEmpty());
  const QString family = names.last();
  CaretInto(QStringLiteral(R"(<p><span style="font-family:'%1'; color:#12ab34">x-x-x</span></p>)")
                .arg(family.toLower()));
  EXPECT_EQ(Find<QComboBox>("FontCombo")->currentText(), family);
  EXPECT_EQ(Find<ColorComboButton>("ColorCombo")->Argb(), 0xff12ab34u);
  // Detached while following: the text keeps the name as it was written.
  EXPECT_EQ(FormatAt(2).fontFamilies().toStringList().value(0), family.toLower());
}

// A chosen size reaches the selection in pixels, replacing a size in points.
TEST_F(FontPanelTest, ChosenSizeAndFontReachTheSelection) {
  editor->setHtml(R"(<p><span style="font-size:30pt">big</span> small</p>)");
  SelectAll();
  SizeCombo()->setCurrentIndex(SizeCombo()->findText("24"));
  EXPECT_EQ(FormatAt(2).intProperty(QTextFormat::FontPixelSize), 32);
  // Point size and pixel size are separate properties of a Qt format, so setting the one does not
  // remove the other by itself.
  EXPECT_FALSE(FormatAt(2).hasProperty(QTextFormat::FontPointSize));
  // This position lies in the part that had no size of its own: the whole selection takes the 32
  // px, not only the span.
  EXPECT_EQ(FormatAt(6).intProperty(QTextFormat::FontPixelSize), 32);
  EXPECT_TRUE(editor->toHtml().contains("font-size:32px"));

  QComboBox* fonts = Find<QComboBox>("FontCombo");
  ASSERT_GT(fonts->count(), 1);
  SelectAll();
  // A combo box signals only a change of index, so an index other than the current one is picked;
  // the count check above makes sure there is one.
  const int other = fonts->currentIndex() == 0 ? 1 : 0;
  fonts->setCurrentIndex(other);
  EXPECT_EQ(FormatAt(6).fontFamilies().toStringList().value(0), fonts->itemText(other));
  EXPECT_EQ(FormatAt(6).intProperty(QTextFormat::FontPixelSize), 32);  // other properties stay

  SelectAll();
  Find<ColorComboButton>("ColorCombo")->SetArgb(QColor(200, 10, 20).rgba());
  EXPECT_EQ(FormatAt(2).foreground().color(), QColor(200, 10, 20));

  // While the window fills its lists, a change reaches no text.
  SelectAll();
  // Choosing 8 would make the text 11 px if the change went through; it has to stay at 32.
  form->FWrapLoading = true;
  SizeCombo()->setCurrentIndex(SizeCombo()->findText("8"));
  form->FWrapLoading = false;
  EXPECT_EQ(FormatAt(2).intProperty(QTextFormat::FontPixelSize), 32);
}

// The buttons that stay pressed show the style at the caret; clicking them toggles the style.
TEST_F(FontPanelTest, PressedButtonsShowTheStyleAtTheCaret) {
  // The pressed list is the full set of checked buttons for the html; every other name in the
  // table below must be unchecked.
  struct Case {
    const char* html;
    std::vector<const char*> pressed;
  };
  const char* all[] = {"btn_Bold",        "btn_Italic",     "btn_Underline",   "btn_StrikeOut",    "btn_AlignLeft",
                       "btn_AlignCenter", "btn_AlignRight", "btn_OrderedList", "btn_UnorderedList"};
  // A paragraph without an align attribute still shows left as pressed, also inside a list,
  // whereas centre and right replace it.
  const Case cases[] = {
      {"<p>plain</p>", {"btn_AlignLeft"}},
      {"<p><b><i>both</i></b></p>", {"btn_Bold", "btn_Italic", "btn_AlignLeft"}},
      {"<p><u><s>lines</s></u></p>", {"btn_Underline", "btn_StrikeOut", "btn_AlignLeft"}},
      {R"(<p align="center">mid</p>)", {"btn_AlignCenter"}},
      {R"(<p align="right">end</p>)", {"btn_AlignRight"}},
      {"<ol><li>one</li></ol>", {"btn_OrderedList", "btn_AlignLeft"}},
      {"<ul><li>dot</li></ul>", {"btn_UnorderedList", "btn_AlignLeft"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    CaretInto(QString::fromUtf8(c.html));
    for (const char* name : all) {
      const bool expected = std::find(c.pressed.begin(), c.pressed.end(), std::string_view(name)) != c.pressed.end();
      EXPECT_EQ(Find<QToolButton>(name)->isChecked(), expected) << name;
    }
  }
}

TEST_F(FontPanelTest, StyleButtonsToggleTheSelection) {
  editor->setHtml("<p>some words</p>");
  SelectAll();
  auto* bold = Find<QToolButton>("btn_Bold");
  bold->click();
  EXPECT_EQ(FormatAt(3).fontWeight(), QFont::Bold);
  EXPECT_TRUE(bold->isChecked());
  bold->click();
  EXPECT_EQ(FormatAt(3).fontWeight(), QFont::Normal);
  EXPECT_FALSE(bold->isChecked());

  // Raised and lowered text share one alignment value: subscript replaces superscript, and a
  // second click on subscript returns to normal.
  Find<QToolButton>("btn_Superscript")->click();
  EXPECT_EQ(FormatAt(3).verticalAlignment(), QTextCharFormat::AlignSuperScript);
  Find<QToolButton>("btn_Subscript")->click();
  EXPECT_EQ(FormatAt(3).verticalAlignment(), QTextCharFormat::AlignSubScript);
  Find<QToolButton>("btn_Subscript")->click();
  EXPECT_EQ(FormatAt(3).verticalAlignment(), QTextCharFormat::AlignNormal);

  // Undo takes back the last click only, so the text returns to subscript and not to its state
  // before the three clicks.
  Find<QToolButton>("btn_FontUndo")->click();
  EXPECT_EQ(FormatAt(3).verticalAlignment(), QTextCharFormat::AlignSubScript);
  Find<QToolButton>("btn_FontRedo")->click();
  EXPECT_EQ(FormatAt(3).verticalAlignment(), QTextCharFormat::AlignNormal);
}

TEST_F(FontPanelTest, ListAndIndentButtonsShapeTheParagraph) {
  CaretInto("<p>item</p>");
  auto* ordered = Find<QToolButton>("btn_OrderedList");
  ordered->click();
  ASSERT_NE(editor->textCursor().currentList(), nullptr);
  EXPECT_EQ(editor->textCursor().currentList()->format().style(), QTextListFormat::ListDecimal);
  Find<QToolButton>("btn_UnorderedList")->click();  // the list changes its style
  EXPECT_EQ(editor->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_FALSE(ordered->isChecked());
  // Inside a list the button raises the list's own indent, here from 1 to 2; the paragraph's
  // indent is checked once the list is left.
  Find<QToolButton>("btn_IncreaseIndent")->click();
  EXPECT_EQ(editor->textCursor().currentList()->format().indent(), 2);
  Find<QToolButton>("btn_UnorderedList")->click();  // and leaves it
  EXPECT_EQ(editor->textCursor().currentList(), nullptr);

  Find<QToolButton>("btn_IncreaseIndent")->click();
  EXPECT_EQ(editor->textCursor().blockFormat().indent(), 1);
  // The first click takes the indent back to 0, and the second must stop there instead of going to
  // -1.
  Find<QToolButton>("btn_DecreaseIndent")->click();
  Find<QToolButton>("btn_DecreaseIndent")->click();
  EXPECT_EQ(editor->textCursor().blockFormat().indent(), 0);
}

TEST_F(FontPanelTest, AddCharacterInsertsTheChosenMarkAtTheCaret) {
  CaretInto("<p>ab</p>");
  auto* button = Find<QToolButton>("btn_AddCharacter");
  ASSERT_NE(button->menu(), nullptr);
  const QList<QAction*> marks = button->menu()->actions();
  ASSERT_EQ(marks.size(), SpecialCharacters().size());
  // Menu entries and SpecialCharacters share one order, so entry 2 stands for element 2. The caret
  // at position 2 is at the end of "ab", so the mark lands behind both letters.
  marks[2]->trigger();
  EXPECT_EQ(editor->toPlainText(), "ab" + SpecialCharacters()[2]);
}

}  // namespace qz::editor::testing
