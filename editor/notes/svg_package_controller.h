#pragma once
// The shape-package library: the package list (from the service and a local list file), the
// download of a package's ZIP when it is missing or out of date, and its unpacked shapes.
#include <QImage>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "editor/web/http_controller.h"

namespace qz::notes {

struct TSvg {
  QString FileName;  // full path of the shape's SVG file
  QImage Bitmap;     // the thumbnail
};

class TSvgPackage {
 public:
  explicit TSvgPackage(std::filesystem::path extract_path) : extract_path_(std::move(extract_path)) {}

  QString Id;
  QString Version;      // version named by the last list
  QString FileName;     // the package name; after unpacking, the path of its ZIP
  QString Name;         // the package name
  QString KnownVersion; // version of the ZIP stored here (empty when none)
  bool NeedUpdate = false;
  std::vector<TSvg> Svgs;

  // Unpacks the ZIP into the store folder under the package's name and reads its shapes; a
  // refused or damaged archive gives no shapes. Returns false in that case.
  bool LoadFromFile(const std::filesystem::path& zip);

 private:
  std::filesystem::path extract_path_;
};

class TSvgPackageController {
 public:
  // The store is `folder`/svgpck (created when missing); the local list is read at once.
  TSvgPackageController(const std::filesystem::path& folder,
                        web::HttpController& controller = web::GlobalHttpController());

  std::function<void(const QString&)> ShowWaitingProc;
  std::function<void()> HideWatingProc;
  std::function<void(const QString&)> OnError;
  std::function<void(const QStringList&)> OnGetListOk;
  std::function<void(bool ok, TSvgPackage* package)> OnLoadPckOk;

  void LoadFileListFromLocal();
  void GetSvgPackageListFromNet();
  void LoadSvgPackageFromNet(const QString& name);
  // Takes a fetched package list (the request's reply; public for the reply fuzzer).
  void ReadNetList(const QString& reply);

  [[nodiscard]] const QStringList& FileList() const { return file_list_; }
  // Whether the service answered the last list request (false before the first answer and after
  // a request that got none).
  [[nodiscard]] bool ListAnswered() const { return list_answered_; }
  [[nodiscard]] TSvgPackage* Package(const QString& name);
  [[nodiscard]] const std::filesystem::path& ExtractPath() const { return extract_path_; }

 private:
  void ReadLine(const QString& line, bool from_net);
  void SaveLocalList() const;
  void Download(TSvgPackage& package, bool update);
  std::filesystem::path ZipPath(const TSvgPackage& package) const;
  template <typename Function>
  auto WhileAlive(Function function);

  web::HttpController& controller_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::filesystem::path extract_path_;
  QStringList file_list_;
  bool list_answered_ = false;
  std::map<QString, std::unique_ptr<TSvgPackage>> packages_;
};

// True for package names that may name a file of their own in the store: no separators, no
// "..", no leading ".", no control characters, at most 100 characters, and never one of the
// store's own files (the list "SvgLocalList", a name ending in ".zip").
[[nodiscard]] bool IsSafePackageName(const QString& name);

}  // namespace qz::notes
