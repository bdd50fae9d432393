#pragma once
#include <QImage>
#include <QString>
#include <QTextDocument>

namespace qz {

// The prefix of picture names that are read from local files: "file:\" and a path.
inline constexpr char kLocalImagePrefix[] = "file:\\";

// The picture named "file:\" + path: the path ("\" read as "/") must name a regular file of at
// most 32 MiB that decodes as an image. A null image for any other name or file.
[[nodiscard]] QImage LoadLocalImage(const QString& name);

// An HTML document of the print form. It fetches nothing and runs nothing: pictures named in
// the "file:\" form come from local files; every other resource (other pictures, style sheets,
// links of any scheme) is left out and such a picture stays empty.
class TPrintDocument : public QTextDocument {
 public:
  explicit TPrintDocument(QObject* parent = nullptr);

 protected:
  QVariant loadResource(int type, const QUrl& name) override;
};

}  // namespace qz
