#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/binary_io.h"
#include "record/tree/board_common.h"

// The stores in which a record keeps the bulky data its nodes refer to by id: audio recordings,
// emotion matrices, AI-step blobs and AI-analysis matrices. Each maps an id text (the decimal
// text of a 16-bit number) to its data and hands out new ids from a counter. Entries keep the
// order in which their ids were first stored, so a saved section is the same byte for byte every
// time.
namespace qz {

// Audio bytes with the file extension they were recorded in (".m4a", ".ogg", ".mp3", …).
struct TAudioEntry {
  std::string Ext;
  std::string Data;
  friend bool operator==(const TAudioEntry&, const TAudioEntry&) = default;
};

// One store: id text to value, in first-stored order, with the counter of the next new id. An
// index from id to position makes every look-up constant time, so a full section of 32,767
// entries loads in time linear in its size.
template <typename Value>
class TMediaStore {
 public:
  using Entry = std::pair<std::string, Value>;

  // The value stored under id; none when absent.
  [[nodiscard]] const Value* Find(std::string_view id) const {
    const auto at = index_.find(id);
    return at == index_.end() ? nullptr : &entries_[at->second].second;
  }
  [[nodiscard]] Value* Find(std::string_view id) {
    return const_cast<Value*>(static_cast<const TMediaStore&>(*this).Find(id));
  }
  // Stores value under id, replacing (and releasing) what the id held.
  void Set(std::string_view id, Value value) {
    if (Value* held = Find(id)) {
      *held = std::move(value);
      return;
    }
    index_.emplace(std::string(id), entries_.size());
    entries_.emplace_back(std::string(id), std::move(value));
  }
  // Releases the value under id; nothing when absent. The entries after it move up one place.
  void Erase(std::string_view id) {
    const auto at = index_.find(id);
    if (at == index_.end()) return;
    const std::size_t position = at->second;
    index_.erase(at);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    for (std::size_t i = position; i < entries_.size(); ++i) --index_.find(entries_[i].first)->second;
  }
  // Takes the next id from the counter, passing over ids that hold a value: a counter read from
  // a file may lag behind its entries, and a new id must not take another node's data.
  [[nodiscard]] std::string NewId() {
    std::string id;
    for (int tries = 0; tries <= std::numeric_limits<std::uint16_t>::max(); ++tries) {
      id = std::to_string(NextId++);
      if (!Find(id)) break;
    }
    return id;
  }
  // Releases every value; the counter stays.
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries_; }
  [[nodiscard]] bool Empty() const { return entries_.empty(); }

  std::int16_t NextId = 0;  // the counter of new ids; wraps like the 16-bit field it is saved in

 private:
  // Hashes std::string and std::string_view alike, so that a look-up by view builds no string.
  struct IdHash {
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
  };

  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> index_;  // id to place in entries_
};

// The four stores of a record.
struct TMediaStores {
  TMediaStore<TAudioEntry> Audio;
  TMediaStore<TSqureInt> Emotion;
  TMediaStore<std::string> AIStep;
  TMediaStore<SingleSqure> AIAN;
};

// Section markers of a record file.
enum class TMediaSection : std::int16_t { Audio = 3500, Emotion = 3501, AIStep = 3502, AIAN = 3503 };

// The extension of an audio format code: 0 ".m4a", 1 ".ogg", 2 ".mp3", any other code empty.
[[nodiscard]] std::string GetAudioFormatExt(std::int16_t AType);
// An extension with its ASCII letters lower-cased, as the audio store keeps it.
[[nodiscard]] std::string LowerAudioExt(std::string_view AExt);
// The code of an extension of either case: ".m4a" 0, ".ogg" 1, ".mp3" 2, anything else -1.
[[nodiscard]] std::int16_t GetAudioTypeByFormatExt(std::string_view AExt);

// Appends the store's section (marker, next id, entry count, entries) to out; an empty store
// appends nothing. Raises RecordError for an id that is not a 16-bit decimal number or a store
// of more entries than a section can count.
void SaveAudioDataToStream(const TMediaStore<TAudioEntry>& store, ByteWriter& out);
void SaveEmotionDataToStream(const TMediaStore<TSqureInt>& store, ByteWriter& out);
void SaveAIStepDataToStream(const TMediaStore<std::string>& store, ByteWriter& out);
void SaveAIANDataToStream(const TMediaStore<SingleSqure>& store, ByteWriter& out);

// Reads the store's section at the reader's position into the store: the counter is set and
// each entry read replaces the one of its id; other entries stay. With fewer than 12 bytes left,
// or another section's marker, nothing is read and the position stays. A section cut short (a
// count or size beyond the bytes that remain, or a negative one) keeps the entries read whole
// and leaves the reader at the end, so no later section is read from the damaged bytes.
void LoadAudioDataFromStream(TMediaStore<TAudioEntry>& store, ByteReader& in);
void LoadEmotionDataFromStream(TMediaStore<TSqureInt>& store, ByteReader& in);
void LoadAIStepDataFromStream(TMediaStore<std::string>& store, ByteReader& in);
void LoadAIANDataFromStream(TMediaStore<SingleSqure>& store, ByteReader& in);

}  // namespace qz
