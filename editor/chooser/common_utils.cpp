#include "editor/chooser/common_utils.h"

#include <QRegularExpression>
#include <QString>

#include <cstdio>

#include "platform/ansi_codec.h"
#include "platform/bom.h"
#include "platform/text.h"

namespace qz {
namespace {

TInfoBoxPresenter& InfoBoxPresenter() {
  static TInfoBoxPresenter presenter;
  return presenter;
}

TQuestionBoxPresenter& QuestionBoxPresenter() {
  static TQuestionBoxPresenter presenter;
  return presenter;
}

}  // namespace

std::string StripExtension(std::string_view text) { return std::string(text.substr(0, text.find('.'))); }

bool RegexFullMatch(std::string_view text, std::string_view pattern) {
  const QRegularExpression regex(QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size())));
  if (!regex.isValid()) return false;
  const QString subject = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // After an empty match the global iterator tries the same offset again for a non-empty one
  // before it moves on, so its first non-empty match is the one a search that forbids empty
  // matches finds.
  QRegularExpressionMatchIterator matches = regex.globalMatch(subject);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    if (match.capturedLength(0) == 0) continue;
    for (int group = 0; group <= match.lastCapturedIndex(); ++group)
      if (match.hasCaptured(group) && match.captured(group) == subject) return true;
    return false;
  }
  return false;
}

void ShowInfoBox(const std::string& text, const std::string& caption) {
  if (const TInfoBoxPresenter& presenter = InfoBoxPresenter()) {
    presenter(text, caption);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
}

void SetInfoBoxPresenter(TInfoBoxPresenter presenter) { InfoBoxPresenter() = std::move(presenter); }

bool ShowQuestionBox(const std::string& text, const std::string& caption) {
  if (const TQuestionBoxPresenter& presenter = QuestionBoxPresenter()) return presenter(text, caption);
  std::fprintf(stderr, "[%s] %s (Cancel)\n", caption.c_str(), text.c_str());
  return false;
}

void SetQuestionBoxPresenter(TQuestionBoxPresenter presenter) { QuestionBoxPresenter() = std::move(presenter); }

bool TryStrToInt(std::string_view text, int& value) {
  // from_chars takes a minus sign only; a plus sign is allowed in front of the digits alone.
  if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
  const std::optional<int> parsed = ParseWholeInt(text);
  if (!parsed) return false;
  value = *parsed;
  return true;
}

std::vector<std::string> LoadTextLines(std::string_view bytes) {
  const std::string text = DecodeTextFile(bytes, &AnsiCodec::System);
  const std::vector<std::string_view> lines = SplitLines(text);
  return {lines.begin(), lines.end()};
}

}  // namespace qz
