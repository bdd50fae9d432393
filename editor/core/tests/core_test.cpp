/*
 * Pins the behaviour of the editor's core helpers: buffer and component names, JSON reading and
 * formatting, scratch folders, markup files and dialogs. The editor context and the current dialog
 * service are shared by the tests, so a test that changes them restores the value, measures from a
 * starting value or uninstalls what it installed. File tests work in a TempBuffer folder, though
 * the scratch folder test also makes the process's real scratch folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "editor/core/dialog_service.h"
#include "editor/core/editor_context.h"
#include "editor/core/json_values.h"
#include "editor/core/resource_text.h"
#include "editor/core/scratch_folder.h"
#include "editor/testing/temp_buffer.h"
#include "platform/ansi_codec.h"
#include "platform/error.h"
#include "platform/file_io.h"

namespace qz::editor {
namespace {

TEST(EditorContext, BufferNamesAreFreshReservedAndCarryTheExtension) {
  testing::TempBuffer buffer;
  auto& context = EditorContext::Instance();
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    const std::string name = context.NewBufferFileName(".png");
    EXPECT_TRUE(name.ends_with(".png")) << name;
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(buffer.Path() + name));  // reserved in the folder
    names.insert(name);
  }
  // The set drops duplicates, so 50 entries prove that no two calls returned the same name.
  EXPECT_EQ(names.size(), 50u);
  // Nothing else appeared in the folder: no reserve files elsewhere are involved.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(buffer.Path()), {}), 50);
}

TEST(EditorContext, UnwritableBufferRaises) {
  auto& context = EditorContext::Instance();
  const std::string previous = context.BufferPath;
  context.BufferPath = "/nonexistent-folder-of-the-test/";
  EXPECT_THROW((void)context.NewBufferFileName(".txt"), PlatformError);
  // EXPECT_THROW does not leave the test when it fails, so the shared path is restored for later
  // tests either way.
  context.BufferPath = previous;
}

TEST(EditorContext, ComponentNamesCountAcrossClasses) {
  auto& context = EditorContext::Instance();
  // The counter is shared, so the expectations are relative to its present value: from 4, the
  // names end in 4 and 5 and the counter stands at 6, although the classes differ.
  const int start = context.ObjectNameCounter;
  EXPECT_EQ(context.NewComponentName("TMBoardObject"), "MBoardObject" + std::to_string(start));
  EXPECT_EQ(context.NewComponentName("TMTextObject"), "MTextObject" + std::to_string(start + 1));
  EXPECT_EQ(context.ObjectNameCounter, start + 2);
}

TEST(EditorContext, InitialValues) {
  // A separate instance, because the shared one may already carry changes from other tests.
  const EditorContext fresh;
  EXPECT_TRUE(fresh.IsDesignMode);
  EXPECT_EQ(fresh.BufferPath, "");
  EXPECT_EQ(fresh.ObjectNameCounter, 0);
  EXPECT_EQ(fresh.LastMouseDownPoint, QPointF(0, 0));
  EXPECT_FALSE(fresh.Hooks.OnGetId);
  int called = 0;
  CallHook(fresh.Hooks.OnHidePageEditor);  // unset: skipped
  std::function<void(int)> hook = [&](int v) { called = v; };
  CallHook(hook, 7);
  EXPECT_EQ(called, 7);
}

TEST(JsonValues, NumberForms) {
  struct Case {
    float value;
    const char* text;
  };
  // The float nearest to 0.1 is 0.10000000149011612 and the expected text shows it to 15
  // significant digits; the other values are exact in binary and print short.
  for (const Case& c : {Case{1024, "1024"}, Case{12.5f, "12.5"}, Case{0.1f, "0.100000001490116"},
                        Case{-3, "-3"}, Case{0, "0"}}) {
    EXPECT_EQ(FormatSingle(c.value), c.text);
  }
  // The largest unsigned 32-bit value, which would turn negative if it were narrowed to a signed
  // 32-bit integer.
  EXPECT_EQ(FormatInteger(4294967295LL), "4294967295");
}

TEST(JsonValues, ReadingIsLenient) {
  const Json object = Json::parse(R"({"x":"12.5","bad":"abc","num":7,"neg":"-4","big":"4294967295",
                                      "arr":[1],"blank":" 3 ","huge":"1e300"})");
  EXPECT_FLOAT_EQ(ReadSingle(object, "x"), 12.5f);
  // Text that is no number, a missing key and 1e300, which is beyond the float range of about
  // 3.4e38, all read as 0 instead of raising.
  EXPECT_EQ(ReadSingle(object, "bad"), 0);
  EXPECT_EQ(ReadSingle(object, "missing"), 0);
  EXPECT_EQ(ReadSingle(object, "huge"), 0);
  EXPECT_EQ(ReadInteger(object, "num"), 7);
  EXPECT_EQ(ReadInteger(object, "neg"), -4);
  EXPECT_EQ(ReadInteger(object, "arr"), 0);
  EXPECT_EQ(ReadInteger(object, "blank"), 3);
  EXPECT_EQ(ReadInteger(object, "big"), 0);  // out of range for a signed value
  EXPECT_EQ(ReadUnsigned(object, "big"), 4294967295u);
  EXPECT_EQ(ReadText(object, "x"), "12.5");
  // An array has no keys, so looking one up in it gives the empty text.
  EXPECT_EQ(ReadText(Json::array(), "x"), "");
}

// Nesting up to the limit parses; one level more, however it is built, is refused before the
// parser sees it; brackets inside strings (escaped quotes included) do not count.
TEST(JsonValues, ParseRefusesNestingDeeperThanTheLimit) {
  // Wraps the value 1 in depth levels: nested(2, "[", "]") gives "[[1]]".
  const auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  const std::string brackets(100000, '[');
  struct Case {
    std::string name, text;
    bool parses;
  };
  // The mixed case puts kMaxJsonDepth arrays inside one object, one level too many in total, so
  // both kinds of bracket must share one count. The string case holds over 100000 brackets but
  // only one real level.
  const std::vector<Case> cases = {
      {"arrays at the limit", nested(kMaxJsonDepth, "[", "]"), true},
      {"arrays past it", nested(kMaxJsonDepth + 1, "[", "]"), false},
      {"objects past it", nested(kMaxJsonDepth + 1, R"({"a":)", "}"), false},
      {"mixed past it", "{\"p\":" + nested(kMaxJsonDepth, "[", "]") + "}", false},
      {"unclosed 100000", "{\"p\":" + brackets, false},
      {"brackets in a string", R"({"t":")" + brackets + R"(\"[[{"})", true},
      {"no json", "this is {not json", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!ParseJson(c.text).is_discarded(), c.parses) << c.name;
  // The escaped quote does not end the string, so the "]}" after it is still text and must come
  // back unchanged.
  EXPECT_EQ(ParseJson(R"({"t":"a\"]}"})")["t"], "a\"]}");
}

// Scratch folders of processes that are gone are removed; a running process's folder, other
// names, files and links stay. The process's own folder lies in the temporary folder.
TEST(ScratchFolder, AbandonedFoldersOfGoneProcessesAreRemoved) {
  testing::TempBuffer temp;
  const std::filesystem::path root = temp.Path();
  // A child that exits at once and is waited for yields an id whose process is gone. Without the
  // waitpid it would stay a zombie, which kill still finds, and its folder would be kept.
  const pid_t gone = ::fork();
  // _exit skips the exit handlers the child inherited from the test process.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = "lumora-" + std::to_string(gone);
  const std::string own = "lumora-" + std::to_string(::getpid());
  // Process 1 is running, 0 is not accepted as an id and "x1" is no number, so these folders stay.
  // The inner "work" folder makes the removal of the dead one recursive.
  for (const std::string& name : {dead, own, std::string("lumora-1"), std::string("lumora-0"), std::string("lumora-x1"),
                                  std::string("other-") + std::to_string(gone)}) {
    std::filesystem::create_directories(root / name / "work");
  }
  // Being a plain file keeps this entry, whether or not a process with the next id runs.
  ReplaceFile(root / ("lumora-" + std::to_string(gone + 1)), "a file");
  // The id is far above those Linux hands out, so only being a link keeps this entry.
  std::filesystem::create_directory_symlink(root / dead, root / "lumora-2147483646");

  RemoveAbandonedScratchFolders(root);
  EXPECT_FALSE(std::filesystem::exists(root / dead));
  for (const std::string& kept : {own, std::string("lumora-1"), std::string("lumora-0"), std::string("lumora-x1"),
                                  std::string("other-") + std::to_string(gone), "lumora-" + std::to_string(gone + 1)}) {
    EXPECT_TRUE(std::filesystem::exists(root / kept)) << kept;
  }
  // The link's target has just been removed; exists() would follow the link and report false,
  // while is_symlink looks at the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink(root / "lumora-2147483646"));

  const std::string& scratch = ProcessScratchFolder();
  EXPECT_TRUE(std::filesystem::is_directory(scratch));
  EXPECT_TRUE(scratch.ends_with("/" + own + "/")) << scratch;
}

TEST(ResourceText, CharactersTheCodePageLacksSurviveAsReferences) {
  testing::TempBuffer buffer;
  const std::string text = "<p>围棋 \xF0\x9F\x98\x80 \xE0\xB8\x81</p>\n<p>二</p>";  // emoji, Thai
  // If the code page could encode all of the text, no references would be written and the checks
  // below would mean nothing, so the test stops here.
  ASSERT_FALSE(AnsiCodec::System().CanEncode(text));
  const std::string path = buffer.Path() + "a.txt";
  WriteMarkupFile(path, text);
  const std::string bytes = ReadWholeFile(path);
  // A reference carries the code point in hexadecimal without leading zeros: the bytes E0 B8 81
  // are U+0E01 and become "&#xE01;".
  EXPECT_NE(bytes.find("&#x1F600;"), std::string::npos);
  EXPECT_NE(bytes.find("&#xE01;"), std::string::npos);
  EXPECT_NE(bytes.find("</p>\r\n<p>"), std::string::npos);
  // Reading turns code page bytes back into UTF-8 but leaves references as they are. The final
  // line end was added by the writer.
  EXPECT_EQ(ReadMarkupFile(path), "<p>围棋 &#x1F600; &#xE01;</p>\r\n<p>二</p>\r\n");

  // The ASCII writer refers even to 围 (U+56F4), which the code page file above kept as a
  // character.
  WriteAsciiMarkupFile(path, "d=\"M0 0\" 围");
  EXPECT_EQ(ReadWholeFile(path), "d=\"M0 0\" &#x56F4;\r\n");

  ReplaceFile(path, "\xEF\xBB\xBF<b>\xC3\xA9</b>");  // a UTF-8 file with its mark
  // The mark is dropped, the bytes are taken as UTF-8 and, unlike in the written files, no line
  // end appears.
  EXPECT_EQ(ReadMarkupFile(path), "<b>\xC3\xA9</b>");
}

TEST(DialogService, ScriptAnswersAndRecords) {
  ScriptedDialogs script;
  // One answer for two questions: Inform uses none, the first Ask takes it and the second finds
  // the queue empty.
  script.answers = {true};
  DialogService::Install(&script);
  DialogService::Current().Inform("文件格式错误！", "提示");
  EXPECT_TRUE(DialogService::Current().Ask("继续？", "提示"));
  EXPECT_FALSE(DialogService::Current().Ask("再来？", "提示"));  // queue empty: No
  // Uninstalled before the local script is destroyed, so that no pointer to it stays installed.
  DialogService::Install(nullptr);
  // The unanswered question is recorded too. ASSERT stops here on a wrong count, before the
  // indexing below could run past the end.
  ASSERT_EQ(script.shown.size(), 3u);
  EXPECT_EQ(script.shown[0].text, "文件格式错误！");
  EXPECT_FALSE(script.shown[0].question);
  EXPECT_TRUE(script.shown[2].question);
}

}  // namespace
}  // namespace qz::editor
