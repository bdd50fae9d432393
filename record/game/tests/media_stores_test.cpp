/*
 * Covers the data attached to moves: audio, emotion matrices, AI steps and AI analysis. A node
 * holds just a text id for each kind, and the data lies in that kind's store under the id, so
 * adding, reading and deleting all go through the current node. Saving appends one section for
 * each store that has entries, made of a marker, the id counter, an entry count and the entries.
 * Loading merges a section into what the store already holds. The section readers run in the order
 * of writing, because a reader that does not find its marker leaves the position for the next one.
 */
#include "record/game/media_stores.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "record/testing/qipu_test_support.h"
#include "record/record_error.h"

namespace qz {
namespace {

using test::TempFolder;

TEST(MediaStores, IdsComeFromTheCounterOfEachStore) {
  TAliasQipu record;
  TStepNode* first = record.AddStep(4, 4, 1);
  record.AddAudioStraemToCurrentStep("one", ".M4A", "1.5");
  EXPECT_EQ(first->AudioStr, "0");
  EXPECT_EQ(first->AudioLen, "1.5");
  // The node already has an id, so no new one is drawn from the counter. Both extension and data
  // are replaced, which is why .M4A is gone afterwards.
  record.AddAudioStraemToCurrentStep("again", ".ogg", "2");  // same node: same id, entry replaced
  EXPECT_EQ(first->AudioStr, "0");
  EXPECT_EQ(*record.Media().Audio.Find("0"), (TAudioEntry{".ogg", "again"}));
  TStepNode* second = record.AddStep(5, 5, 2);
  record.AddAudioStraemToCurrentStep("two", ".mp3", "3");
  // The replacement above did not use up a number, so the second node gets 1.
  EXPECT_EQ(second->AudioStr, "1");
  record.AddEmotionStreamToCurrentStep({{7}});
  EXPECT_EQ(second->EmotionStr, "0");  // each store counts for itself
  record.AddAudioStraemToCurrentStep("", ".mp3", "9");  // empty data changes nothing
  record.AddAIStepStreamToCurrentStep("");
  // Refused empty data must not touch the node either: the length stays "3" instead of becoming
  // "9".
  EXPECT_EQ(second->AudioLen, "3");
  EXPECT_EQ(second->AIStepStr, "");

  // The initial node never takes media.
  record.isOnInit = true;
  // Both the flag and the missing node now point to the initial position, so these calls have no
  // move to attach data to and must not fall back to the initial node.
  record.SetCurrentStep(nullptr);
  record.AddAudioStraemToCurrentStep("x", ".mp3", "1");
  record.AddEmotionStreamToCurrentStep({{1}});
  EXPECT_EQ(record.InitStep().AudioStr, "");
  EXPECT_EQ(record.InitStep().EmotionStr, "");
  EXPECT_EQ(record.GetCurrentAudioStream().first, "nil");
}

TEST(MediaStores, ReadingAndDeletingTheCurrentNodesData) {
  TAliasQipu record;
  record.AddStep(4, 4, 1);
  // A node without audio answers with the text "nil" as extension and a null pointer as data, so a
  // caller has to test before using the pointer.
  const auto none = record.GetCurrentAudioStream();
  EXPECT_EQ(none.first, "nil");
  EXPECT_EQ(none.second, nullptr);
  EXPECT_TRUE(record.GetCurrentEmotion().empty());
  EXPECT_EQ(record.GetCurrentAIStepStream(), nullptr);
  EXPECT_TRUE(record.GetCurrentAIAN().empty());

  record.AddAudioStraemToCurrentStep("sound", ".mp3", "4");
  record.AddEmotionStreamToCurrentStep({{1, 2}});
  record.AddAIStepStreamToCurrentStep("steps");
  record.AddAIANStreamToCurrentStep({{0.5f}});
  const auto audio = record.GetCurrentAudioStream();
  EXPECT_EQ(audio.first, ".mp3");
  EXPECT_EQ(*audio.second, "sound");
  EXPECT_EQ(*record.GetCurrentAIStepStream(), "steps");
  EXPECT_EQ(record.GetCurrentAIAN(), (SingleSqure{{0.5f}}));

  // Deleting has two halves: the node's id is cleared and the entry is erased from the store.
  // Doing one without the other would leave an id without data or data no node refers to.
  record.DelAudioFromCurrentStep();
  record.DelEmotionFromCurrentStep();
  record.DelAIStepFromCurrentStep();
  record.DelAIANFromCurrentStep();
  const TStepNode& node = *record.CurrentStepNode();
  // Joining the fields compares them at once, since the sum is empty exactly when each part is.
  EXPECT_EQ(node.AudioStr + node.AudioLen + node.EmotionStr + node.AIStepStr + node.AIANStr, "");
  EXPECT_TRUE(record.Media().Audio.Empty());
  EXPECT_TRUE(record.Media().AIAN.Empty());
  EXPECT_EQ(record.GetCurrentAudioStream().first, "nil");
}

TEST(MediaStores, AudioFormats) {
  EXPECT_EQ(GetAudioTypeByFormatExt(".m4a"), 0);
  EXPECT_EQ(GetAudioTypeByFormatExt(".OGG"), 1);
  // Letter case is ignored, but the leading dot is required. The numbers 0 to 2 are written into
  // audio sections in place of the extension, so their order is part of the file format.
  EXPECT_EQ(GetAudioTypeByFormatExt(".MP3"), 2);
  EXPECT_EQ(GetAudioTypeByFormatExt(".wav"), -1);
  EXPECT_EQ(GetAudioTypeByFormatExt("mp3"), -1);
  EXPECT_EQ(GetAudioFormatExt(0), ".m4a");
  EXPECT_EQ(GetAudioFormatExt(2), ".mp3");
  EXPECT_EQ(GetAudioFormatExt(-1), "");
  EXPECT_EQ(GetAudioFormatExt(3), "");
}

TEST(MediaStores, AudioFiles) {
  TempFolder folder;
  TAliasQipu record;
  record.AddStep(4, 4, 1);
  // The explicit length keeps the NUL byte in the string. The file must come back with both bytes,
  // which a writer that treats the data as text would not manage.
  record.AddAudioStraemToCurrentStep(std::string("\0\x7f", 2), ".m4a", "1");
  const std::string base = (folder / "part1").string();
  record.OutputAudioToFile(base, "5");  // no such id: nothing written
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  // The base name has no extension; the stored entry supplies it, giving part1.m4a.
  record.OutPutCurrentAudioToFile(base);
  EXPECT_EQ(ReadWholeFile(base + ".m4a"), std::string("\0\x7f", 2));
  // Missing folders are not created, and the failed write is reported as an error, unlike the
  // unknown id above, which is passed over silently.
  EXPECT_THROW(record.OutputAudioToFile((folder / "missing" / "x").string(), "0"), RecordError);
}

TEST(MediaStores, SectionsOfEmptyStoresAreLeftOut) {
  TAliasQipu record;
  record.AddStep(4, 4, 1);
  record.AddAudioStraemToCurrentStep("abc", ".ogg", "1");
  record.AddAIStepStreamToCurrentStep("xy");
  std::string sections;
  record.SaveAudioDataToStream(sections);
  const std::size_t audioEnd = sections.size();
  record.SaveEmotionDataToStream(sections);
  // An empty store writes nothing at all, not even a header with a count of 0.
  EXPECT_EQ(sections.size(), audioEnd);
  record.SaveAIStepDataToStream(sections);
  ByteReader in(sections);
  in.Skip(audioEnd);
  EXPECT_EQ(in.ReadInt16(), 3502);  // the AI-step section follows the audio section directly

  ByteReader all(sections);
  TMediaStores loaded;
  LoadAudioDataFromStream(loaded.Audio, all);
  // The reader meets the marker of the AI-step section here. Had it consumed that marker, the next
  // call would find no section and "xy" would be lost.
  LoadEmotionDataFromStream(loaded.Emotion, all);  // absent: the position stays
  LoadAIStepDataFromStream(loaded.AIStep, all);
  EXPECT_TRUE(all.AtEnd());
  EXPECT_EQ(*loaded.AIStep.Find("0"), "xy");
  EXPECT_EQ(loaded.Emotion.NextId, 0);
}

// A section of one store with hand-made entries.
std::string Section(TMediaSection marker, std::int16_t nextId, std::int16_t count, const std::string& entries) {
  ByteWriter out;
  // The header is three 16-bit numbers. The count is passed in separately from the entries, so it
  // is up to the caller to make the two agree.
  out.WriteInt16(static_cast<std::int16_t>(marker));
  out.WriteInt16(nextId);
  out.WriteInt16(count);
  out.WriteBytes(entries);
  return std::move(out).Take();
}

TEST(MediaStores, LoadingMergesIntoTheStore) {
  ByteWriter entries;
  entries.WriteInt16(3);
  entries.WriteInt32(0);  // no rows: an empty matrix
  // An emotion entry is its id, the number of rows, and for each row the number of values followed
  // by the values. This one has id 4 and a single row of two values, -5 and 6.
  entries.WriteInt16(4);
  entries.WriteInt32(1);
  entries.WriteInt32(2);
  entries.WriteInt32(-5);
  entries.WriteInt32(6);
  TMediaStore<TSqureInt> emotion;
  emotion.Set("3", {{9}});
  emotion.Set("1", {{1}});
  const std::string bytes = Section(TMediaSection::Emotion, 5, 2, entries.Bytes());
  ByteReader in(bytes);
  LoadEmotionDataFromStream(emotion, in);
  // The entry without rows replaces {{9}} by an empty matrix; it neither keeps the old value nor
  // removes the id.
  EXPECT_EQ(*emotion.Find("3"), TSqureInt{});
  EXPECT_EQ(*emotion.Find("4"), (TSqureInt{{-5, 6}}));
  EXPECT_EQ(*emotion.Find("1"), (TSqureInt{{1}}));  // other keys stay
  // The counter is taken from the section, not worked out from the ids present, of which 4 is the
  // highest.
  EXPECT_EQ(emotion.NextId, 5);

  // An audio entry read for an id the store holds keeps the extension it had.
  ByteWriter audio;
  audio.WriteInt16(0);
  // Format 2 is .mp3, yet the result below is .ogg with the new bytes, because just the data of a
  // known id is replaced.
  audio.WriteInt16(2);
  audio.WriteLengthPrefixed("new");
  TMediaStore<TAudioEntry> store;
  store.Set("0", {".ogg", "old"});
  const std::string audioBytes = Section(TMediaSection::Audio, 1, 1, audio.Bytes());
  ByteReader audioIn(audioBytes);
  LoadAudioDataFromStream(store, audioIn);
  EXPECT_EQ(*store.Find("0"), (TAudioEntry{".ogg", "new"}));
}

TEST(MediaStores, IdsThatAreNoNumbersCannotBeSaved) {
  TAliasQipu record;
  // The node's own id is reused as it stands, so the store now has the key "abc". Sections write
  // ids as 16-bit numbers, so the problem shows when saving and not when adding.
  record.AddStep(4, 4, 1)->EmotionStr = "abc";  // an id read from a record text
  record.AddEmotionStreamToCurrentStep({{1}});
  std::string out;
  EXPECT_THROW(record.SaveEmotionDataToStream(out), RecordError);
  EXPECT_THROW(record.SaveToBytes(3500), RecordError);
  // This id is a number but exceeds 32767, the largest 16-bit value. The store is cleared first so
  // that the old key "abc" cannot be the cause of the second error.
  record.CurrentStepNode()->EmotionStr = "70000";
  record.Media().Emotion.Clear();
  record.AddEmotionStreamToCurrentStep({{1}});
  EXPECT_THROW(record.SaveEmotionDataToStream(out), RecordError);
  // The two failed section writes must not leave part of a section behind in the output.
  EXPECT_TRUE(out.empty());
}

TEST(MediaStores, NewIdsPassOverIdsInUse) {
  TAliasQipu record;
  record.Media().Audio.Set("0", {".mp3", "kept"});  // as loaded from a file whose counter lags
  record.Media().Audio.Set("1", {".mp3", "kept too"});
  record.AddStep(4, 4, 1);
  record.AddAudioStraemToCurrentStep("new", ".ogg", "1");
  EXPECT_EQ(record.CurrentStepNode()->AudioStr, "2");
  EXPECT_EQ(*record.Media().Audio.Find("0"), (TAudioEntry{".mp3", "kept"}));
  EXPECT_EQ(*record.Media().Audio.Find("1"), (TAudioEntry{".mp3", "kept too"}));
  // The counter started at 0, passed over the taken ids 0 and 1, gave out 2 and now stands one
  // past it.
  EXPECT_EQ(record.Media().Audio.NextId, 3);
}

// The index behind the look-ups must follow every change of the entries: a replaced id keeps its
// place, an erased one lets the later ones move up, and a section with an id twice keeps the
// later value at the place of the first.
TEST(MediaStores, LookUpsFollowEveryChangeInOrder) {
  const auto ids = [](const TMediaStore<std::string>& store) {
    std::string text;
    for (const auto& [id, value] : store.Entries()) text += id + "=" + value + " ";
    return text;
  };
  TMediaStore<std::string> store;
  for (const char* id : {"5", "1", "9", "3"}) store.Set(id, std::string("v") + id);
  store.Set("1", "w1");
  EXPECT_EQ(ids(store), "5=v5 1=w1 9=v9 3=v3 ");
  store.Erase("1");
  store.Erase("7");  // absent: nothing happens
  // Erasing the second of four entries moves 9 and 3 up by one place. An index still holding the
  // old places would return the wrong value or run past the end in the look-ups below.
  EXPECT_EQ(ids(store), "5=v5 9=v9 3=v3 ");
  EXPECT_EQ(store.Find("1"), nullptr);
  EXPECT_EQ(*store.Find("9"), "v9");
  EXPECT_EQ(*store.Find("3"), "v3");
  store.Set("1", "x1");  // a returning id goes last
  store.Erase("5");
  EXPECT_EQ(ids(store), "9=v9 3=v3 1=x1 ");
  for (const auto& [id, value] : store.Entries()) EXPECT_EQ(*store.Find(id), value) << id;

  ByteWriter entries;
  // Id 2 occurs twice, so three entries are read but two remain, with "second" standing in front
  // of "other".
  for (const auto& [id, data] : {std::pair{2, "first"}, {8, "other"}, {2, "second"}}) {
    entries.WriteInt16(static_cast<std::int16_t>(id));
    entries.WriteLengthPrefixed(data);
  }
  const std::string bytes = Section(TMediaSection::AIStep, 9, 3, entries.Bytes());
  ByteReader in(bytes);
  TMediaStore<std::string> loaded;
  LoadAIStepDataFromStream(loaded, in);
  EXPECT_EQ(ids(loaded), "2=second 8=other ");
  store.Clear();
  EXPECT_EQ(store.Find("9"), nullptr);
  // The id was present before Clear, so an index that was not emptied along with the entries would
  // treat this as a replacement instead of adding an entry.
  store.Set("9", "again");
  EXPECT_EQ(ids(store), "9=again ");
}

TEST(MediaStores, CounterWrapsLikeItsField) {
  TMediaStore<std::string> store;
  store.NextId = 32767;
  // The counter is a signed 16-bit number: 32767 is still given out, and the next id is the lowest
  // value, -32768.
  EXPECT_EQ(store.NewId(), "32767");
  EXPECT_EQ(store.NewId(), "-32768");
}

}  // namespace
}  // namespace qz
