#pragma once
// One lesson note of a list, read leniently from the service's JSON.
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace qz::notes {

// Typed look-ups shared by every reply: numbers, decimal texts and Booleans are all accepted.
// A missing or unconvertible key gives nothing.
[[nodiscard]] std::optional<int> JsonInt(const nlohmann::json& object, const char* key);
[[nodiscard]] std::optional<QString> JsonText(const nlohmann::json& object, const char* key);
[[nodiscard]] std::optional<bool> JsonBool(const nlohmann::json& object, const char* key);

struct TNote {
  int Id = 0;
  int Version = 0;
  QString Title;
  QString Detail;
  bool IsShare = false;
  bool IsTop = false;
  bool IsMod = false;
  QString TeacherName;
  QString JsonString;  // the whole note object as JSON text

  // Reads the note's keys from a JSON object; a missing or bad key leaves its field as it was
  // (texts are emptied first). Nothing happens for a null pointer.
  void LoadFromJson(const nlohmann::json* object);
};

}  // namespace qz::notes
