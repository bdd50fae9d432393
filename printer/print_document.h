#pragma once
#include <QString>
#include <QTextDocument>

#include "platform/qt/rich_text.h"

namespace qz {

// The prefix of picture names that are read from local files: "file:\" and a path.
inline constexpr char kLocalImagePrefix[] = "file:\\";

// The local file of a picture named "file:\" + path: the path, "\" read as "/". Empty for any
// other name and any other kind of resource.
[[nodiscard]] QString LocalImagePath(int type, const QUrl& name);

// An HTML document of the print form, never edited (it keeps no undo history). It fetches
// nothing and runs nothing: pictures named in the "file:\" form come from local regular files
// (read as every rich text reads its files); every other resource (other pictures, style sheets,
// links of any scheme) is left out and such a picture stays empty.
class TPrintDocument : public TRichTextDocument {
 public:
  explicit TPrintDocument(QObject* parent = nullptr);
};

}  // namespace qz
