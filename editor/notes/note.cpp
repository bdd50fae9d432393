/*
 * Turns loosely typed JSON values into ints, texts and Booleans and fills a TNote from them. The
 * typed look-ups go through Find, so a missing key and a value that is no object both end as
 * nullopt, and the caller supplies the fallback. LoadFromJson falls back on the note's own fields,
 * so its result depends on what the note held before.
 */
#include "editor/notes/note.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace qz::notes {
namespace {

const nlohmann::json* Find(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// The whole text must be the number: "-5" gives -5, while "12a", " 12", "+12" and a value beyond
// int give nothing.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int> JsonInt(const nlohmann::json& object, const char* key) {
  const auto* value = Find(object, key);
  if (!value) return std::nullopt;
  // A number written with a fraction is no integer here: 3.0 gives nothing, though 3 and "3" both
  // give 3.
  if (value->is_number_integer()) {
    const auto number = value->get<std::int64_t>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
      return std::nullopt;
    }
    return static_cast<int>(number);
  }
  if (value->is_string()) return ParseInt(value->get<std::string>());
  return std::nullopt;
}

std::optional<QString> JsonText(const nlohmann::json& object, const char* key) {
  const auto* value = Find(object, key);
  if (!value) return std::nullopt;
  if (value->is_string()) return QString::fromStdString(value->get<std::string>());
  if (value->is_number()) return QString::fromStdString(value->dump());
  return std::nullopt;
}

std::optional<bool> JsonBool(const nlohmann::json& object, const char* key) {
  const auto* value = Find(object, key);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  if (value->is_number()) return value->get<double>() != 0.0;
  if (!value->is_string()) return std::nullopt;
  const QString text = QString::fromStdString(value->get<std::string>());
  if (text.compare("true", Qt::CaseInsensitive) == 0) return true;
  if (text.compare("false", Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double number = text.toDouble(&ok);
  if (ok && std::isfinite(number)) return number != 0.0;
  return std::nullopt;
}

void TNote::LoadFromJson(const nlohmann::json* object) {
  if (!object) return;
  JsonString = QString::fromStdString(object->dump());
  // Emptied first, so value_or below falls back on an empty text: a note loaded again without
  // "title" loses its old title but keeps its old Id if "id" is missing too.
  Title.clear();
  Detail.clear();
  TeacherName.clear();
  Id = JsonInt(*object, "id").value_or(Id);
  Version = JsonInt(*object, "version").value_or(Version);
  Title = JsonText(*object, "title").value_or(Title);
  Detail = JsonText(*object, "detail").value_or(Detail);
  IsShare = JsonBool(*object, "is_share").value_or(IsShare);
  IsTop = JsonBool(*object, "is_top").value_or(IsTop);
  IsMod = JsonBool(*object, "ismod").value_or(IsMod);
  TeacherName = JsonText(*object, "teachername").value_or(TeacherName);
}

}  // namespace qz::notes
