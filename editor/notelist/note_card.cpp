/*
 * Builds one card from top to bottom: a coloured cover, three text labels, then a grid of buttons
 * chosen by the list kind and the note's flags. Everything is set once in the constructor, so a
 * changed note needs a new card. AddButton makes each button and ties its click to the Command
 * signal, which carries the button's object name and the card's own note. The object names
 * therefore serve the style sheet, Button() and the receivers of Command at once, and must change
 * together.
 */
#include "editor/notelist/note_card.h"

#include <QIcon>

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/notelist/card_pictures.h"

namespace qz::notelist {
namespace {

// What each state picture says, for the tooltip.
QString PictureMeaning(int picture) {
  // For 8 and 9 the tooltip names the action a press asks for; for the others it names the present
  // state.
  switch (picture) {
    case 3:
    case 7: return QStringLiteral("已分享");
    case 4: return QStringLiteral("未分享");
    case 8: return QStringLiteral("分享");
    case 9: return QStringLiteral("置顶");
    case 10: return QStringLiteral("已置顶");
    default: return {};
  }
}

}  // namespace

NoteCard::NoteCard(const notes::TNote& note, NoteListKind list, const QString& teacher_name,
                   QWidget* parent)
    : QFrame(parent), note_(note) {
  setObjectName(QStringLiteral("SkinFMXItemDesignerPanel1"));
  setFixedSize(kWidth, kHeight);
  // The statePicture rule has to stay last: it weighs the same as the hover rule, and of two equal
  // rules the later one wins, so picture buttons stay transparent under the pointer.
  setStyleSheet(QStringLiteral(
      "#SkinFMXItemDesignerPanel1 { background: white; border: 1px solid #d8dde6; border-radius: 8px; }"
      "QLabel#lbl_Caption { font-size: 16px; font-weight: bold; color: #1f2d3d; }"
      "QLabel#lbl_Detail { color: #5a6b7d; }"
      "QLabel#lbl_Name { color: #8492a6; }"
      "QToolButton { border: 1px solid #c0ccda; border-radius: 4px; padding: 3px 6px; background: #f5f7fa; }"
      "QToolButton:hover { background: #e4ecf7; }"
      "QToolButton[statePicture=\"true\"] { border: none; background: transparent; padding: 0; }"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  auto* cover = new QLabel(this);
  cover->setFixedHeight(110);
  cover->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1,"
                                      " stop:0 #e9c98a, stop:1 #c9974f); border-radius: 6px;"));
  layout->addWidget(cover);
  auto add_label = [&](const char* name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);  // the service's texts, never read as HTML
    label->setWordWrap(true);
    layout->addWidget(label);
    return label;
  };
  add_label("lbl_Caption", note.Title);
  add_label("lbl_Detail", note.Detail)->setMinimumHeight(40);
  add_label("lbl_Name", teacher_name);
  layout->addStretch();

  auto* buttons = new QGridLayout();
  buttons->setSpacing(6);
  layout->addLayout(buttons);
  std::vector<QToolButton*> shown;
  switch (list) {
    case NoteListKind::kOwn:
      // A picture of -1 makes a text button, while a number from 0 up makes a picture button whose
      // text is ignored. The list is evaluated from left to right, so the buttons are created in
      // the order shown.
      shown = {AddButton("btn_Edit", QStringLiteral("编辑"), -1),
               AddButton("btn_ReName", QStringLiteral("改名"), -1),
               AddButton("btn_Top", {}, note.IsTop ? 10 : 9),
               AddButton("btn_Del", QStringLiteral("删除"), -1),
               AddButton("btn_MyShare", {}, note.IsShare ? 7 : 8),
               AddButton("btn_MyCallJY", QStringLiteral("演示"), -1),
               AddButton("SkinFMXButton2", QStringLiteral("二维码"), -1)};
      break;
    case NoteListKind::kShared:
      shown = {AddButton("btn_NotMyCallJY", QStringLiteral("演示"), -1)};
      if (note.IsMod) shown.push_back(AddButton("btn_UnShare", QStringLiteral("取消分享"), -1));
      break;
    case NoteListKind::kTeacher:
      shown = {AddButton("btn_NotMyCallJY", QStringLiteral("演示"), -1),
               AddButton("btn_adminshareStatus", {}, note.IsShare ? 3 : 4)};
      break;
  }
  buttons->setColumnStretch(3, 1);  // the buttons keep to the left
  // Three buttons to a row: the fifth, i = 4, goes to row 1, column 1, and the seven of an own
  // note fill rows of 3, 3 and 1.
  for (size_t i = 0; i < shown.size(); ++i) {
    buttons->addWidget(shown[i], static_cast<int>(i / 3), static_cast<int>(i % 3));
  }
}

QToolButton* NoteCard::AddButton(const char* name, const QString& text, int picture) {
  auto* button = new QToolButton(this);
  button->setObjectName(QString::fromLatin1(name));
  if (picture >= 0) {
    button->setIcon(QIcon(CardStatePicture(picture, devicePixelRatioF())));
    button->setIconSize(QSize(kCardPictureSide, kCardPictureSide));
    button->setToolTip(PictureMeaning(picture));
    button->setProperty("picture", picture);
    // The style sheet selects on this property. It is set before the button is first shown;
    // changing it later would need the style applied again.
    button->setProperty("statePicture", true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  } else {
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  const QString command = button->objectName();
  // The name is captured by value because the lambda outlives this call; note_ is read through the
  // card at the time of the click.
  connect(button, &QToolButton::clicked, this, [this, command] { emit Command(command, note_); });
  return button;
}

QToolButton* NoteCard::Button(const char* name) const {
  // Searching direct children is enough, since AddButton gives each button the card as parent and
  // the grid only places it.
  return findChild<QToolButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

}  // namespace qz::notelist
