#include "qipu_library/board_shots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>

#include "boardview/board_view.h"
#include "boardview/drawing/board_renderer.h"
#include "record/game/alias_qipu.h"
#include "record/tree/board_common.h"

// The pictures are linked in from a static library: naming their initializer keeps them.
static void InitShotPictures() { Q_INIT_RESOURCE(qzqipu_pictures); }

namespace qz::qipu {

namespace {

constexpr const char* kResourceFolder = ":/qzqipu";
constexpr const char* kBackgroundFile = "board1.png";
constexpr int kGotoLineEnd = -5;
// zlib level 4 for PNG snapshots (Qt's quality 50): half the encode time of the default level 6
// for files about a tenth larger; PNG stays lossless, so the picture is the same.
constexpr int kPngQuality = 50;

// The process-wide snapshot objects, made on first use.
struct ShotObjects {
  std::optional<QImage> black;
  std::optional<QImage> white;
  std::unique_ptr<TAliasQipu> record;
  std::unique_ptr<vg_board::TvgWQBoard> view;
  std::unique_ptr<drawing::BoardRenderer> renderer;
};

ShotObjects& Shots() {
  static ShotObjects shots;
  return shots;
}

// The bytes of a resource of the library, its name matched without regard to case.
QByteArray Resource(const QString& name) {
  const QDir folder(kResourceFolder);
  for (const QString& entry : folder.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) {
      QFile file(folder.filePath(entry));
      if (file.open(QIODevice::ReadOnly)) return file.readAll();
    }
  throw std::runtime_error("no resource " + name.toStdString());
}

QImage ResourcePicture(const QString& name) {
  QImage picture;
  if (!picture.loadFromData(Resource(name), "PNG")) throw std::runtime_error("bad resource " + name.toStdString());
  return picture;
}

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// Writes bytes to a new file: a temporary file beside it is linked to the name, which fails
// when the name exists, so a file present (or written meanwhile) is never replaced.
void WriteNewFile(const std::filesystem::path& path, const QByteArray& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(QCoreApplication::applicationPid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw std::runtime_error("cannot write " + temporary.string());
    }
  }
  std::error_code linkError;
  std::filesystem::create_hard_link(temporary, path, linkError);
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  if (linkError && !IsFile(path)) throw std::filesystem::filesystem_error("cannot write", path, linkError);
}

std::optional<QString> JsonGetString(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(QLatin1String(name));
  if (!value.isString()) return std::nullopt;
  return value.toString();
}

std::optional<int> JsonGetInt(const QJsonObject& object, const char* name) {
  const QJsonValue value = object.value(QLatin1String(name));
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (number != std::floor(number) || number < std::numeric_limits<std::int32_t>::min() ||
      number > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<int>(number);
}

}  // namespace

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 3;
  static char name[] = "qzqipu";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {name, platformOption, platform, nullptr};
  // Kept for the life of the process: Qt allows one application object, and the host may call
  // again at any time.
  new QGuiApplication(argc, argv);
}

bool LoadAllResources() {
  static const bool registered = (InitShotPictures(), true);
  (void)registered;
  try {
    ShotObjects& shots = Shots();
    if (!shots.black) shots.black = ResourcePicture("BlackImg");
    if (!shots.white) shots.white = ResourcePicture("WhiteImg");
    if (!IsFile(kBackgroundFile)) WriteNewFile(kBackgroundFile, Resource("board"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool RenderBoardShot(std::string_view record, int boardSize, int width, const std::filesystem::path& path) {
  if (boardSize < 1 || boardSize > kMaxBoardSize || width < 1 || width > kMaxPictureWidth) return false;
  ShotObjects& shots = Shots();
  if (!shots.black || !shots.white || !IsFile(kBackgroundFile)) return false;
  if (!shots.view) {
    shots.view = std::make_unique<vg_board::TvgWQBoard>();
    shots.renderer = std::make_unique<drawing::BoardRenderer>(*shots.view);
  } else {
    shots.view->Clear();
  }
  vg_board::TvgWQBoard& view = *shots.view;
  view.SetShowCor(false);
  view.SetQiBuffer(&*shots.white, &*shots.black);
  view.SetControlSize(static_cast<float>(width), static_cast<float>(width));
  view.SetBoardSize(boardSize);
  if (!shots.record) {
    shots.record = std::make_unique<TAliasQipu>();
    view.pu = shots.record.get();
  } else {
    shots.record->ClearAll();
  }
  shots.record->BoardSize = boardSize;
  shots.record->LoadFromString(record);
  view.GotoStep(kGotoLineEnd);
  shots.renderer->Resize();
  shots.renderer->BuildBoardBitmap();
  const QImage picture = shots.renderer->Snapshot();
  if (picture.isNull()) return false;
  const QString file = QString::fromStdString(path.string());
  QImageWriter writer(file);
  if (QFileInfo(file).suffix().compare("png", Qt::CaseInsensitive) == 0) writer.setQuality(kPngQuality);
  return writer.write(picture);
}

std::optional<std::vector<ShotJob>> ReadJobList(std::string_view jobList) {
  QByteArray bytes(jobList.data(), static_cast<qsizetype>(jobList.size()));
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QJsonDocument document = QJsonDocument::fromJson(bytes);
  if (!document.isArray()) return std::nullopt;
  std::vector<ShotJob> jobs;
  for (const QJsonValue& element : document.array()) {
    const QJsonObject job = element.toObject();
    const auto qipu = JsonGetString(job, "qipu");
    const auto boardSize = JsonGetInt(job, "boardsize");
    const auto width = JsonGetInt(job, "width");
    const auto path = JsonGetString(job, "path");
    if (qipu && boardSize && width && path)
      jobs.push_back({qipu->toStdString(), *boardSize, *width, path->toStdString()});
  }
  return jobs;
}

int SaveBoardShotFromJsonStr(std::string_view jobList) {
  if (!LoadAllResources()) return 0;
  const auto jobs = ReadJobList(jobList);
  if (!jobs) return 0;
  for (const ShotJob& job : *jobs) {
    try {
      (void)RenderBoardShot(job.qipu, job.boardSize, job.width, job.path);
    } catch (const std::exception&) {
      // One failed job leaves the others to run.
    }
  }
  return 1;
}

}  // namespace qz::qipu
