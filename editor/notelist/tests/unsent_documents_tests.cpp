// The store of documents the note service does not have yet: keys that cannot leave its folder,
// and a folder holding files it did not write.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <functional>

#include "editor/notelist/note_cache.h"
#include "editor/notelist/tests/notelist_fixture.h"
#include "editor/notelist/unsent_documents.h"

namespace qz::notelist::test {
namespace {

// Runs `body` in a child process in which the system refuses every hard link, as a file system
// without them (FAT, some network shares) does; the child's exit status (-1 when it did not exit,
// 101 when `body` threw).
int WithoutHardLinks(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_link
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 2, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      ::_exit(100);
    }
    int status = 101;  // what an exception out of `body` gives: the child never goes back to the tests
    try {
      status = body();
    } catch (...) {
    }
    ::_exit(status);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A note's id and a new note's key come from outside the store: a kept document lies in the
// store's folder under the note's id or a key of the store's own, whatever they name.
TEST(UnsentDocuments, KeepsEachDocumentInsideItsFolder) {
  struct Case {
    const char* note_id;
    const char* key;
    const char* kept_as;  // a pattern of the key; null when the store refuses the id
  };
  const Case cases[] = {
      {"12", "", "^12$"},
      {"12", "new-0000abcd", "^12$"},
      {"", "", "^new-[0-9a-f]{8}$"},
      {"", "new-0000abcd", "^new-0000abcd$"},
      {"", "../../outside", "^new-[0-9a-f]{8}$"},
      {"", "new-0000abcd/../../outside", "^new-[0-9a-f]{8}$"},
      {"", "12", "^new-[0-9a-f]{8}$"},
      {"../12", "", nullptr},
      {"12/../../outside", "", nullptr},
      {"-3", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.note_id) + " / " + c.key);
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath("unsent");
    UnsentDocuments store(folder);
    const QString source = QDir(dir.path()).filePath("edited.pts");
    WriteAll(source, "the edit");
    if (c.kept_as == nullptr) {
      EXPECT_THROW(store.Keep(c.note_id, "t", "d", source, c.key), NoteCacheError);
      EXPECT_TRUE(QDir(folder).isEmpty());
      continue;
    }
    const UnsentDocument kept = store.Keep(c.note_id, "t", "d", source, c.key);
    EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.kept_as)).match(kept.key).hasMatch()) << kept.key.toStdString();
    EXPECT_EQ(kept.NoteId(), QString::fromLatin1(c.note_id));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{kept.key + ".json", kept.key + ".pts"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"edited.pts", "unsent"}));
    ASSERT_EQ(store.All().size(), 1u);
    EXPECT_EQ(ReadAll(store.All()[0].file), "the edit");
    store.Remove(kept.key);
    EXPECT_TRUE(store.All().empty());
  }
}

// Keeping a document writes two files, the document and its texts. When the texts cannot be
// written (no room for them) or cannot take their place (a folder lies there), the key holds what
// it held before: a listed note's former edit with its former title, or nothing at all for a new
// note, and no file of the attempt is left behind; on a file system without hard links too.
TEST(UnsentDocuments, AKeepThatFailsHalfWayLeavesTheKeyAsItWas) {
  struct Case {
    const char* how;  // "room": the texts find no room; "folder": a folder where they belong
    const char* note_id;
    const char* key;
    bool hard_links = true;
  };
  for (const Case& c : {Case{"room", "12", ""}, Case{"room", "", "new-0000abcd"}, Case{"folder", "12", ""},
                        Case{"folder", "", "new-0000abcd"}, Case{"folder", "12", "", false}}) {
    const QString key = QString::fromLatin1(*c.note_id != 0 ? c.note_id : c.key);
    SCOPED_TRACE(std::string(c.how) + " / " + key.toStdString() + (c.hard_links ? "" : " / no hard links"));
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).filePath("unsent");
    UnsentDocuments store(folder);
    const QString older = QDir(dir.path()).filePath("older.pts");
    const QString newer = QDir(dir.path()).filePath("newer.pts");
    WriteAll(older, "older");
    WriteAll(newer, "newer");
    const bool listed = *c.note_id != 0;
    const bool room = QString::fromLatin1(c.how) == "room";
    if (listed && room) {
      store.Keep(c.note_id, "former title", "d", older);
    }
    if (!room) {
      ASSERT_TRUE(QDir(folder).mkpath(key + ".json"));
      if (listed) WriteAll(QDir(folder).filePath(key + ".pts"), "older");  // its texts never made it
    }
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);

    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full = limit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
    if (room) {
      limit.rlim_cur = 10;  // the document's 5 bytes fit, the texts do not
      ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    const auto keep = [&] {
      try {
        store.Keep(c.note_id, "a newer title", "d", newer, c.key);
        return 0;
      } catch (const NoteCacheError&) {
        return 1;
      }
    };
    EXPECT_EQ(c.hard_links ? keep() : WithoutHardLinks(keep), 1);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), before);
    if (listed) {
      EXPECT_EQ(ReadAll(QDir(folder).filePath(key + ".pts")), "older");
    }
    const std::optional<UnsentDocument> kept = store.ForNote(c.note_id);
    EXPECT_EQ(kept.has_value(), listed && room);
    EXPECT_EQ(kept ? kept->title : QString(), listed && room ? "former title" : "");
    EXPECT_EQ(store.All().size(), kept ? 1u : 0u);
  }
}

// On a file system without hard links a kept edit is replaced as anywhere else.
TEST(UnsentDocuments, ReplacesAKeptEditOnAFileSystemWithoutHardLinks) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).filePath("unsent");
  UnsentDocuments store(folder);
  WriteAll(QDir(dir.path()).filePath("older.pts"), "older");
  WriteAll(QDir(dir.path()).filePath("newer.pts"), "newer");
  store.Keep("12", "former title", "d", QDir(dir.path()).filePath("older.pts"));
  EXPECT_EQ(WithoutHardLinks([&] {
              store.Keep("12", "newer title", "d", QDir(dir.path()).filePath("newer.pts"));
              return 0;
            }),
            0);
  const std::optional<UnsentDocument> kept = store.ForNote("12");
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->title, "newer title");
  EXPECT_EQ(ReadAll(kept->file), "newer");
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"12.json", "12.pts"}));
}

// Files the store did not write are passed over: a pipe or a folder where a document or its texts
// belong (reading a pipe would wait for a writer for ever), texts that are no JSON object or far
// longer than texts are, and names that are no key. Removing a name that is no key removes nothing.
TEST(UnsentDocuments, FilesItDidNotWriteArePassedOverWithoutWaiting) {
  QTemporaryDir dir;
  const QString folder = QDir(dir.path()).filePath("unsent");
  UnsentDocuments store(folder);
  ASSERT_TRUE(QDir().mkpath(folder));
  const auto path = [&](const QString& name) { return QDir(folder).filePath(name); };
  const QByteArray texts = R"({"title":"t","detail":"d"})";
  const auto pipe = [&](const QString& name) { ASSERT_EQ(::mkfifo(path(name).toLocal8Bit().constData(), 0600), 0); };
  WriteAll(path("5.pts"), "kept");
  WriteAll(path("5.json"), texts);
  WriteAll(path("6.pts"), "kept");
  pipe("6.json");
  pipe("7.pts");
  WriteAll(path("7.json"), texts);
  ASSERT_TRUE(QDir(folder).mkdir("8.pts"));
  WriteAll(path("8.json"), texts);
  WriteAll(path("9.pts"), "kept");
  WriteAll(path("9.json"), "[1, 2]");
  WriteAll(path("10.pts"), "kept");
  WriteAll(path("10.json"), "{\"title\":\"" + QByteArray(1 << 20, 'x') + "\"}");
  WriteAll(path("11.json"), texts);  // no document
  WriteAll(path("new-zz.pts"), "kept");
  WriteAll(path("new-zz.json"), texts);
  WriteAll(QDir(dir.path()).filePath("outside.json"), texts);

  const std::vector<UnsentDocument> all = store.All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].key, "5");
  EXPECT_EQ(all[0].title, "t");
  EXPECT_EQ(all[0].detail, "d");
  for (const char* id : {"6", "7", "8", "9", "10", "11"}) EXPECT_FALSE(store.ForNote(id).has_value()) << id;
  ASSERT_TRUE(store.ForNote("5").has_value());

  store.Remove("../outside");
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("outside.json")));
}

}  // namespace
}  // namespace qz::notelist::test
