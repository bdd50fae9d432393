#pragma once
// Rich text that comes from outside the program (a handout's text, a print job's page): its HTML
// passes the HTML gate, and its pictures and style sheets are read only from the files a resolver
// names. Every Qt text document the programs build from such HTML goes through this policy.
#include <QByteArray>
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
// and that file is read by ReadRegularFile. Any other name, a file that cannot be read this way and
// any picture past the document's picture budget leave the picture empty and the sheet out.
class TRichTextDocument : public QTextDocument {
 public:
  // The local file a resource of that type (ImageResource, StyleSheetResource) and name stands
  // for; empty when it must not be read.
  using Resolver = std::function<QString(int type, const QUrl& name)>;
  // Asked for each picture decoded, with its file and pixels: false leaves it empty. Lets a host
  // count the pictures of its texts in a budget of its own.
  using PixelAdmission = std::function<bool(const QString& path, qint64 pixels)>;

  // Largest picture or style sheet file, and the pixels of all pictures of one document.
  static constexpr qint64 kMaxResourceBytes = 32 << 20;
  static constexpr qint64 kMaxPicturePixels = 64 << 20;

  explicit TRichTextDocument(Resolver resolver = {}, QObject* parent = nullptr);

  // The HTML as it passes the HTML gate; the first limit it passed, if any.
  std::optional<HtmlLimit> SetBoundedHtml(const QString& html);
  void SetPixelAdmission(PixelAdmission admission) { admission_ = std::move(admission); }

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  QVariant LoadPicture(const QString& path);

  Resolver resolver_;
  PixelAdmission admission_;
  qint64 picturePixels_ = 0;
};

// The name when it is a bare file name, as a folder's own files are named: no scheme, host, query,
// folder part or backslash, and not "." or "..". Empty otherwise.
[[nodiscard]] QString BareFileName(const QUrl& name);

}  // namespace qz
