/*
 * Tests the shape package controller against a real service process and a temporary store folder.
 * PackageRun builds a small package, starts the service with it, and collects what the
 * controller's callbacks report; Fetch asks for the list and Load for one package, each waiting
 * for its callback. A test calls Fetch first, since packages become known from the list, then
 * checks the shapes, the error texts and the stored list. The test of reserved names works without
 * a service, feeding the list text to the controller directly.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "editor/notes/svg_package_controller.h"
#include "editor/notes/tests/running_service.h"
#include "editor/web/http_controller.h"

namespace qz::notes::test {
namespace {

// A package ZIP with one shape: index/star.png and content/star.svg.
QString MakePackageZip(const QTemporaryDir& dir) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.save(dir.filePath("star.png"));
  QFile png(dir.filePath("star.png"));
  png.open(QIODevice::ReadOnly);
  // zip_source_buffer does not copy its data, and libzip reads it as late as zip_close, so the
  // bytes must live until then. The last argument 0 leaves their ownership here.
  static QByteArray png_bytes;
  png_bytes = png.readAll();
  static const char svg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0L9 9\"/></svg>";
  const QString path = dir.filePath("basic.zip");
  int error = 0;
  zip_t* zip = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_file_add(zip, "index/star.png", zip_source_buffer(zip, png_bytes.constData(), png_bytes.size(), 0), 0);
  zip_file_add(zip, "content/star.svg", zip_source_buffer(zip, svg, sizeof svg - 1, 0), 0);
  zip_close(zip);
  return path;
}

struct PackageRun {
  explicit PackageRun(const QStringList& faults = {}, const QByteArray& local_list = {}) {
    zip = MakePackageZip(source);
    // The option's fields are id, version, name and archive path: the tests expect Id "7" and
    // Version "3" for "basic".
    service = std::make_unique<RunningService>(QStringList{"--add-package", "7:3:basic:" + zip} + faults);
    // Written before the controller is made, which already knows the stored names before any
    // fetch.
    if (!local_list.isEmpty()) {
      QDir(store.path()).mkpath("svgpck");
      QFile file(store.filePath("svgpck/SvgLocalList"));
      file.open(QIODevice::WriteOnly);
      file.write(local_list);
    }
    controller = std::make_unique<TSvgPackageController>(store.path().toStdString());
    controller->OnGetListOk = [this](const QStringList& names) { listed = names; ++lists; };
    controller->OnLoadPckOk = [this](bool ok, TSvgPackage*) { loads << ok; };
    controller->OnError = [this](const QString& message) { errors << message; };
  }
  void Fetch() {
    controller->GetSvgPackageListFromNet();
    // Waits for the first list of this run; a second Fetch would find the count already above 0.
    ASSERT_TRUE(WaitFor([this] { return lists > 0; }));
  }
  void Load(const QString& name) {
    // Counted before the call, so a callback that comes during the call itself is seen as well.
    const auto before = loads.size();
    controller->LoadSvgPackageFromNet(name);
    ASSERT_TRUE(WaitFor([&] { return loads.size() > before; }));
  }
  QString LocalList() const {
    QFile file(store.filePath("svgpck/SvgLocalList"));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
  }

  // The folders are declared before the service and the controller, so they are destroyed after
  // them and no file is removed under a running process.
  QTemporaryDir source, store;
  QString zip;
  std::unique_ptr<RunningService> service;
  std::unique_ptr<TSvgPackageController> controller;
  QStringList listed, errors;
  QList<bool> loads;
  int lists = 0;
};

TEST(SvgPackages, DownloadsOnceUnpacksShapesAndRecordsTheVersion) {
  PackageRun run;
  run.Fetch();
  EXPECT_EQ(run.listed, QStringList{"basic"});
  TSvgPackage* package = run.controller->Package("basic");
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->Id, "7");
  EXPECT_EQ(package->Version, "3");
  EXPECT_TRUE(package->NeedUpdate);  // new: known version -1
  EXPECT_EQ(run.LocalList(), "7``basic\r\n");  // nothing stored yet
  run.Load("basic");
  EXPECT_EQ(run.loads, QList<bool>{true});
  ASSERT_EQ(package->Svgs.size(), 1u);
  EXPECT_FALSE(package->Svgs[0].Bitmap.isNull());
  EXPECT_TRUE(package->Svgs[0].FileName.endsWith("svgpck/basic/content/star.svg"));
  EXPECT_TRUE(QFile::exists(package->Svgs[0].FileName));
  // Once loaded, the record's middle field holds the version: "7``basic" has become "7`3`basic".
  EXPECT_EQ(run.LocalList(), "7`3`basic\r\n");
  // (The service writes a request's line once it has answered it.)
  ASSERT_TRUE(WaitFor([&] { return run.service->Log().count("/svgpck/") == 1; }));
  run.Load("basic");  // stored and current: no request
  EXPECT_EQ(run.service->Log().count("/svgpck/"), 1);
  run.controller->LoadSvgPackageFromNet("unknown");  // ignored
  // The two loads of "basic" reported back, the unknown name did not.
  EXPECT_EQ(run.loads.size(), 2);
}

TEST(SvgPackages, NeedUpdateComparesTheKnownVersion) {
  struct Case {
    QByteArray local;
    bool need;
  };
  // The service offers version 3: a stored 2 is older, a stored 3 is current, and "x" is no number
  // and so counts as unknown.
  for (const Case& c : {Case{"7`2`basic\r\n", true}, Case{"7`3`basic\r\n", false},
                        Case{"7`x`basic\r\n", true}}) {
    PackageRun run({}, c.local);
    EXPECT_EQ(run.controller->FileList(), QStringList{"basic"});
    run.Fetch();
    EXPECT_EQ(run.controller->Package("basic")->NeedUpdate, c.need) << c.local.toStdString();
  }
}

TEST(SvgPackages, HostileNamesAndArchivesTouchNothingOutside) {
  PackageRun run({"--fault", "hostile-names"});
  run.Fetch();
  EXPECT_EQ(run.listed, QStringList{"basic"});  // "../x" is dropped
  run.Load("basic");
  EXPECT_EQ(run.loads, QList<bool>{false});
  // From svgpck/basic, an entry named "../evil.txt" would land in svgpck and "../../evil.txt" in
  // the store's root, so both places are checked.
  EXPECT_FALSE(QFile::exists(run.store.filePath("evil.txt")));
  EXPECT_FALSE(QFile::exists(run.store.filePath("svgpck/evil.txt")));
  // A refused archive records no version, so the package still counts as needing an update.
  EXPECT_TRUE(run.controller->Package("basic")->NeedUpdate);
  EXPECT_EQ(run.LocalList(), "7``basic\r\n");
}

// A service may name a package like one of the store's own files: the list, or a name ending in
// ".zip", which unpacks into the folder where the package without it keeps its archive. Such a
// name is left out, from the service's list and the stored one alike, and every file of the store
// stays as it was.
TEST(SvgPackages, NamesOfTheStoresOwnFilesAreLeftOut) {
  // No RunningService is made in this test, so nothing else would create the application.
  EnsureApplication();
  QTemporaryDir source;
  const QString zip = MakePackageZip(source);
  for (const char* name : {"SvgLocalList", "svglocallist", "basic.zip", "Basic.ZIP"}) {
    SCOPED_TRACE(name);
    QTemporaryDir store;
    const QDir folder(store.filePath("svgpck"));
    ASSERT_TRUE(folder.mkpath("."));
    // One good entry comes before the bad one, which shows that just the bad line is dropped. For
    // "basic.zip" the text is "7`3`basic" and "9`1`basic.zip".
    const QByteArray list = QByteArray("7`3`basic\r\n9`1`") + name + "\r\n";
    {
      QFile file(folder.filePath("SvgLocalList"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(list);
    }
    // Both archives stored and current: loading either unpacks it here, with no request.
    ASSERT_TRUE(QFile::copy(zip, folder.filePath("basic.zip")));
    // With the name "basic.zip" this file is basic.zip.zip; unpacking it would need a folder at
    // the very path where the archive of "basic" lies.
    ASSERT_TRUE(QFile::copy(zip, folder.filePath(QString::fromLatin1(name) + ".zip")));
    TSvgPackageController controller(store.path().toStdString());
    EXPECT_EQ(controller.FileList(), QStringList{"basic"});
    // The same text now plays the service's list, so the filter is checked on both ways in.
    controller.ReadNetList(QString::fromLatin1(list));
    EXPECT_EQ(controller.FileList(), QStringList{"basic"});
    EXPECT_EQ(controller.Package(QString::fromLatin1(name)), nullptr);
    controller.LoadSvgPackageFromNet(QString::fromLatin1(name));
    controller.LoadSvgPackageFromNet("basic");
    ASSERT_NE(controller.Package("basic"), nullptr);
    EXPECT_EQ(controller.Package("basic")->Svgs.size(), 1u);
    // isFile rather than exists: a folder unpacked over the list or the archive would exist too.
    EXPECT_TRUE(QFileInfo(folder.filePath("SvgLocalList")).isFile());
    EXPECT_TRUE(QFileInfo(folder.filePath("basic.zip")).isFile());
    QFile saved(folder.filePath("SvgLocalList"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The list is saved without the entry that was left out.
    EXPECT_EQ(saved.readAll(), "7`3`basic\r\n");
  }
}

TEST(SvgPackages, BrokenDownloadsAreErrorsAndRecordNoVersion) {
  for (const char* fault : {"truncated-zip", "http500"}) {
    PackageRun run({"--fault", fault});
    // Here the list request itself fails, so there is no package to load: the list callback still
    // comes, with no names. With "truncated-zip" the list arrives and the load fails.
    if (QString(fault) == "http500") {
      run.controller->GetSvgPackageListFromNet();  // an error page is no list
      ASSERT_TRUE(WaitFor([&] { return run.lists > 0; }));
      EXPECT_TRUE(run.listed.isEmpty());
      continue;
    }
    run.Fetch();
    run.Load("basic");
    EXPECT_EQ(run.loads, QList<bool>{false}) << fault;
    EXPECT_EQ(run.errors, QStringList{"网络错误，请重新试下"}) << fault;
    EXPECT_TRUE(run.controller->Package("basic")->Svgs.empty());
    EXPECT_EQ(run.LocalList(), "7``basic\r\n");
  }
}

TEST(SvgPackages, ABrokenUpdateKeepsTheStoredArchiveAndItsShapes) {
  PackageRun run({"--fault", "truncated-zip"}, "7`2`basic\r\n");
  // The stored version 2 is behind the service's 3, so Load tries a download although a whole
  // archive lies here.
  ASSERT_TRUE(QFile::copy(run.zip, run.store.filePath("svgpck/basic.zip")));
  QFile stored(run.store.filePath("svgpck/basic.zip"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  const QByteArray older = stored.readAll();
  stored.close();
  run.Fetch();
  run.Load("basic");
  EXPECT_EQ(run.loads, QList<bool>{false});
  // Opened anew to read what is on disk after the failed update.
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), older);
  // The load reports failure, yet the shape is there, taken from the stored archive.
  EXPECT_EQ(run.controller->Package("basic")->Svgs.size(), 1u);
  // Version 2 stays recorded, so the package remains behind the service's version 3.
  EXPECT_EQ(run.LocalList(), "7`2`basic\r\n");
}

}  // namespace
}  // namespace qz::notes::test
