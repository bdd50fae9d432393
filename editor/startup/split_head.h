#pragma once
// Takes the first field off a text of fields joined by a separator ("user`password").
#include <QChar>
#include <QString>

namespace qz::startup {

// Trims `text`; Head gets the characters before the first `separator` and `text` keeps those
// after it (the separator removed). Without a separator Head gets the whole trimmed text and
// `text` becomes empty; an empty text gives an empty Head. Head is not trimmed again.
void SplitHead(QString& text, QChar separator, QString& head);

}  // namespace qz::startup
