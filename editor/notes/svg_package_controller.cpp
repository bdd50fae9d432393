/*
 * Keeps a folder of shape packages in step with the list the service publishes. Each list line
 * goes through ReadLine, which compares the listed version with KnownVersion, that of the ZIP on
 * disk, and so sets NeedUpdate. Loading a package then unpacks the stored ZIP or downloads a new
 * one, and KnownVersion moves on once the new ZIP has unpacked. Replies come later, so their
 * handlers are wrapped to do nothing after the controller is gone.
 */
#include "editor/notes/svg_package_controller.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "editor/archive/safe_extractor.h"
#include "editor/notes/finally.h"
#include "editor/web/service_addresses.h"
#include "platform/ansi_codec.h"
#include "platform/file_io.h"
#include "platform/text.h"

namespace qz::notes {
namespace {

constexpr int kListTimeoutMs = 10000;
const char* const kLocalList = "SvgLocalList";

// Text that is no whole number gives the fallback. ReadLine passes -1 for the stored version and 0
// for the listed one, so a package with no stored version is due for download even when the list
// says 0.
int VersionNumber(const QString& text, int fallback) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : fallback;
}

QString FromAnsi(const std::string& bytes) {
  return QString::fromStdString(AnsiCodec::System().Decode(bytes));
}

}  // namespace

bool IsSafePackageName(const QString& name) {
  if (name.isEmpty() || name.size() > 100 || name.startsWith('.')) return false;
  // The store's own files: the list, and the archives beside the packages' folders ("foo.zip"
  // unpacks into the folder "foo.zip", where package foo keeps its archive). Case is ignored, for
  // a store on a file system that ignores it.
  if (name.compare(QLatin1String(kLocalList), Qt::CaseInsensitive) == 0 ||
      name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
    return false;
  }
  for (const QChar c : name) {
    if (c == '/' || c == '\\' || c == ':' || c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

// A missing ZIP returns before Svgs is touched, so shapes loaded earlier stay. A refused archive
// leaves Svgs empty, while the folder unpacked earlier remains on disk.
bool TSvgPackage::LoadFromFile(const std::filesystem::path& zip) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(zip, error)) return false;
  Svgs.clear();
  FileName = QString::fromStdString(zip.string());
  const std::filesystem::path folder = extract_path_ / zip.stem();
  // Unpack beside the old folder first, then swap, so a refused archive leaves nothing half-written.
  const std::filesystem::path fresh = extract_path_ / (".unpack-" + zip.stem().string());
  std::filesystem::remove_all(fresh, error);
  try {
    archive::ExtractZip(zip, fresh);
  } catch (const archive::ArchiveError&) {
    std::filesystem::remove_all(fresh, error);
    return false;
  }
  // The old folder has to go first, since a rename does not replace a folder that holds files.
  std::filesystem::remove_all(folder, error);
  std::filesystem::rename(fresh, folder, error);
  if (error) return false;
  const QDir index(QString::fromStdString((folder / "index").string()));
  const QDir content(QString::fromStdString((folder / "content").string()));
  if (!index.exists() || !content.exists()) return true;
  // Pairs by base name: index/star.png is the thumbnail of content/star.svg. The SVG is not looked
  // up here, and a picture that cannot be read leaves a null Bitmap.
  for (const QFileInfo& picture : index.entryInfoList(QDir::Files)) {
    TSvg svg;
    svg.Bitmap.load(picture.filePath());
    svg.FileName = content.filePath(picture.completeBaseName() + ".svg");
    Svgs.push_back(std::move(svg));
  }
  return true;
}

// The wrapper holds a weak reference to alive_, which expires with the controller; a later reply
// would otherwise run on a destroyed object.
template <typename Function>
auto TSvgPackageController::WhileAlive(Function function) {
  return [guard = std::weak_ptr<int>(alive_), function](auto&&... args) {
    if (!guard.expired()) function(std::forward<decltype(args)>(args)...);
  };
}

TSvgPackageController::TSvgPackageController(const std::filesystem::path& folder,
                                             web::HttpController& controller)
    : controller_(controller), extract_path_(folder / "svgpck") {
  std::filesystem::create_directories(extract_path_);
  LoadFileListFromLocal();
}

// Entries are not erased when a new list comes, so a returned pointer stays good and a package the
// list has dropped is still found.
TSvgPackage* TSvgPackageController::Package(const QString& name) {
  const auto it = packages_.find(name);
  return it == packages_.end() ? nullptr : it->second.get();
}

std::filesystem::path TSvgPackageController::ZipPath(const TSvgPackage& package) const {
  return extract_path_ / (package.Name + ".zip").toStdString();
}

void TSvgPackageController::ReadLine(const QString& line, bool from_net) {
  const QStringList fields = line.split('`');
  if (fields.size() < 3) return;
  const QString id = fields[0].trimmed();
  const QString version = fields[1].trimmed();
  const QString name = fields[2].trimmed();
  if (!IsSafePackageName(name)) return;  // a name from outside never reaches a path unchecked
  file_list_ << name;
  auto& package = packages_[name];
  if (!package) package = std::make_unique<TSvgPackage>(extract_path_);
  if (from_net) {
    package->NeedUpdate = VersionNumber(package->KnownVersion, -1) < VersionNumber(version, 0);
  } else {
    package->KnownVersion = version;
  }
  package->Id = id;
  package->Name = name;
  package->FileName = name;
  package->Version = version;
}

void TSvgPackageController::LoadFileListFromLocal() {
  std::string bytes;
  try {
    bytes = ReadWholeFile(extract_path_ / kLocalList);
  } catch (const std::exception&) {
    return;  // no list yet
  }
  for (const QString& line : FromAnsi(bytes).split('\n', Qt::SkipEmptyParts)) ReadLine(line, false);
}

void TSvgPackageController::SaveLocalList() const {
  // The list keeps the versions of the ZIPs stored here, so an update not yet fetched is seen
  // again on the next start.
  QString text;
  // at() finds each name because ReadLine adds the package along with it. A package never fetched
  // is written as 7``arrows; split keeps the empty field, so the line still reads back as three.
  for (const QString& name : file_list_) {
    const TSvgPackage& package = *packages_.at(name);
    text += package.Id + "`" + package.KnownVersion + "`" + name + "\r\n";
  }
  ReplaceFile(extract_path_ / kLocalList,
              AnsiCodec::System().Encode(text.toStdString(), [](char32_t) { return std::string("?"); }));
}

void TSvgPackageController::ReadNetList(const QString& reply) {
  // The overlay goes whether or not the list could be read and stored.
  Finally hide([this] {
    if (HideWatingProc) HideWatingProc();
  });
  list_answered_ = true;
  // packages_ is kept while the names are cleared, because ReadLine compares with the stored
  // versions in it.
  file_list_.clear();
  for (const QString& line : reply.split('\n', Qt::SkipEmptyParts)) ReadLine(line, true);
  SaveLocalList();
  hide.Now();
  if (OnGetListOk) OnGetListOk(file_list_);
}

// On failure the handler still gets a list, the one held so far; ListAnswered() tells the two
// cases apart.
void TSvgPackageController::GetSvgPackageListFromNet() {
  if (ShowWaitingProc) ShowWaitingProc("正在获取列表");
  controller_.Get(
      web::NoteServiceUrl() + "/plan/getSvgList.php",
      WhileAlive([this](const QString& reply) { ReadNetList(reply); }),
      WhileAlive([this](const QString&) {
        list_answered_ = false;
        if (HideWatingProc) HideWatingProc();
        if (OnGetListOk) OnGetListOk(file_list_);
      }),
      web::TextEncoding::kAnsi, kListTimeoutMs);
}

// An unknown name is ignored without a callback. A stored ZIP not marked as outdated is used with
// no request.
void TSvgPackageController::LoadSvgPackageFromNet(const QString& name) {
  TSvgPackage* package = Package(name);
  if (!package) return;
  std::error_code error;
  if (!package->NeedUpdate && std::filesystem::is_regular_file(ZipPath(*package), error)) {
    package->LoadFromFile(ZipPath(*package));
    if (OnLoadPckOk) OnLoadPckOk(true, package);
    return;
  }
  Download(*package, package->NeedUpdate);
}

// A listed package that was never stored also arrives with update true, as its version counts as
// -1. Hence the failure handler looks for an older ZIP before it reports a failed update.
void TSvgPackageController::Download(TSvgPackage& package, bool update) {
  if (ShowWaitingProc) ShowWaitingProc(update ? "正在更新资源包，请稍后..." : "正在下载资源包，请稍后...");
  const QString name = package.Name;
  controller_.GetFile(
      web::ShapeStorageUrl() + "/" + QString::fromLatin1(QUrl::toPercentEncoding(name)) + ".zip",
      WhileAlive([this, name](const QByteArray& bytes) {
        // The overlay goes whether or not the package could be stored.
        Finally hide([this] {
          if (HideWatingProc) HideWatingProc();
        });
        TSvgPackage& package = *packages_.at(name);
        const auto zip = ZipPath(package);
        // The stored archive stays until the new one unpacks: a broken download must not cost the
        // shapes the teacher already had.
        std::error_code error;
        const std::string older = std::filesystem::is_regular_file(zip, error) ? ReadWholeFile(zip) : std::string();
        ReplaceFile(zip, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        const bool unpacked = package.LoadFromFile(zip);
        // The failed try emptied Svgs, so the older archive is loaded again as well as put back.
        // OnLoadPckOk then reports false although the package holds shapes.
        if (!unpacked && !older.empty()) {
          ReplaceFile(zip, older);
          package.LoadFromFile(zip);
        }
        if (unpacked) {  // only a stored archive that unpacks counts as the new version
          package.NeedUpdate = false;
          package.KnownVersion = package.Version;
          SaveLocalList();
        }
        hide.Now();
        if (!unpacked && OnError) OnError("网络错误，请重新试下");
        if (OnLoadPckOk) OnLoadPckOk(unpacked, &package);
      }),
      WhileAlive([this, name, update](const QString&) {
        TSvgPackage& package = *packages_.at(name);
        if (HideWatingProc) HideWatingProc();
        std::error_code error;
        const bool older = update && std::filesystem::is_regular_file(ZipPath(package), error);
        if (older) {
          package.LoadFromFile(ZipPath(package));
        } else if (update && OnError) {
          OnError("网络错误，更新资源包失败");
        }
        if (OnLoadPckOk) OnLoadPckOk(false, &package);
        if (!update && OnError) OnError("网络错误，请重新试下");
      }));
}

}  // namespace qz::notes
