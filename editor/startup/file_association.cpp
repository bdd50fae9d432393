#include "editor/startup/file_association.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/file_io.h"

namespace qz::startup {
namespace {

constexpr int kUpdateTimeoutMs = 30000;

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  try {
    ReplaceFile(std::filesystem::path(path.toStdString()),
                std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// True when a data folder other than `data_home` holds the icon, so the desktop finds it there.
bool IconInstalledElsewhere(const QDir& data_home) {
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (QDir(folder) != data_home && QFileInfo::exists(QDir(folder).filePath(kHandoutIconPath))) return true;
  }
  return false;
}

// A file built into the program from editor/desktop/: the icon, the entry's template, the MIME type.
QByteArray OwnFile(const char* name) {
  QFile file(QStringLiteral(":/startup/") + QString::fromLatin1(name));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names LumoraTool the default for handouts in the user's mimeapps.list unless a default is set.
bool NameDefaultIn(const QString& config_home) {
  QString path = QDir(config_home).filePath(QStringLiteral("mimeapps.list"));
  // A list kept elsewhere behind a link (as dotfile managers keep it) is changed where it lies.
  if (const QFileInfo link(path); link.isSymLink() && !link.canonicalFilePath().isEmpty()) {
    path = link.canonicalFilePath();
  }
  QByteArray list;
  if (QFileInfo::exists(path)) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    list = file.readAll();
  }
  const std::optional<QByteArray> named = NameDefaultApplication(list);
  return !named || WriteBytes(path, *named);
}

// Runs a database update `program` on `folder`; true when it ended well.
bool Update(const QString& program, const QString& folder) {
  QProcess update;
  update.setProgram(program);
  update.setArguments({folder});
  update.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  update.start();
  return update.waitForFinished(kUpdateTimeoutMs) && update.exitStatus() == QProcess::NormalExit &&
         update.exitCode() == 0;
}

}  // namespace

QString DesktopString(const QString& text) {
  QString escaped;
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '\\': escaped += QStringLiteral("\\\\"); break;
      case '\n': escaped += QStringLiteral("\\n"); break;
      case '\r': escaped += QStringLiteral("\\r"); break;
      case '\t': escaped += QStringLiteral("\\t"); break;
      default: escaped += c;
    }
  }
  return escaped;
}

QString DesktopExecLine(const QString& program) {
  QString quoted;
  for (const QChar c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  // The quoted argument is then a string value, escaped once more; "%" is the field-code
  // character, a literal one doubled.
  QString line = '"' + DesktopString(quoted) + '"';
  return line.replace('%', QStringLiteral("%%")) + QStringLiteral(" %f");
}

QString DesktopEntry(const QString& program) {
  // The template holds %1 for Exec= and %2 for TryExec=, filled in one pass.
  return QString::fromUtf8(OwnFile("lumoratool.desktop.in")).arg(DesktopExecLine(program), DesktopString(program));
}

std::optional<QByteArray> NameDefaultApplication(const QByteArray& list) {
  const QByteArray type(kHandoutMimeType);
  qsizetype insert_at = -1;  // just after the first [Default Applications] line
  bool in_defaults = false;
  for (qsizetype start = 0; start < list.size();) {
    const qsizetype end = list.indexOf('\n', start);
    const qsizetype next = end < 0 ? list.size() : end + 1;
    const QByteArray line = list.mid(start, (end < 0 ? list.size() : end) - start).trimmed();
    if (line.startsWith('[')) {
      in_defaults = line == "[Default Applications]";
      if (in_defaults && insert_at < 0) insert_at = next;
    } else if (in_defaults && line.indexOf('=') > 0 && line.left(line.indexOf('=')).trimmed() == type) {
      return std::nullopt;
    }
    start = next;
  }
  QByteArray named = list;
  if (!named.isEmpty() && !named.endsWith('\n')) named += '\n';
  const QByteArray entry = type + '=' + kDesktopEntryName + ";\n";
  if (insert_at < 0) {
    named += "[Default Applications]\n" + entry;
  } else {
    // A group line that ended the list without a line break has one now: the entry goes after it.
    named.insert(insert_at == list.size() ? named.size() : insert_at, entry);
  }
  return named;
}

QString UserDataHome() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString UserConfigHome() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

bool RegisterFileAssociation(const QString& program, const QString& data_home, const QString& config_home) {
  const QDir home(data_home);
  const QString applications = home.filePath(QStringLiteral("applications"));
  if (!WriteBytes(QDir(applications).filePath(kDesktopEntryName), DesktopEntry(program).toUtf8())) return false;
  if (!WriteBytes(home.filePath("mime/packages/lumoratool-pts.xml"), OwnFile("lumoratool-pts.xml"))) return false;
  if (!IconInstalledElsewhere(home) && !WriteBytes(home.filePath(kHandoutIconPath), OwnFile("lumoratool.svg"))) {
    return false;
  }
  if (!NameDefaultIn(config_home)) return false;
  return Update(QStringLiteral("update-mime-database"), home.filePath(QStringLiteral("mime"))) &&
         Update(QStringLiteral("update-desktop-database"), applications);
}

}  // namespace qz::startup
