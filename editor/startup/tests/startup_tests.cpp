// Start-up: the argument split, the start modes, the start-up duties, one copy per user (against
// a running LumoraTool in note-list mode) and the per-user file association.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "boardview/picture_set.h"
#include "editor/core/dialog_service.h"
#include "editor/mainform/main_form.h"
#include "editor/mainform/page_list.h"
#include "editor/document/lumora.h"
#include "editor/document/page.h"
#include "editor/startup/lumora_start.h"
#include "editor/viewer/view_form.h"
#include "editor/notes/tests/running_service.h"
#include "editor/startup/application_setup.h"
#include "editor/startup/command_line.h"
#include "editor/startup/file_association.h"
#include "editor/startup/single_instance.h"
#include "editor/startup/split_head.h"
#include "editor/startup/start_mode.h"
#include "editor/startup/startup_duties.h"
#include "platform/qt/qt_translations.h"

namespace qz::startup {
namespace {

using notes::test::WaitFor;

TEST(SplitHead, TakesTheFirstFieldOfATrimmedText) {
  struct Case {
    const char* text;
    const char* head;
    const char* rest;
  };
  const Case cases[] = {
      {"user`pwd", "user", "pwd"},
      {" user `pwd`third ", "user ", "pwd`third"},  // the head keeps its trailing blank
      {"`pwd", "", "pwd"},
      {"user`", "user", ""},
      {"alone", "alone", ""},
      {"  alone  ", "alone", ""},
      {"", "", ""},
      {"   ", "", ""},
      {"a``b", "a", "`b"},
      {"老师`密码", "老师", "密码"},
  };
  for (const Case& c : cases) {
    QString text = QString::fromUtf8(c.text);
    QString head = "stale";
    SplitHead(text, '`', head);
    EXPECT_EQ(head, QString::fromUtf8(c.head)) << c.text;
    EXPECT_EQ(text, QString::fromUtf8(c.rest)) << c.text;
  }
}

// Records which start mode was opened.
class RecordingHost final : public StartModeHost {
 public:
  QString opened;
  bool accept_notes = true;
  void OpenEditorWithFile(const QString& file) override { opened = "file:" + file; }
  void OpenEmptyEditor() override { opened = "empty"; }
  bool StartNoteList(const NoteCredentials& credentials) override {
    opened = "notes:[" + credentials.user_id + "][" + credentials.password + "]";
    return accept_notes && !credentials.user_id.isEmpty() && !credentials.password.isEmpty();
  }
};

TEST(StartMode, TheFirstArgumentPicksTheMode) {
  QTemporaryDir dir;
  const QString spaced = dir.filePath("my lessons/a`b handout.pts");
  QDir().mkpath(QFileInfo(spaced).path());
  QFile(spaced).open(QIODevice::WriteOnly);
  const QString link = dir.filePath("link`to.pts");
  QFile::link(spaced, link);
  struct Case {
    QString argument;
    QString opened;
    bool started;
  };
  const Case cases[] = {
      {"", "empty", true},
      {spaced, "file:" + spaced, true},  // an existing file wins over its "`"
      {link, "file:" + link, true},      // links are followed
      {dir.filePath("missing.pts"), "empty", true},
      {dir.path(), "empty", true},  // a folder is no file
      {"teacher1`pa+ss", "notes:[teacher1][pa+ss]", true},
      {" teacher1 `pw`third", "notes:[teacher1 ][pw]", true},
      {"`pw", "notes:[][pw]", false},
      {"teacher1`", "notes:[teacher1][]", false},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    EXPECT_EQ(Start(c.argument, host), c.started) << c.argument.toStdString();
    EXPECT_EQ(host.opened, c.opened) << c.argument.toStdString();
  }
}

// Writes a handout of `pages` pages, the last with a drawing, through the document itself.
void WriteHandout(const QString& file, const QString& work_folder, int pages) {
  QGraphicsScene scene;
  auto* area = scene.addRect(0, 0, 1000, 750);
  editor::TLumora document(area);
  document.ClearBuffer(work_folder.toStdString());
  document.Width = 1000;
  document.Height = 750;
  for (int i = 0; i < pages; ++i) document.MakeAPage();
  document.ActivePage(pages - 1);
  (void)document.AddPath();
  document.SaveToFile(file.toStdString());
}

// A handout of two pages whose name holds "`", a ".pts" file that is no handout, and scripted
// dialogs.
class HandoutFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteHandout(handout_, dir_.filePath("make"), 2);
    QFile file(broken_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PK no archive");
    editor::DialogService::Install(&dialogs_);
  }
  void TearDown() override { editor::DialogService::Install(nullptr); }

  QTemporaryDir dir_;
  const QString handout_ = dir_.filePath("a`b lesson.pts");
  const QString broken_ = dir_.filePath("broken.pts");
  editor::ScriptedDialogs dialogs_;
};

// The editor modes open the editor window on the real document, in the editor's folder.
TEST_F(HandoutFilesTest, TheEditorModesOpenTheEditorWindowOnTheHandout) {
  struct Case {
    QString argument;
    QString file;  // the document the window edits; empty for a new one
    int pages;
    const char* message;
  };
  const Case cases[] = {
      {"", "", 1, nullptr},
      {handout_, handout_, 2, nullptr},
      {dir_.filePath("missing.pts"), "", 1, nullptr},
      {broken_, "", 1, editor::kNotAHandout},
  };
  for (const Case& c : cases) {
    dialogs_.shown.clear();
    int duties = 0;
    LumoraStartHost host({dir_.filePath("cache"), dir_.filePath("temp"), dir_.filePath("documents")}, [&] { ++duties; },
                         {}, dir_.filePath("shapes"));
    ASSERT_TRUE(Start(c.argument, host)) << c.argument.toStdString();
    EXPECT_EQ(duties, 1);
    ASSERT_NE(host.Windows(), nullptr);
    editor::TMainForm* window = host.Windows()->Editor();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "讲义工具");
    EXPECT_TRUE(window->btn_Open->isVisible());  // not a shared note
    EXPECT_EQ(window->LastSaveFileName(), c.file);
    EXPECT_EQ(window->Document().PageCount(), c.pages);
    EXPECT_EQ(window->Document().WorkingFolder(), dir_.filePath("documents/lrtmp/").toStdString());
    EXPECT_FALSE(host.Windows()->HasUnsavedChanges());
    EXPECT_EQ(dialogs_.shown.size(), c.message ? 1u : 0u) << c.argument.toStdString();
    if (c.message && !dialogs_.shown.empty()) {
      EXPECT_EQ(dialogs_.shown[0].text, QString::fromUtf8(c.message));
    }
    // In the editor modes the window's own question guards unsaved work when it closes.
    EXPECT_FALSE(window->CanUpload);
    EXPECT_TRUE(window->testAttribute(Qt::WA_QuitOnClose));
    window->hide();
  }
}

// The document windows know real changes and save them so that the file opens again; a save
// that cannot be written is reported and keeps the changes unsaved.
TEST_F(HandoutFilesTest, TheDocumentWindowsSaveTheEditorsChanges) {
  const QString handout = dir_.filePath("three.pts");
  WriteHandout(handout, dir_.filePath("make3"), 3);
  docwindows::DocumentWindows windows(true, dir_.filePath("documents"), dir_.filePath("shapes"));
  windows.OpenForEditing({.file = handout, .work_folder = dir_.filePath("work"), .caption = "讲义工具"});
  editor::TMainForm* window = windows.Editor();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Document().PageCount(), 3);
  window->Pages().SelectPage(2);
  EXPECT_FALSE(windows.HasUnsavedChanges());  // turning pages changes nothing

  (void)window->Document().AddPath();
  EXPECT_TRUE(windows.HasUnsavedChanges());
  EXPECT_FALSE(windows.SaveDocument(dir_.filePath("no such folder/x.pts")));
  EXPECT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_TRUE(windows.HasUnsavedChanges());
  const QString saved = dir_.filePath("saved.pts");
  ASSERT_TRUE(windows.SaveDocument(saved));
  EXPECT_FALSE(windows.HasUnsavedChanges());

  docwindows::DocumentWindows again(true, dir_.filePath("documents"), dir_.filePath("shapes"));
  again.OpenForEditing({.file = saved, .work_folder = dir_.filePath("again"), .caption = "讲义工具"});
  EXPECT_EQ(again.Editor()->Document().PageCount(), 3);
  EXPECT_EQ(again.Editor()->Document().GetPage(1)->Objects().size(), 0u);
  EXPECT_EQ(again.Editor()->Document().GetPage(2)->Objects().size(), 2u);
  EXPECT_EQ(again.Editor()->Document().WorkingFolder(), dir_.filePath("again/").toStdString());
  window->hide();
  again.Editor()->hide();
}

// The viewer reports a file that is no handout and shows nothing; a handout it shows in its
// own folder.
TEST_F(HandoutFilesTest, TheViewerShowsHandoutsOnlyInItsOwnFolder) {
  docwindows::DocumentWindows windows(false, dir_.filePath("documents"), dir_.filePath("shapes"));
  windows.ShowInViewer(broken_, dir_.filePath("show"));
  ASSERT_NE(windows.Viewer(), nullptr);
  EXPECT_FALSE(windows.Viewer()->isVisible());
  ASSERT_EQ(dialogs_.shown.size(), 1u);
  EXPECT_EQ(dialogs_.shown[0].text, QString::fromUtf8(editor::kNotAHandout));
  windows.ShowInViewer(handout_, dir_.filePath("show"));
  EXPECT_TRUE(windows.Viewer()->isVisible());
  EXPECT_EQ(windows.Viewer()->Maker().PageCount(), 2);
  EXPECT_EQ(windows.Viewer()->Maker().WorkingFolder(), dir_.filePath("show/").toStdString());
  EXPECT_EQ(windows.Editor(), nullptr);
  windows.Viewer()->close();
}

TEST(CommandLine, HidesEverythingAfterTheFirstSeparator) {
  const std::pair<const char*, const char*> cases[] = {
      {"teacher1`secret`x", "teacher1`"}, {"`secret", "`"}, {"/home/a/lesson.pts", "/home/a/lesson.pts"}, {"", ""}};
  for (const auto& [argument, shown] : cases) {
    std::vector<char> memory(argument, argument + std::strlen(argument) + 1);
    HideCredentials(memory.data());
    EXPECT_STREQ(memory.data(), shown);
    EXPECT_TRUE(std::all_of(memory.begin() + static_cast<std::ptrdiff_t>(std::strlen(shown)), memory.end(),
                            [](char c) { return c == 0; }));
  }
  HideCredentials(nullptr);
}

// The picture packages of the build, copied into a folder that stands for the program's.
class StartupDutiesTest : public ::testing::Test {
 protected:
  void Copy(const char* name) {
    ASSERT_TRUE(QFile::copy(QDir(QZ_RESOURCES_DIR).filePath(name), dir_.filePath(name)));
  }
  StartupDutyResult Run(const QString& argument) {
    return RunStartupDuties(dir_.path(), argument, {[this] { ++associations_; }, [this] { ++hooks_; }});
  }
  QTemporaryDir dir_;
  int associations_ = 0;
  int hooks_ = 0;
};

// The six board pictures and the six stone-set pictures the panel's lists offer.
int ListPictures(const SharedPicturePackage& boards, const SharedPicturePackage& stones) {
  int count = 0;
  for (int i = 1; i <= 6; ++i) {
    count += boards.Picture(std::to_string(i) + ".jpg").has_value() ? 1 : 0;
    count += stones.Picture("hei" + std::to_string(i) + ".png").has_value() ? 1 : 0;
  }
  return count;
}

TEST_F(StartupDutiesTest, BothPackagesFillTheListsAndTheArgumentDecidesTheAssociation) {
  Copy("boardPics.dat");
  Copy("qiziPics.dat");
  StartupDutyResult result = Run("");
  EXPECT_EQ(PicturePackageFolder(), std::filesystem::path(dir_.path().toStdString() + "/"));
  ASSERT_TRUE(result.board_package && result.stone_package);
  // The packages every board view draws from, read once.
  EXPECT_EQ(result.board_package, OpenSharedPicturePackage(PicturePackageFolder() / kBoardPackageName));
  EXPECT_EQ(result.stone_package, OpenSharedPicturePackage(PicturePackageFolder() / kStonePackageName));
  EXPECT_EQ(ListPictures(*result.board_package, *result.stone_package), 12);
  EXPECT_TRUE(result.lists_filled);
  EXPECT_TRUE(result.handout_to_open.isEmpty());
  EXPECT_EQ(associations_, 1);
  EXPECT_EQ(hooks_, 1);

  result = Run("/some where/lesson.pts");
  EXPECT_EQ(result.handout_to_open, "/some where/lesson.pts");
  EXPECT_EQ(associations_, 1);  // not written again
  EXPECT_EQ(hooks_, 2);
}

TEST_F(StartupDutiesTest, AMissingOrDamagedPackageStopsTheDuties) {
  Copy("boardPics.dat");
  StartupDutyResult result = Run("");
  EXPECT_TRUE(result.board_package);
  EXPECT_FALSE(result.stone_package);
  EXPECT_FALSE(result.lists_filled);
  QFile damaged(dir_.filePath("qiziPics.dat"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a package");
  damaged.close();
  result = Run("lesson.pts");
  EXPECT_FALSE(result.lists_filled);
  EXPECT_TRUE(result.handout_to_open.isEmpty());
  QFile::remove(dir_.filePath("boardPics.dat"));
  result = Run("");
  EXPECT_FALSE(result.board_package);
  EXPECT_EQ(associations_ + hooks_, 0);
}

TEST(FileAssociation, HandoutsAreKnownThroughTheMimeDatabase) {
  QTemporaryDir home;
  QTemporaryDir config;
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  const QString program = "/opt/qz tools/Lumora\"Tool$";
  ASSERT_TRUE(RegisterFileAssociation(program, UserDataHome(), UserConfigHome()));
  EXPECT_EQ(UserDataHome(), home.path());
  EXPECT_EQ(UserConfigHome(), config.path());

  const QMimeDatabase mime;
  for (const char* name : {"lesson.pts", "LESSON.PTS", "第一课.pts"}) {
    EXPECT_EQ(mime.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name(), kHandoutMimeType) << name;
  }
  EXPECT_NE(mime.mimeTypeForFile("lesson.ptsx", QMimeDatabase::MatchExtension).name(), kHandoutMimeType);
  EXPECT_TRUE(mime.mimeTypeForName(kHandoutMimeType).inherits("application/zip"));
  // Handout files and the program show the installed icon.
  EXPECT_EQ(mime.mimeTypeForName(kHandoutMimeType).genericIconName(), kHandoutIconName);

  QFile desktop(home.filePath("applications/lumoratool.desktop"));
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(desktop.readAll());
  EXPECT_TRUE(text.contains("MimeType=application/x-lumora-handout;\n"));
  EXPECT_TRUE(text.contains("\nExec=" + DesktopExecLine(program) + "\n"));
  EXPECT_TRUE(text.contains("\nTryExec=" + program + "\n")) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=%1\n").arg(kHandoutIconName))) << text.toStdString();
  // The icon the entry names lies beside it: the program's own, a picture a desktop can show.
  QFile icon(home.filePath(kHandoutIconPath));
  ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
  const QByteArray svg = icon.readAll();
  QFile source(QStringLiteral(QZ_DESKTOP_DIR "/lumoratool.svg"));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  EXPECT_EQ(svg, source.readAll());
  EXPECT_FALSE(QImage::fromData(svg, "SVG").isNull());
  qunsetenv("XDG_DATA_HOME");
  qunsetenv("XDG_CONFIG_HOME");
}

// An installed icon in a system data folder is the one the desktop shows: no user copy is made.
TEST(FileAssociation, AnInstalledIconIsNotCopied) {
  QTemporaryDir home;
  QTemporaryDir system;
  const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  qputenv("XDG_DATA_DIRS", (system.path() + ":/usr/local/share:/usr/share").toUtf8());
  QDir().mkpath(QFileInfo(QDir(system.path()).filePath(kHandoutIconPath)).path());
  QFile installed(QDir(system.path()).filePath(kHandoutIconPath));
  ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
  installed.write("<svg/>");
  installed.close();
  QTemporaryDir config;
  EXPECT_TRUE(RegisterFileAssociation("/usr/bin/LumoraTool", UserDataHome(), config.path()));
  EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(kHandoutIconPath)));
  if (dirs.isNull()) {
    qunsetenv("XDG_DATA_DIRS");
  } else {
    qputenv("XDG_DATA_DIRS", dirs);
  }
  qunsetenv("XDG_DATA_HOME");
}

TEST(FileAssociation, TheExecLineQuotesThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/LumoraTool", R"("/usr/bin/LumoraTool" %f)"},
      {"/opt/my tools/LumoraTool", R"("/opt/my tools/LumoraTool" %f)"},
      {"/opt/a\"b", R"("/opt/a\\"b" %f)"},
      {"/opt/$x`y", R"("/opt/\\$x\\`y" %f)"},
      {"/opt/a\\b", R"("/opt/a\\\\b" %f)"},
      {"/opt/100%", R"("/opt/100%%" %f)"},
      // A line break or tab stays inside the value: no path can add a key of its own to the entry.
      {"/opt/a\nExec=/bin/evil", R"("/opt/a\nExec=/bin/evil" %f)"},
      {"/opt/a\tb\r", R"("/opt/a\tb\r" %f)"},
  };
  for (const auto& [program, line] : cases) EXPECT_EQ(DesktopExecLine(program), line) << program;
  EXPECT_EQ(DesktopString("/opt/a\\b\n\"$%"), R"(/opt/a\\b\n"$%)");
}

TEST(FileAssociation, TheDefaultIsNamedOnlyWhereNoneIsSet) {
  const std::string entry = "application/x-lumora-handout=lumoratool.desktop;\n";
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"", "[Default Applications]\n" + entry},
      {"[Added Associations]\ntext/plain=a.desktop;",
       "[Added Associations]\ntext/plain=a.desktop;\n[Default Applications]\n" + entry},
      {"[Default Applications]\ntext/plain=gedit.desktop;\n[Added Associations]\nx/y=z.desktop;\n",
       "[Default Applications]\n" + entry + "text/plain=gedit.desktop;\n[Added Associations]\nx/y=z.desktop;\n"},
      {"[Default Applications]", "[Default Applications]\n" + entry},
      // Other bytes stay as they are, whatever they hold.
      {"# mine\r\n[Default Applications]\r\ntext/plain=\xff.desktop;\r\n",
       "# mine\r\n[Default Applications]\r\n" + entry + "text/plain=\xff.desktop;\r\n"},
      // A handout line elsewhere than among the defaults, or commented out, names no default.
      {"[Added Associations]\napplication/x-lumora-handout=other.desktop;\n",
       "[Added Associations]\napplication/x-lumora-handout=other.desktop;\n[Default Applications]\n" + entry},
      {"[Default Applications]\n#application/x-lumora-handout=other.desktop;\n",
       "[Default Applications]\n" + entry + "#application/x-lumora-handout=other.desktop;\n"},
      // The user's own default stays.
      {"[Default Applications]\napplication/x-lumora-handout=other.desktop;\n", std::nullopt},
      {"[Added Associations]\n[Default Applications]\n application/x-lumora-handout = other.desktop;", std::nullopt},
      {"[Default Applications]\napplication/x-lumora-handout=lumoratool.desktop;\n", std::nullopt},
  };
  for (const auto& [list, named] : cases) {
    const std::optional<QByteArray> got = NameDefaultApplication(QByteArray::fromStdString(list));
    ASSERT_EQ(got.has_value(), named.has_value()) << list;
    if (named) {
      EXPECT_EQ(got->toStdString(), *named) << list;
    }
  }
}

// A mimeapps.list that is a link to a list kept elsewhere (as dotfile managers keep it) gets the
// default where the list lies, and stays a link.
TEST(FileAssociation, AListBehindALinkIsChangedWhereItLies) {
  QTemporaryDir folder;
  const QDir dir(folder.path());
  ASSERT_TRUE(dir.mkpath("data") && dir.mkpath("config") && dir.mkpath("dotfiles"));
  QFile kept(dir.filePath("dotfiles/mimeapps.list"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.write("[Default Applications]\ntext/plain=gedit.desktop;\n");
  kept.close();
  const QString list = dir.filePath("config/mimeapps.list");
  ASSERT_TRUE(QFile::link("../dotfiles/mimeapps.list", list));
  EXPECT_TRUE(RegisterFileAssociation("/usr/bin/LumoraTool", dir.filePath("data"), dir.filePath("config")));
  EXPECT_TRUE(QFileInfo(list).isSymLink());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "[Default Applications]\napplication/x-lumora-handout=lumoratool.desktop;\n"
                            "text/plain=gedit.desktop;\n");
}

// What a desktop does with the association, asked of GLib's gio: the handout type names the entry
// as its default, and opening a handout starts the program the entry names, with the file.
TEST(FileAssociation, GioOpensHandoutsWithTheProgram) {
  if (QStandardPaths::findExecutable("gio").isEmpty()) {
    if (qEnvironmentVariable("CI") == QStringLiteral("true")) FAIL() << "gio is missing";
    GTEST_SKIP() << "gio is missing (./dev setup installs libglib2.0-bin)";
  }
  QTemporaryDir folder;
  const QDir dir(folder.path());
  ASSERT_TRUE(dir.mkpath("data") && dir.mkpath("config") && dir.mkpath("my tools"));
  // A stand-in for the program, at a path that needs quoting, which notes the arguments it got.
  const QString program = dir.filePath("my tools/Lumora$Tool");
  const QString started = dir.filePath("started.txt");
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + started + ".part' && mv '" + started + ".part' '" + started +
                "'\n").toUtf8());
  script.close();
  script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
  // The user's own defaults of other types are kept.
  QFile list(dir.filePath("config/mimeapps.list"));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("[Default Applications]\ntext/plain=gedit.desktop;\n");
  list.close();
  ASSERT_TRUE(RegisterFileAssociation(program, dir.filePath("data"), dir.filePath("config")));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_EQ(list.readAll(), "[Default Applications]\napplication/x-lumora-handout=lumoratool.desktop;\n"
                            "text/plain=gedit.desktop;\n");
  list.close();
  // A handout is a ZIP archive.
  const QString handout = dir.filePath("第一课 lesson.pts");
  QFile file(handout);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("PK\x03\x04", 4) + QByteArray(60, '\0'));
  file.close();

  const auto gio = [&](const QStringList& arguments) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder.path());
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    environment.insert("XDG_DATA_DIRS", "/usr/share");  // no installed copy of the entry
    environment.remove("XDG_CURRENT_DESKTOP");
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start("gio", arguments);
    EXPECT_TRUE(run.waitForFinished(60000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(run.exitCode(), 0) << arguments.join(' ').toStdString();
    return QString::fromUtf8(run.readAll());
  };
  const QString mime = gio({"mime", kHandoutMimeType});
  const QString first_line = mime.section('\n', 0, 0);
  EXPECT_TRUE(first_line.startsWith("Default application") && first_line.endsWith(kDesktopEntryName))
      << mime.toStdString();
  EXPECT_TRUE(gio({"info", "-a", "standard::content-type", handout}).contains(kHandoutMimeType));
  gio({"open", handout});
  QFile arguments(started);
  ASSERT_TRUE(WaitFor([&] { return arguments.exists(); }, 60000));
  ASSERT_TRUE(arguments.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(arguments.readAll()), handout + "\n");
}

TEST(ApplicationSetup, QtsOwnTextsComeOutChinese) {
  if (!QFile::exists(QtTranslationsFolder() + QStringLiteral("/qtbase_zh_CN.qm"))) {
    if (qEnvironmentVariable("CI") == QStringLiteral("true")) FAIL() << "Qt's translations are missing";
    GTEST_SKIP() << "qt6-translations-l10n is not installed (./dev setup installs it)";
  }
  SetUpApplication(*qApp);
  QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
}

// LumoraTool itself in note-list mode, logged in to the real service.
TEST(LumoraTool, ASecondCopyIsRefusedWhileTheFirstRunsAndThePasswordStaysHidden) {
  notes::test::RunningService service;
  QTemporaryDir home;
  QTemporaryDir runtime;
  const QString argument = "teacher1`" + QString::fromUtf8(notes::test::kTeacherPassword);

  QProcess first;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("HOME", home.path());
  environment.insert("XDG_RUNTIME_DIR", runtime.path());
  environment.insert("XDG_DATA_HOME", home.filePath("data"));
  environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("QZ_NOTES_FILES_URL", service.BaseUrl() + "/notes/");
  environment.insert("QT_LOGGING_RULES", "qz.web.debug=true");  // the request traces
  first.setProcessEnvironment(environment);
  first.setProgram(QZ_LUMORATOOL_EXE);
  first.setArguments({argument});
  first.setProcessChannelMode(QProcess::MergedChannels);
  first.start();
  ASSERT_TRUE(first.waitForStarted());
  // Logged in and listing: the note list asked for the first page.
  ASSERT_TRUE(WaitFor([&] { return service.Log().contains("getUserNotes.php"); }, 20000));
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_TRUE(QDir(home.filePath("Documents/localnotesinfo")).exists());

  QFile cmdline("/proc/" + QString::number(first.processId()) + "/cmdline");
  ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
  const QByteArray shown = cmdline.readAll();
  EXPECT_TRUE(shown.contains("teacher1`"));
  EXPECT_FALSE(shown.contains("pa+ss"));
  EXPECT_FALSE(service.Log().contains("pa+ss"));

  qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
  editor::ScriptedDialogs dialogs;
  editor::DialogService::Install(&dialogs);
  InstanceClaim second;
  EXPECT_FALSE(EnsureOnlyInstance(second));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(kSecondInstanceMessage));
  EXPECT_EQ(dialogs.shown[0].caption, QString::fromUtf8(kSecondInstanceCaption));
  EXPECT_EQ(first.state(), QProcess::Running);  // the first copy is not told

  // Its log names the requests once they complete; a loaded machine may take a while.
  QByteArray output;
  EXPECT_TRUE(WaitFor([&] {
    output += first.readAll();
    return output.contains("login.php");
  }, 30000)) << output.toStdString();
  first.terminate();
  ASSERT_TRUE(first.waitForFinished(5000));
  output += first.readAll();
  EXPECT_FALSE(output.contains("pa+ss") || output.contains("pa%2Bss")) << output.toStdString();
  // Once the first copy is gone the next one starts.
  InstanceClaim third;
  EXPECT_TRUE(EnsureOnlyInstance(third));
  EXPECT_NE(third.lock, nullptr);
  EXPECT_EQ(dialogs.shown.size(), 1u);
  editor::DialogService::Install(nullptr);
}

}  // namespace
}  // namespace qz::startup
