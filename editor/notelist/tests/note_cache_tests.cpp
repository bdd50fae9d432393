// The note cache: version files, downloads that keep a good copy, uploads that raise the version,
// ids that cannot name a path, a folder for each service and teacher; and the title/detail limits.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "editor/notelist/document_folders.h"
#include "editor/notelist/note_cache.h"
#include "editor/notelist/note_texts.h"
#include "editor/notelist/teacher_folder.h"
#include "editor/notelist/tests/notelist_fixture.h"

namespace qz::notelist::test {
namespace {

TEST(NoteCache, ReadsTheVersionFileOrMinusOne) {
  QTemporaryDir dir;
  NoteCache cache(dir.path());
  EXPECT_EQ(cache.LocalVersion("7"), -1);  // no file
  // Blanks around the number are dropped, so " 12\r\n" gives 12, but a trailing letter spoils it.
  // The last text is a number too large for an int and reads as -1, as an empty file does.
  const std::pair<QByteArray, int> cases[] = {
      {"3", 3}, {" 12\r\n", 12}, {"0", 0}, {"", -1}, {"abc", -1}, {"3x", -1}, {"99999999999", -1}};
  for (const auto& [text, expected] : cases) {
    // One cache object reads each rewritten file, so a version remembered in memory would fail
    // here.
    WriteAll(cache.VersionPath("7"), text);
    EXPECT_EQ(cache.LocalVersion("7"), expected) << text.toStdString();
  }
}

// Each bad download claims version 4 over a good version 3. Document and version must both stay:
// if the version alone rose, the old document would pass for the newer one.
TEST(NoteCache, ADownloadThatIsNoArchiveKeepsTheCachedCopyAndVersion) {
  QTemporaryDir dir;
  NoteCache cache(dir.path());
  const QByteArray good = ZipBytes({{"main.json", "{\"title\":\"v3\"}"}});
  cache.StoreDownload("5", good, 3);
  EXPECT_EQ(ReadAll(cache.DocumentPath("5")), good);
  EXPECT_EQ(cache.LocalVersion("5"), 3);

  // Half of a zip still begins like one but lacks the directory at its end, so looking at the
  // leading bytes alone would not refuse it.
  const QByteArray newer = ZipBytes({{"main.json", "{\"title\":\"v4, a longer text\"}"}});
  for (const QByteArray& bad : {newer.left(newer.size() / 2), QByteArray("<html>error</html>"), QByteArray()}) {
    EXPECT_THROW(cache.StoreDownload("5", bad, 4), NoteCacheError);
    EXPECT_EQ(ReadAll(cache.DocumentPath("5")), good);
    EXPECT_EQ(cache.LocalVersion("5"), 3);
  }
  // The whole archive is accepted right after the refusals, so a failed attempt must leave nothing
  // behind that blocks the next.
  cache.StoreDownload("5", newer, 4);
  EXPECT_EQ(ReadAll(cache.DocumentPath("5")), newer);
  EXPECT_EQ(cache.LocalVersion("5"), 4);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

TEST(NoteCache, AnAcceptedUploadReplacesTheDocumentAndRaisesTheVersion) {
  struct Case {
    const char* before;  // null: no version file
    int after;
  };
  // LocalVersion gives -1 both without a version file and for an unreadable one, yet the upload
  // tells them apart: the first ends at version 1, the second at 2. A readable 3 simply becomes 4.
  for (const Case& c : {Case{nullptr, 1}, Case{"3", 4}, Case{"unreadable", 2}}) {
    QTemporaryDir dir;
    NoteCache cache(dir.path());
    if (c.before != nullptr) WriteAll(cache.VersionPath("88"), c.before);
    cache.AcceptUpload("88", "uploaded bytes");
    EXPECT_EQ(ReadAll(cache.DocumentPath("88")), "uploaded bytes");
    // The raw bytes are compared as well as the parsed number, so the file must hold bare digits
    // without a line break.
    EXPECT_EQ(ReadAll(cache.VersionPath("88")), QByteArray::number(c.after));
    EXPECT_EQ(cache.LocalVersion("88"), c.after);
  }
}

TEST(NoteCache, RefusesIdsThatAreNoPlainNumber) {
  QTemporaryDir dir;
  NoteCache cache(QDir(dir.path()).filePath("cache"));
  // Blanks are refused here, unlike in a version file. The last id has nineteen digits, one more
  // than the longest id accepted below.
  for (const char* id : {"../../x", "", "-1", "12a", "1/2", " 7", "1234567890123456789"}) {
    EXPECT_FALSE(IsNoteId(id)) << id;
    EXPECT_THROW((void)cache.DocumentPath(id), NoteCacheError) << id;
    EXPECT_THROW(cache.AcceptUpload(id, "x"), NoteCacheError) << id;
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
  EXPECT_TRUE(IsNoteId("0"));
  EXPECT_TRUE(IsNoteId("123456789012345678"));
}

// Each service and teacher keeps a cache and unsent documents in a folder of their own; the
// spellings of one address are one service.
TEST(TeacherFolder, EachServiceAndTeacherHasAFolderOfTheirOwn) {
  // The root need not exist, as only a path is computed.
  const QString root = "/r/unsent";
  const QString mine = TeacherFolder(root, "http://127.0.0.1:8090", "teacher1");
  EXPECT_TRUE(QRegularExpression("^/r/unsent/[0-9a-f]{16}$").match(mine).hasMatch()) << mine.toStdString();
  for (const char* same : {"HTTP://127.0.0.1:8090/", " http://127.0.0.1:8090 ", "http://127.0.0.1:8090//"}) {
    EXPECT_EQ(TeacherFolder(root, same, "teacher1").toStdString(), mine.toStdString()) << same;
  }
  // Port, user and path each make a different folder. The case of a user name counts too, while
  // that of the scheme does not.
  for (const auto& [service, user] : {std::pair{"http://127.0.0.1:8091", "teacher1"}, std::pair{"http://127.0.0.1:8090", "teacher2"},
                                      std::pair{"http://127.0.0.1:8090/other", "teacher1"}, std::pair{"http://127.0.0.1:8090", "Teacher1"}}) {
    EXPECT_NE(TeacherFolder(root, service, user).toStdString(), mine.toStdString()) << service << " " << user;
  }
}

TEST(NoteTexts, LimitsCountUtf16UnitsAndRefuseABlankTitle) {
  const QString emoji = QString::fromUtf8("😀");  // two UTF-16 units
  struct Case {
    QString title;
    QString detail;
    const char* refusal;
  };
  // Fifteen emoji are exactly 30 units and pass; one more letter makes 31. Three blanks are short
  // enough but empty once trimmed. The last case breaks both limits and gets the title's message.
  const Case cases[] = {
      {QString(30, 'a'), QString(50, 'b'), ""},
      {QString(30, QChar(0x4E2D)), QString(50, QChar(0x6587)), ""},
      {emoji.repeated(15), emoji.repeated(25), ""},
      {QString(31, 'a'), "", "标题长度不大于30个字符"},
      {emoji.repeated(15) + "a", "", "标题长度不大于30个字符"},
      {"   ", "", "标题不能为空"},
      {"", "", "标题不能为空"},
      {"t", QString(51, 'b'), "简介不得大于50个字符"},
      {QString(31, 'a'), QString(51, 'b'), "标题长度不大于30个字符"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefuseNoteTexts(c.title, c.detail), QString::fromUtf8(c.refusal)) << c.title.toStdString();
  }
}

TEST(DocumentFolders, ShowingANoteLeavesTheEditedDocumentsFilesAlone) {
  QTemporaryDir dir;
  const DocumentFolders folders(dir.path());
  const QString editor = folders.PrepareEditorFolder();
  WriteAll(editor + "main.json", "{}");
  WriteAll(editor + "board1.ctn", "record");
  const QString viewer = folders.PrepareViewerFolder();
  // Left in the viewer's folder so that the next preparation has something to clear.
  WriteAll(viewer + "stale.txt", "x");
  EXPECT_NE(editor, viewer);
  // This call also empties the folder, so it must come before the check that the stale file is
  // gone.
  EXPECT_EQ(folders.PrepareViewerFolder(), viewer);
  EXPECT_FALSE(QFile::exists(viewer + "stale.txt"));  // each view starts empty
  // Read after both viewer preparations, so clearing that reached the editor's folder would show
  // here.
  EXPECT_EQ(ReadAll(editor + "board1.ctn"), "record");
  EXPECT_EQ(ReadAll(editor + "main.json"), "{}");
}

}  // namespace
}  // namespace qz::notelist::test
