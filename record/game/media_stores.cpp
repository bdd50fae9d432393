/*
 * Saves and loads the four media stores as binary sections that share one frame: marker, next-id
 * counter, entry count, then the entries. SaveSection and LoadSection handle that frame and take a
 * callback for the data of an entry, which the blob and square helpers write and read. A loader
 * takes at most one section and puts the reader back when the marker belongs to another store, so
 * the loaders can run one after another on the same reader.
 */
#include "record/game/media_stores.h"

#include <charconv>
#include <limits>
#include <optional>

#include "record/record_error.h"

namespace qz {
namespace {

// The three leading int16 fields take 6 bytes, and the smallest entry, an id with an empty blob or
// square, takes another 6.
constexpr std::size_t kSectionHeader = 12;  // fewer bytes than this are never read as a section
constexpr std::size_t kIntSize = 4;

// The position in this table is the format code stored in the file, so reordering it would give
// saved recordings the wrong extension.
constexpr std::string_view kAudioExts[] = {".m4a", ".ogg", ".mp3"};

// The int16 an id text stands for; RecordError when it is none.
std::int16_t IdNumber(std::string_view id) {
  std::int16_t value = 0;
  // A value beyond int16, such as 40000, comes back as an error; the end check refuses trailing
  // characters, as in "12a".
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
  if (id.empty() || error != std::errc() || end != id.data() + id.size())
    throw RecordError("The media id \"" + std::string(id) + "\" is not a number from -32768 to 32767");
  return value;
}

// Writes marker, counter and count, then each entry's id and its data.
template <typename Value, typename WriteValue>
void SaveSection(const TMediaStore<Value>& store, TMediaSection marker, ByteWriter& out, WriteValue writeValue) {
  if (store.Empty()) return;
  if (store.Entries().size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
    throw RecordError("A media store holds more entries than a record file can count");
  // The section is built apart and appended in one go, so an id refused midway leaves no partial
  // section in out.
  ByteWriter section;
  section.WriteInt16(static_cast<std::int16_t>(marker));
  section.WriteInt16(store.NextId);
  section.WriteInt16(static_cast<std::int16_t>(store.Entries().size()));
  for (const auto& [id, value] : store.Entries()) {
    section.WriteInt16(IdNumber(id));
    writeValue(section, value);
  }
  out.WriteBytes(section.Bytes());
}

void WriteBlob(ByteWriter& out, std::string_view bytes) { out.WriteLengthPrefixed(bytes); }

// Rows carry their own value counts and may differ in length. Two rows of three four-byte cells
// take 4 + 2 * (4 + 12) = 36 bytes.
template <typename Square, typename WriteCell>
void WriteSquare(ByteWriter& out, const Square& rows, WriteCell writeCell) {
  out.WriteInt32(static_cast<std::int32_t>(rows.size()));
  for (const auto& row : rows) {
    out.WriteInt32(static_cast<std::int32_t>(row.size()));
    for (const auto cell : row) writeCell(out, cell);
  }
}

// A count or size of the section, checked to be >= 0 and, times unitSize, to fit in what remains;
// none when it does not (the section is cut short there).
std::optional<std::size_t> ReadCount(ByteReader& in, std::size_t unitSize) {
  if (in.Remaining() < kIntSize) return std::nullopt;
  const std::int32_t count = in.ReadInt32();
  // Dividing what remains avoids the overflow that count * unitSize could have, and bounds what
  // callers allocate from a damaged count. With 10 bytes left and units of 4, a count of 2 passes
  // and 3 does not.
  if (count < 0 || static_cast<std::size_t>(count) > in.Remaining() / unitSize) return std::nullopt;
  return static_cast<std::size_t>(count);
}

template <typename Square, typename ReadCell>
std::optional<Square> ReadSquare(ByteReader& in, ReadCell readCell) {
  const auto rows = ReadCount(in, kIntSize);  // every row needs at least its value count
  if (!rows) return std::nullopt;
  Square square(*rows);
  for (auto& row : square) {
    // This check covers four bytes for every cell of the row, so readCell needs none of its own; a
    // wider cell type would need a larger unit.
    const auto values = ReadCount(in, kIntSize);
    if (!values) return std::nullopt;
    row.resize(*values);
    for (auto& cell : row) cell = readCell(in);
  }
  return square;
}

std::optional<std::string> ReadBlob(ByteReader& in) {
  const auto size = ReadCount(in, 1);
  if (!size) return std::nullopt;
  return in.ReadBytes(*size);
}

// Reads one section of the given marker; readEntry(id, reader) returns false when the section is
// cut short inside that entry.
template <typename Value, typename ReadEntry>
void LoadSection(TMediaStore<Value>& store, TMediaSection marker, ByteReader& in, ReadEntry readEntry) {
  if (in.Remaining() < kSectionHeader) return;
  // Reading the marker moves the reader, so the start is kept to hand a foreign section on
  // untouched.
  const std::size_t start = in.Position();
  if (in.ReadInt16() != static_cast<std::int16_t>(marker)) {
    in.Seek(start);
    return;
  }
  // Taken over before the entries are read, so the counter stays changed even when the section
  // turns out to be cut short.
  store.NextId = in.ReadInt16();
  const std::int16_t count = in.ReadInt16();
  for (std::int16_t i = 0; i < count; ++i) {
    // The id is consumed before readEntry runs, so the callback starts at the entry's own data.
    if (in.Remaining() < sizeof(std::int16_t) || !readEntry(std::to_string(in.ReadInt16()), in)) {
      in.Seek(in.Position() + in.Remaining());  // cut short: nothing after it is read
      return;
    }
  }
}

}  // namespace

std::string GetAudioFormatExt(std::int16_t AType) {
  // Code -1, which the audio writer stores for an extension outside the table, comes back as an
  // empty extension.
  if (AType < 0 || static_cast<std::size_t>(AType) >= std::size(kAudioExts)) return {};
  return std::string(kAudioExts[AType]);
}

// Bytes outside A to Z pass unchanged, and the result does not depend on the locale.
std::string LowerAudioExt(std::string_view AExt) {
  std::string lower(AExt);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower;
}

std::int16_t GetAudioTypeByFormatExt(std::string_view AExt) {
  const std::string lower = LowerAudioExt(AExt);
  for (std::size_t i = 0; i < std::size(kAudioExts); ++i)
    if (lower == kAudioExts[i]) return static_cast<std::int16_t>(i);
  return -1;
}

void SaveAudioDataToStream(const TMediaStore<TAudioEntry>& store, ByteWriter& out) {
  SaveSection(store, TMediaSection::Audio, out, [](ByteWriter& section, const TAudioEntry& entry) {
    section.WriteInt16(GetAudioTypeByFormatExt(entry.Ext));
    WriteBlob(section, entry.Data);
  });
}

void SaveEmotionDataToStream(const TMediaStore<TSqureInt>& store, ByteWriter& out) {
  SaveSection(store, TMediaSection::Emotion, out, [](ByteWriter& section, const TSqureInt& rows) {
    WriteSquare(section, rows, [](ByteWriter& w, std::int32_t v) { w.WriteInt32(v); });
  });
}

void SaveAIStepDataToStream(const TMediaStore<std::string>& store, ByteWriter& out) {
  // An entry here is nothing but its blob, so WriteBlob serves directly as the callback.
  SaveSection(store, TMediaSection::AIStep, out, WriteBlob);
}

void SaveAIANDataToStream(const TMediaStore<SingleSqure>& store, ByteWriter& out) {
  SaveSection(store, TMediaSection::AIAN, out, [](ByteWriter& section, const SingleSqure& rows) {
    WriteSquare(section, rows, [](ByteWriter& w, float v) { w.WriteFloat(v); });
  });
}

void LoadAudioDataFromStream(TMediaStore<TAudioEntry>& store, ByteReader& in) {
  LoadSection(store, TMediaSection::Audio, in, [&store](const std::string& id, ByteReader& r) {
    if (r.Remaining() < sizeof(std::int16_t)) return false;
    const std::int16_t format = r.ReadInt16();
    auto data = ReadBlob(r);
    if (!data) return false;
    // A held id takes only the new bytes, and the format code just read goes unused. A new id gets
    // its extension from the code, 1 giving ".ogg".
    if (TAudioEntry* held = store.Find(id)) held->Data = std::move(*data);  // keeps its extension
    else store.Set(id, TAudioEntry{GetAudioFormatExt(format), std::move(*data)});
    return true;
  });
}

void LoadEmotionDataFromStream(TMediaStore<TSqureInt>& store, ByteReader& in) {
  LoadSection(store, TMediaSection::Emotion, in, [&store](const std::string& id, ByteReader& r) {
    // The square is read whole before the store is touched, so a matrix cut short never replaces
    // the one held under its id.
    auto rows = ReadSquare<TSqureInt>(r, [](ByteReader& c) { return c.ReadInt32(); });
    if (rows) store.Set(id, std::move(*rows));
    return rows.has_value();
  });
}

void LoadAIStepDataFromStream(TMediaStore<std::string>& store, ByteReader& in) {
  LoadSection(store, TMediaSection::AIStep, in, [&store](const std::string& id, ByteReader& r) {
    auto data = ReadBlob(r);
    if (data) store.Set(id, std::move(*data));
    return data.has_value();
  });
}

void LoadAIANDataFromStream(TMediaStore<SingleSqure>& store, ByteReader& in) {
  LoadSection(store, TMediaSection::AIAN, in, [&store](const std::string& id, ByteReader& r) {
    auto rows = ReadSquare<SingleSqure>(r, [](ByteReader& c) { return c.ReadFloat(); });
    if (rows) store.Set(id, std::move(*rows));
    return rows.has_value();
  });
}

}  // namespace qz
