#pragma once
#include <QIcon>
#include <QString>

namespace qz::editor {

// The font and board panels' icon of that name (our own drawings in the "fontboard" resources).
[[nodiscard]] QIcon FontBoardIcon(const QString& name);

}  // namespace qz::editor
