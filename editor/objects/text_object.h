#pragma once
#include <QTextDocument>
#include <map>
#include <vector>

#include "editor/objects/mobject.h"
#include "platform/qt/rich_text.h"

class QGraphicsProxyWidget;
class QTextEdit;

namespace qz::editor {

// The file a handout's text may read for a picture or style sheet: a bare file name in the
// working folder; empty for any other name, and while no working folder is set.
[[nodiscard]] QString TextResourcePath(int type, const QUrl& name);

// The message telling that a handout's text (or HTML pasted into one) passed a limit of the HTML
// gate, naming it and its value.
[[nodiscard]] std::string TextLimitMessage(HtmlLimit limit);

// A block of rich text (HTML) on a page. It is edited in place with the main window's one HTML
// editor, which it borrows while editing; each edit that leaves more than the placeholder
// writes the HTML to a new ".txt" file in the working folder. Its HTML passes the HTML gate
// within what the handout's texts have left of their budget (HandoutLimits), and takes its share
// of it until the object goes or its HTML is set anew.
class TMTextObject : public TMObject {
  Q_OBJECT

 public:
  // The HTML of a new text object.
  static constexpr const char* kPlaceholder = "<body style=\"text-align:center;\">双击编辑</body >";

  TMTextObject(QGraphicsItem* owner, QObject* maker);
  ~TMTextObject() override;

  [[nodiscard]] std::string ClassName() const override { return "TMTextObject"; }

  // The shown HTML.
  [[nodiscard]] QString Text() const { return panel_.toHtml(); }
  // Shows the HTML as the gate passes it; a limit passed is told once per open.
  void SetText(const QString& html);
  [[nodiscard]] QTextDocument& TextControl() { return panel_; }
  [[nodiscard]] const std::string& FileName() const { return fileName_; }
  [[nodiscard]] bool PanelVisible() const { return panelVisible_; }

  void SetChanged() override { changed_ = true; }
  [[nodiscard]] bool Editing() const override { return editing_; }
  // Design mode only: lends the HTML editor the text and shows it in place of the panel.
  void BeginEdit() override;
  // Takes the text back; more than the placeholder is written to a new ".txt" file (PlatformError
  // when the working folder cannot be written).
  void EndEdit() override;
  // The text's ".txt" file and the working-folder files its HTML reads pictures and style sheets
  // from (by bare file name).
  [[nodiscard]] bool ContainsRes(std::string_view res) const override;
  void GetResArr(std::vector<std::string>& names) const override;

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 protected:
  void DoLoadFromJson(const Json& object) override;
  void DoSaveToJson(Json& object) const override;

 private:
  void ReleaseEditor();
  // Makes the editor hand over what is still pending: the input method's composition is committed
  // and the events already queued run (input events excepted), so the text read next is complete.
  static void HandOverPendingInput(QTextEdit& editor);

  // The placeholder's HTML as the panel writes it: an edit ending with it writes no file. Made when
  // an edit ends, not for every text read.
  [[nodiscard]] QString PlaceholderHtml() const;

  // Decodes a picture the text shows against the document's picture budget, as picture objects
  // are: one whose header tells more pixels than are left (or than maxPixels, the text's own
  // bound) is not decoded; one beyond the budget is left empty and the limit told.
  QImage DecodePicture(const QString& path, const QByteArray& bytes, qint64 maxPixels);

  TRichTextDocument panel_{TextResourcePath};
  // By picture file, decoded once each: what its decoding takes, kept from when the HTML is set.
  std::map<QString, HandoutBudget::Share> pictureShares_;
  std::vector<HandoutBudget::Share> layoutShares_;         // what the shown HTML costs
  std::vector<std::string> filesRead_;                     // the pictures and style sheets it reads
  std::string fileName_;
  bool editing_ = false;
  bool changed_ = false;
  bool panelVisible_ = true;
  QString lentHtml_;  // the editor's HTML when it was lent: what an untouched text still shows
  QGraphicsProxyWidget* editorProxy_ = nullptr;  // child item while the editor is lent
  QWidget* editorHome_ = nullptr;                // where the editor came from
};

}  // namespace qz::editor
