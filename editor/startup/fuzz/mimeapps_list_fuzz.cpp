// libFuzzer target over the user's mimeapps.list as the start-up reads it to name LumoraTool the
// default for handouts: any bytes are a list. A list given the default keeps every byte it had (the
// entry line, and the group and line break it may need, are the only additions) and names the
// default when read again.
// Built with -DQZ_FUZZ=ON under clang; run it with ./dev fuzz mimeapps_list [seconds].
#include <cstddef>
#include <cstdint>
#include <optional>

#include "editor/startup/file_association.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray list(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const std::optional<QByteArray> named = qz::startup::NameDefaultApplication(list);
  if (!named) return 0;
  if (qz::startup::NameDefaultApplication(*named)) __builtin_trap();
  // Without the entry (one of the entry's lines, when the list held more) the list is what it was,
  // but for a line break ending its last line and the group line added for the entry.
  const QByteArray entry = QByteArray(qz::startup::kHandoutMimeType) + '=' + qz::startup::kDesktopEntryName + ";\n";
  QByteArray ended = list;
  if (!ended.isEmpty() && !ended.endsWith('\n')) ended += '\n';
  for (qsizetype at = named->indexOf(entry); at >= 0; at = named->indexOf(entry, at + 1)) {
    const QByteArray kept = QByteArray(*named).remove(at, entry.size());
    if (kept == list || kept == ended || kept == ended + "[Default Applications]\n") return 0;
  }
  __builtin_trap();
}
