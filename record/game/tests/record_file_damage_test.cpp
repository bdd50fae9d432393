// Damaged record files: each is refused with a clear error that leaves the record as it was, or
// gives the partial result the format documents (a media section cut short keeps its complete
// entries; an initial node's cut tag ends the load). None may crash or read past its bytes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

#include "platform/base64.h"
#include "record/testing/qipu_test_support.h"
#include "record/record_error.h"
#include "record/testing/tree_dump.h"

namespace qz {
namespace {

using test::Dump;
using test::NodeOf;

// The parts of a well-formed version-3500 file with a drawing block and all four sections.
struct GoodFile {
  // The drawing block as it stands in the file, without its length.
  std::string drawing;
  // The record text after Base64 decoding, so that tests can encode it again or put it into a file
  // of another version.
  std::string ctn;
  std::string audio, emotion, aiStep, aiAn;

  GoodFile() {
    TAliasQipu record;
    record.BoardSize = 19;
    record.InitStep().DrawingData = {{TDrawingType::tdLine, {{0.f, 0.f}, {1.f, 1.f}}}};
    record.LoadFromString("B[PD];W[DP];\r\n");
    record.SetCurrentStep(NodeOf(record.Content(), 0, 1));
    // The first move gets data in all four stores and the second move gets audio only. The audio
    // section thus has two entries, which lets a cut fall between a complete entry and a damaged
    // one.
    record.AddAudioStraemToCurrentStep("first", ".ogg", "1");
    record.AddEmotionStreamToCurrentStep({{1, 2}, {3}});
    record.AddAIStepStreamToCurrentStep("ai");
    record.AddAIANStreamToCurrentStep({{0.5f}});
    record.SetCurrentStep(NodeOf(record.Content(), 0, 2));
    record.AddAudioStraemToCurrentStep("second", ".mp3", "2");
    const std::string bytes = record.SaveToBytes(3500);
    ByteReader in(bytes);
    (void)in.ReadInt32();
    // The drawing block and the text are read back from one saved file, since drawing offsets in
    // the text refer to positions in that block.
    drawing = in.ReadLengthPrefixed();
    ctn = Base64Decode(in.ReadLengthPrefixed());
    // The sections are also saved one by one, because their single sizes are needed to compute
    // where a cut falls.
    record.SaveAudioDataToStream(audio);
    record.SaveEmotionDataToStream(emotion);
    record.SaveAIStepDataToStream(aiStep);
    record.SaveAIANDataToStream(aiAn);
  }

  [[nodiscard]] std::string Media() const { return audio + emotion + aiStep + aiAn; }
  [[nodiscard]] std::string Bytes() const {
    return JoinRecordFile(3500, drawing, ctn, TCtnEncoding::Base64Utf8, Media());
  }
  // Offsets of the parts in Bytes().
  [[nodiscard]] std::size_t TextStart() const { return 12 + drawing.size(); }
  // The text lies in the file as Base64, so its encoded size counts here and not the size of ctn.
  [[nodiscard]] std::size_t MediaStart() const { return TextStart() + Base64Encode(ctn).size(); }
};

std::string Int32(std::int32_t v) {
  ByteWriter w;
  w.WriteInt32(v);
  return std::move(w).Take();
}

std::string Int16(std::int16_t v) {
  ByteWriter w;
  w.WriteInt16(v);
  return std::move(w).Take();
}

// A record holding something, so that a refused load can be seen to change nothing.
void Prepare(TAliasQipu& record) {
  // The values differ from those in the test files, such as board size 9 against 19. Audio id 7
  // does not occur in them, so this entry can be told apart from loaded ones.
  record.MatchName = "kept";
  record.BoardSize = 9;
  record.LoadFromString("B[CC];\r\n");
  record.DrawingDataStream = "old";
  record.Media().Audio.Set("7", {".mp3", "kept"});
}

void ExpectUnchanged(const TAliasQipu& record, const std::string& label) {
  EXPECT_EQ(record.MatchName, "kept") << label;
  EXPECT_EQ(record.BoardSize, 9) << label;
  EXPECT_EQ(Dump(record.Content()), "0: B[CC]\n") << label;
  EXPECT_EQ(record.DrawingDataStream, "old") << label;
  EXPECT_EQ(record.Media().Audio.Entries().size(), 1u) << label;
}

// Loads bytes as a stream and either expects a RecordError (check empty) or runs the check.
void Load(const std::string& label, const std::string& bytes,
          const std::function<void(const TAliasQipu&)>& check = {}) {
  TAliasQipu record;
  Prepare(record);
  try {
    record.LoadFromStream(bytes);
  } catch (const RecordError& error) {
    // A refusal is a failure when a check was given, because that case expected a result.
    // Otherwise the error needs a message of more than 20 characters and the record must be as
    // Prepare left it.
    EXPECT_FALSE(check) << label << ": refused: " << error.what();
    EXPECT_GT(std::string(error.what()).size(), 20u) << label;
    ExpectUnchanged(record, label);
    return;
  }
  // A load that succeeds without a check to judge it counts as a failure, so a case that expects
  // refusal cannot pass by accident.
  if (!check) {
    ADD_FAILURE() << label << ": accepted";
    return;
  }
  check(record);
}

TEST(DamagedRecordFile, TruncatedAtEveryByte) {
  const GoodFile good;
  const std::string bytes = good.Bytes();
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    TAliasQipu record;
    Prepare(record);
    try {
      record.LoadFromStream(std::string_view(bytes).substr(0, size));
      // The start of the media sections is the dividing line: every shorter file must be refused,
      // and from that size on every file must load. The two expectations together catch an error
      // in either direction.
      EXPECT_GE(size, good.MediaStart()) << "accepted a file cut at " << size;
    } catch (const RecordError&) {
      EXPECT_LT(size, good.MediaStart()) << "refused a file cut in its media at " << size;
      ExpectUnchanged(record, "cut at " + std::to_string(size));
    }
  }
}

TEST(DamagedRecordFile, TruncatedAtSectionBoundaries) {
  const GoodFile good;
  const std::string bytes = good.Bytes();
  const std::size_t media = good.MediaStart();
  const auto cut = [&](std::size_t size) { return bytes.substr(0, size); };
  // Builds a check for n complete audio entries. It also expects the whole tree with its media
  // ids, because a lost section does not remove the references from the nodes.
  const auto audioCount = [](std::size_t n) {
    return [n](const TAliasQipu& r) {
      EXPECT_EQ(r.Media().Audio.Entries().size(), n + 1);  // the kept entry "7" stays
      EXPECT_TRUE(r.Media().Emotion.Empty());
      EXPECT_EQ(Dump(r.Content()), "0: B[PD]{a=0/1}{j=0}{n=0}{x=0} W[DP]{a=1/2}\n");
    };
  };
  Load("empty", "");
  Load("version only", cut(4));
  Load("inside the drawing length", cut(6));
  Load("after the drawing length", cut(8));
  // The length field is intact here but promises more bytes than follow, a different failure from
  // a cut through the field itself.
  Load("inside the drawing block", cut(8 + good.drawing.size() / 2));
  Load("after the drawing block", cut(8 + good.drawing.size()));
  Load("inside the text length", cut(10 + good.drawing.size()));
  Load("after the text length", cut(good.TextStart()));
  Load("inside the text", cut(good.TextStart() + 40));
  // A file that ends with its text is complete, since the media sections are optional.
  Load("after the text", cut(media), audioCount(0));
  // Four bytes cover the marker and the counter; the entry count is missing.
  Load("inside the audio header", cut(media + 4), audioCount(0));
  // Twelve bytes are the header of 6, the entry's id and format with 2 each, and half of its
  // 4-byte size.
  Load("inside the first audio entry", cut(media + 12), audioCount(0));
  // Losing two bytes of sound drops the second entry as a whole, while the first stays.
  Load("inside the second audio entry", cut(media + good.audio.size() - 2), audioCount(1));
  Load("after the audio section", cut(media + good.audio.size()), audioCount(2));
  // Of the 14 bytes the header takes 6, the id 2 and the row count 4, so the cut falls inside the
  // length of the first row.
  Load("inside the emotion rows", cut(media + good.audio.size() + 14), [](const TAliasQipu& r) {
    EXPECT_TRUE(r.Media().Emotion.Empty());
    EXPECT_EQ(r.Media().Emotion.NextId, 1);  // the header was read
  });
  Load("after the emotion section", cut(media + good.audio.size() + good.emotion.size()), [](const TAliasQipu& r) {
    EXPECT_EQ(*r.Media().Emotion.Find("0"), (TSqureInt{{1, 2}, {3}}));
    EXPECT_TRUE(r.Media().AIStep.Empty());
  });
  // The last section ends with a floating-point value, and two of its bytes are missing. The AI
  // steps before it are unaffected.
  Load("inside the analysis values", cut(bytes.size() - 2), [](const TAliasQipu& r) {
    EXPECT_EQ(*r.Media().AIStep.Find("0"), "ai");
    EXPECT_TRUE(r.Media().AIAN.Empty());
  });
  Load("whole", bytes, [](const TAliasQipu& r) {
    EXPECT_EQ(*r.Media().AIAN.Find("0"), (SingleSqure{{0.5f}}));
    EXPECT_EQ(r.InitStep().DrawingData.size(), 1u);
    EXPECT_EQ(r.DrawingDataStream.size(), 25u);
  });
}

TEST(DamagedRecordFile, LengthsAndCounts) {
  const GoodFile good;
  const std::string base64 = Base64Encode(good.ctn);
  // Version 3500 followed by a drawing length of 0, so the text length comes right after these 8
  // bytes.
  const std::string head = Int32(3500) + Int32(0);
  const std::string text = Int32(static_cast<std::int32_t>(base64.size())) + base64;
  const auto file = [&](const std::string& media) { return head + text + media; };
  const auto section = [](std::int16_t marker, std::int16_t count, const std::string& entries) {
    return Int16(marker) + Int16(3) + Int16(count) + entries;
  };
  // The expected outcome for a damaged section: the tree is loaded in full, the kept audio entry
  // remains and nothing from the section is added.
  const auto emptyStores = [](const TAliasQipu& r) {
    EXPECT_EQ(r.Media().Audio.Entries().size(), 1u);
    EXPECT_TRUE(r.Media().Emotion.Empty());
    EXPECT_EQ(Dump(r.Content()), "0: B[PD]{a=0/1}{j=0}{n=0}{x=0} W[DP]{a=1/2}\n");
  };

  // The largest 32-bit value has to be compared with the bytes left. Adding it to the read
  // position in 32 bits would overflow and could make the length look acceptable.
  Load("drawing length too large", Int32(3500) + Int32(0x7fffffff) + text);
  Load("negative drawing length", Int32(3500) + Int32(-1) + text);
  Load("text length too large", head + Int32(0x7fffffff) + base64);
  Load("negative text length", head + Int32(-5) + base64);
  // The length of 8 is correct, so the refusal comes from decoding: @ does not belong to the
  // Base64 alphabet.
  Load("text not Base64", head + Int32(8) + "@@@@@@@@");
  Load("unknown version, too few lines", Int32(3001) + Int32(0));
  // An unknown version number makes the bytes count as a line file, with eleven lines before the
  // tree. The number itself then lies in the first line, where the board size is expected, and the
  // size falls back to 19.
  Load("unknown version, read as a line file", Int32(3001) + std::string(11, '\n') + "B[PD];",
       [](const TAliasQipu& r) {
         EXPECT_EQ(r.BoardSize, 19);  // its first line is no number
         EXPECT_EQ(Dump(r.Content()), "0: B[PD]\n");
       });

  Load("row count too large", file(section(3501, 1, Int16(0) + Int32(0x7fffffff))), emptyStores);
  Load("negative row count", file(section(3501, 1, Int16(0) + Int32(-1))), emptyStores);
  Load("negative value count", file(section(3501, 1, Int16(0) + Int32(1) + Int32(-2))), emptyStores);
  // At 4 bytes each, 0x40000000 values need exactly 2 to the power of 32 bytes, which is 0 in
  // 32-bit arithmetic. A size check that multiplies in 32 bits would let this row through.
  Load("value count too large", file(section(3503, 1, Int16(0) + Int32(1) + Int32(0x40000000) + Int32(0))), emptyStores);
  Load("audio size too large", file(section(3500, 1, Int16(0) + Int16(0) + Int32(0x7fffffff))), emptyStores);
  Load("negative audio size", file(section(3500, 1, Int16(0) + Int16(0) + Int32(-1) + Int32(0))), emptyStores);
  // The count promises 32767 entries but one follows. It is kept, and reading stops at the end of
  // the bytes instead of relying on the count.
  Load("more entries than bytes", file(section(3502, 32767, Int16(0) + Int32(2) + "ok")), [](const TAliasQipu& r) {
    EXPECT_EQ(*r.Media().AIStep.Find("0"), "ok");
    EXPECT_EQ(r.Media().AIStep.NextId, 3);
  });
  // A count below zero reads no entries, though the counter from the same header is still taken
  // over.
  Load("negative entry count", file(section(3502, -3, Int16(0) + Int32(2) + "ok")), [](const TAliasQipu& r) {
    EXPECT_TRUE(r.Media().AIStep.Empty());
    EXPECT_EQ(r.Media().AIStep.NextId, 3);
  });
  // No reader recognises the marker, so the section is left unread and the load still succeeds.
  Load("unknown section marker", file(section(3599, 1, Int16(0) + Int32(2) + "ok" + std::string(8, 'x'))), emptyStores);
  Load("sections out of order", file(good.emotion + good.audio), [](const TAliasQipu& r) {
    EXPECT_EQ(*r.Media().Emotion.Find("0"), (TSqureInt{{1, 2}, {3}}));
    EXPECT_EQ(r.Media().Audio.Entries().size(), 1u);  // the audio reader passed over the emotion
  });
}

TEST(DamagedRecordFile, CorruptedBytesGiveAnErrorOrALoadNeverACrash) {
  const GoodFile good;
  const std::string v3500 = good.Bytes();
  // The version 2000 file holds its text unencoded, so changed bytes reach the text parser
  // directly. In the 3500 file they mostly meet the Base64 decoder or the section readers.
  const std::string v2000 = JoinRecordFile(2000, good.drawing, good.ctn, TCtnEncoding::Ansi, {});
  // The fixed seed makes each run damage the same bytes in the same way, so a failing round can be
  // repeated.
  std::mt19937 random(20240501);
  for (const std::string* original : {&v3500, &v2000}) {
    for (int round = 0; round < 1500; ++round) {
      std::string bytes = *original;
      const int changes = 1 + static_cast<int>(random() % 3);
      // Two numbers are drawn for each change, one for the place and one for the new byte. The
      // same place can be hit twice, so up to three bytes differ.
      for (int i = 0; i < changes; ++i) bytes[random() % bytes.size()] = static_cast<char>(random());
      TAliasQipu record;
      try {
        // Both outcomes are accepted, an error or a load; the test fails if something other than a
        // RecordError escapes or the process dies.
        record.LoadFromStream(bytes);
      } catch (const RecordError&) {
      }
    }
  }
}

// Builds the smallest record text with the elements these tests need. The board attributes and the
// contents of Init and Steps are inserted as given, so a caller can place damaged values in them
// without the rest changing.
std::string Ctn(const std::string& board, const std::string& init, const std::string& steps,
                const std::string& version = "1") {
  return "<Basic_info MainVersion=\"" + version + "\" MatchName=\"new\" />\r\n<Board " + board +
         " />\r\n<Init> <![CDATA[\r\n" + init + "\r\n]]>\r\n</Init>\r\n<Steps> <![CDATA[\r\n" + steps +
         "\r\n]]>\r\n</Steps>\r\n";
}

// Wraps a text as a version 3000 file, which has the same drawing block and Base64 text but no
// media sections here.
std::string V3000(const std::string& ctn, const std::string& drawing = {}) {
  return JoinRecordFile(3000, drawing, ctn, TCtnEncoding::Base64Utf8, {});
}

TEST(DamagedRecordFile, TextValues) {
  const std::string moves = "B[PD];";
  Load("size not a number", V3000(Ctn("size=\"abc\"", "I[00]", moves)));
  // A number can be well formed and still be refused for its range, as with 99 and -1 for the
  // size, 256 for the type and 300 for the version.
  Load("size too large", V3000(Ctn("size=\"99\"", "I[00]", moves)));
  Load("negative size", V3000(Ctn("size=\"-1\"", "I[00]", moves)));
  Load("type too large", V3000(Ctn("type=\"256\"", "I[00]", moves)));
  Load("version too large", V3000(Ctn("size=\"19\"", "I[00]", moves, "300")));
  Load("drawing offset not a number", V3000(Ctn("size=\"19\"", "I[00]<D x/D>", moves)));
  // A type of 9 is kept as a number although no kind is known for it, whereas 256 above is
  // refused.
  Load("unknown type kept", V3000(Ctn("type=\"9\"", "I[00]", moves)), [](const TAliasQipu& r) {
    EXPECT_EQ(static_cast<int>(r.QipuType), 9);
  });
  // The offset is a valid number, so the load goes on. It stays readable in DrawThingsURI, but no
  // drawing comes of it.
  Load("drawing offset past the block", V3000(Ctn("size=\"19\"", "I[00]<D 4/D>", moves), "\x05\0\0\0\x01"),
       [](const TAliasQipu& r) {
         EXPECT_TRUE(r.InitStep().DrawingData.empty());
         EXPECT_EQ(r.InitStep().DrawThingsURI, 4u);
       });
  // The explicit length carries the NUL byte into the text. The comment before the bad tag is
  // kept, while the tree stays the one from Prepare.
  Load("initial tag letter a NUL byte", V3000(Ctn("size=\"19\"", std::string("I[00]<C hi/C><\0/", 17), moves)),
       [](const TAliasQipu& r) {
         EXPECT_EQ(r.InitStep().Comment, "hi");
         EXPECT_EQ(Dump(r.Content()), "0: B[CC]\n");  // the tag never closes: the load ends there
       });
  Load("no CDATA in Steps", V3000("<Board size=\"13\" />\r\n<Steps>B[PD];</Steps>"), [](const TAliasQipu& r) {
    EXPECT_EQ(r.BoardSize, 13);
    EXPECT_EQ(Dump(r.Content()), "0: B[CC]\n");  // the load ended before the tree
  });
  Load("unclosed attribute quote", V3000("<Basic_info MatchName=\"open />\r\n<Board size=\"13\" />"),
       [](const TAliasQipu& r) { EXPECT_EQ(r.MatchName, "kept"); });
  // A line file needs its eleven header lines before the tree; with ten the load is refused,
  // although the size 19 is fine.
  Load("line file of ten lines", "19\n\n\n\n\n\n\n\n\n\n");
  Load("line file with size 99", "99\n\n\n\n\n\n\n\n\n\n\nB[PD];");
}

TEST(DamagedRecordFile, DamagedTreeTextsKeepTheirStartAndTellWhere) {
  // Every load path keeps the moves before the damage and answers with its place in the tree
  // text and a message naming the damaged part; nothing is reported as a plain success.
  const struct {
    const char* text;
    const char* at;  // where the damage starts
  } texts[] = {
      {"B[DD];W[PP]<C note;B[DP];W[QQ];", "W[PP]<C"},  // unclosed tag
      {"B[DD];B[ZZ];W[PP];", "B[ZZ]"},                 // a point that is none
      {"B[DD];B[YY];W[PP];", "B[YY]"},                 // no point letters: was a stray initial node
      {"B[DD];<X note/X>W[PP];", "<X note"},           // unknown tag
  };
  const struct {
    const char* path;
    // How the message names the source of the text. It depends on the load path, so each path
    // states its own wording.
    const char* part;
    std::function<std::optional<TTextCut>(TAliasQipu&, const std::string&)> load;
  } paths[] = {
      {"text", "The record text",
       [](TAliasQipu& r, const std::string& t) { return r.LoadFromString(t); }},
      {"text without markers", "The record text",
       [](TAliasQipu& r, const std::string& t) { return r.LoadFromString_EX(t); }},
      {"version 3500", "The move tree of the record file",
       [](TAliasQipu& r, const std::string& t) {
         // Ctn puts a line break between the CDATA opening and the tree. The offset and line
         // number expected below do not count it, so they refer to the tree text itself.
         return r.LoadFromStream(JoinRecordFile(3500, {}, Ctn("size=\"19\"", "I[00]", t), TCtnEncoding::Base64Utf8, {}));
       }},
      {"version 3000", "The move tree of the record file",
       [](TAliasQipu& r, const std::string& t) { return r.LoadFromStream(V3000(Ctn("size=\"19\"", "I[00]", t))); }},
      {"version 2000", "The move tree of the record file",
       [](TAliasQipu& r, const std::string& t) {
         return r.LoadFromStream(JoinRecordFile(2000, {}, Ctn("size=\"19\"", "I[00]", t), TCtnEncoding::Ansi, {}));
       }},
      {"line file", "The record text of the line file",
       [](TAliasQipu& r, const std::string& t) { return r.LoadFromStream("19" + std::string(11, '\n') + t); }},
  };
  for (const auto& path : paths) {
    for (const auto& c : texts) {
      const std::string label = std::string(path.path) + ": " + c.text;
      TAliasQipu record;
      const std::optional<TTextCut> cut = path.load(record, c.text);
      // In all four texts the damage starts at offset 6, right after "B[DD];". A move with an
      // unclosed tag is dropped as a whole, so W[PP] does not appear without its comment.
      EXPECT_EQ(Dump(record.Content()), "0: B[DD]\n") << label;
      ASSERT_TRUE(cut) << label;
      EXPECT_EQ(cut->offset, std::string_view(c.text).find(c.at)) << label;
      EXPECT_TRUE(cut->message.starts_with(std::string(path.part) + " is damaged at line 1, character ")) << label
                                                                                                      << cut->message;
      // What was kept survives a save and a load whole.
      TAliasQipu reloaded;
      // An empty result means that no damage was found, so the shortened tree must be written as a
      // well-formed text.
      EXPECT_FALSE(reloaded.LoadFromStream(record.SaveToBytes(3500))) << label;
      EXPECT_EQ(Dump(reloaded.Content()), "0: B[DD]\n") << label;
    }
    TAliasQipu whole;
    // The undamaged counterpart guards against a path that reports a cut for every text.
    EXPECT_FALSE(path.load(whole, "B[DD];W[PP]<C note/C>;\r\n")) << path.path;
    EXPECT_EQ(Dump(whole.Content()), "0: B[DD] W[PP]{c=note}\n") << path.path;
  }
}

TEST(DamagedRecordFile, DamageBeforeTheTreeIsReportedToo) {
  TAliasQipu init;
  const auto initCut = init.LoadFromStream(V3000(Ctn("size=\"19\"", "I[00BDD]<C start/C><T 0DD", "B[PD];")));
  ASSERT_TRUE(initCut);
  EXPECT_EQ(init.InitStep().Comment, "start");
  // The tree B[PD] is intact but is not read, because the load stops at the start position's open
  // tag.
  EXPECT_EQ(Dump(init.Content()), "");  // the load ends at the cut tag
  // The cut tag begins after "I[00BDD]" with 8 characters and "<C start/C>" with 11, which makes
  // 19.
  EXPECT_EQ(initCut->offset, 19u);
  EXPECT_TRUE(initCut->message.starts_with("The start position of the record file is damaged")) << initCut->message;

  // A tree outside a complete CDATA section is not read, and that is said; an empty tree is no damage.
  const std::string header = "<Board size=\"13\" />\r\n<Init> <![CDATA[I[00]<C start/C>]]></Init>\r\n";
  const struct {
    const char* label;
    const char* steps;
    // Null and the empty string mean different things here: null expects no report at all, while
    // the empty string expects a report whose excerpt may be anything.
    const char* excerpt;  // where the report points; none for a good file
  } trees[] = {
      {"no CDATA", "<Steps>B[PD];</Steps>", "B[PD]"},
      {"CDATA never closed", "<Steps> <![CDATA[B[PD];\r\n</Steps>", "<![CD"},
      {"text ends in the element", "<Steps>", ""},
      {"empty tree", "<Steps> <![CDATA[\r\n\r\n]]>\r\n</Steps>", nullptr},
  };
  for (const auto& t : trees) {
    TAliasQipu record;
    const auto cut = record.LoadFromStream(V3000(header + t.steps));
    // The board size and the start comment come before the tree in the text, so they are loaded
    // even when the tree cannot be read.
    EXPECT_EQ(record.BoardSize, 13) << t.label;
    EXPECT_EQ(record.InitStep().Comment, "start") << t.label;
    EXPECT_EQ(Dump(record.Content()), "") << t.label;
    if (!t.excerpt) {
      EXPECT_FALSE(cut) << t.label;
      continue;
    }
    ASSERT_TRUE(cut) << t.label;
    EXPECT_TRUE(cut->excerpt.starts_with(t.excerpt)) << t.label << ": " << cut->excerpt;
    EXPECT_TRUE(cut->message.starts_with("The move tree of the record file is damaged at line 1, character 1"))
        << t.label << ": " << cut->message;
    EXPECT_TRUE(cut->message.ends_with("No move was read.")) << cut->message;
  }

  // Malformed legacy markers leave the text unread, and say so.
  const std::string legacy = "W[BB];B[VV]<V B[CC];/V>;";
  TAliasQipu text;
  const auto markersCut = text.LoadFromString(legacy);
  ASSERT_TRUE(markersCut);
  // Damaged moves leave the part before them, but a malformed marker leaves nothing: even W[BB],
  // which stands before it, is not read. The offset still tells the place, 6, where the marker
  // begins.
  EXPECT_EQ(Dump(text.Content()), "");
  EXPECT_EQ(markersCut->offset, legacy.find("B[VV]"));
  EXPECT_TRUE(markersCut->message.ends_with("Nothing of the text was read.")) << markersCut->message;
  TAliasQipu lineFile;
  // Line files go through the same marker rewriting, so the same text is reported here too, under
  // the name of this source.
  const auto lineCut = lineFile.LoadFromStream("19" + std::string(11, '\n') + legacy);
  ASSERT_TRUE(lineCut);
  EXPECT_TRUE(lineCut->message.starts_with("The record text of the line file is damaged")) << lineCut->message;
}

}  // namespace
}  // namespace qz
