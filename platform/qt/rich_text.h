#pragma once
// Rich text that comes from outside the program (a handout's text, a print job's page): its HTML
// passes the HTML gate, and its pictures and style sheets are read only from the files a resolver
// names. Every Qt text document the programs build from such HTML goes through this policy.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QTextDocument>
#include <functional>
#include <optional>

#include "platform/qt/html_gate.h"

class QUrl;

namespace qz {

// The bytes of the file at `path` when it is a regular file of at most `max_bytes` bytes: never a
// link, device, pipe or folder. The file is opened without following a link and without waiting
// on a pipe, and checked again once open. Nothing for any other path.
[[nodiscard]] std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 max_bytes);

// A text document that reads nothing its HTML names by itself: each picture and style sheet name
// goes to the document's resolver, which gives the local file it may be read from (empty: none),
// and that file is read by ReadRegularFile. Any other name, a file that cannot be read this way,
// a picture decoded larger than its header told and any picture past the document's picture
// budget leave the picture empty and the sheet out. A picture is decoded once for all its uses,
// which share it.
class TRichTextDocument : public QTextDocument {
 public:
  // The local file a resource of that type (ImageResource, StyleSheetResource) and name stands
  // for; empty when it must not be read.
  using Resolver = std::function<QString(int type, const QUrl& name)>;
  // Decodes a picture in place of Qt's reader: its file, its bytes and the most pixels the
  // document still takes; a null picture leaves it empty. Lets a host decode the pictures of its
  // texts against a budget of its own, asked before anything is decoded.
  using PictureDecoder = std::function<QImage(const QString& path, const QByteArray& bytes, qint64 maxPixels)>;

  // Largest picture or style sheet file, and the pixels of all pictures of one document.
  static constexpr qint64 kMaxResourceBytes = 32 << 20;
  static constexpr qint64 kMaxPicturePixels = 64 << 20;

  explicit TRichTextDocument(Resolver resolver = {}, QObject* parent = nullptr);

  // Shows the HTML as it passes the HTML gate with that budget, in place of everything before
  // (the pictures and style sheets read for it are read again); Qt reads it once, into this
  // document. The gate takes the sizes of the pictures from their files' headers (PictureSize)
  // unless the budget gives them. The style sheet files it reads get the fonts the HTML leaves of
  // the budget and add theirs to its cost.
  GatedHtml SetBoundedHtml(const QString& html, const HtmlBudget& budget = {});
  // The file the document reads the picture of a name its HTML gives from (the resolver's answer
  // for the name as Qt's layout asks for it); empty when there is none.
  [[nodiscard]] QString PicturePath(const QString& name) const;
  // The size of that picture, from its file's header: empty when there is no file or the header
  // tells no size. A file's size is read once while the document shows the same HTML.
  [[nodiscard]] QSize PictureSize(const QString& name);
  void SetPictureDecoder(PictureDecoder decoder) { decoder_ = std::move(decoder); }

  // The bare file names (see BareFileName) the document reads pictures and style sheets from:
  // the pictures and background pictures its formats name, read when it is laid out and drawn,
  // and whatever was asked for since its HTML was set (style sheets).
  [[nodiscard]] QSet<QString> FileNames() const;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QVariant LoadPicture(const QString& path);
  QString LoadStyleSheet(const QString& path);
  QSize HeaderSize(const QString& path);

  Resolver resolver_;
  PictureDecoder decoder_;
  qint64 picturePixels_ = 0;
  QHash<QString, QSize> headerSizes_;  // by file: what its header told, read once
  QSet<QString> asked_;         // bare file names asked for since the HTML was set
  HtmlBudget sheetBudget_;      // what style sheet files read now may cost
  QSet<QString>* sheetFonts_ = nullptr;  // where their fonts are counted, while the HTML is set
};

// The name when it is a bare file name, as a folder's own files are named: no scheme, host, query,
// folder part or backslash, and not "." or "..". Empty otherwise.
[[nodiscard]] QString BareFileName(const QUrl& name);

}  // namespace qz
