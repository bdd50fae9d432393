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

bool WriteText(const QString& path, const QString& text) { return WriteBytes(path, text.toUtf8()); }

// True when a data folder other than `data_home` holds the icon, so the desktop finds it there.
bool IconInstalledElsewhere(const QDir& data_home) {
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    if (QDir(folder) != data_home && QFileInfo::exists(QDir(folder).filePath(kHandoutIconPath))) return true;
  }
  return false;
}

// The program's icon, built into it.
QByteArray OwnIcon() {
  QFile icon(QStringLiteral(":/startup/lumoratool.svg"));
  return icon.open(QIODevice::ReadOnly) ? icon.readAll() : QByteArray();
}

}  // namespace

QString DesktopExecLine(const QString& program) {
  QString quoted;
  for (const QChar c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  // Inside a desktop entry's string value a backslash is itself escaped once more.
  quoted.replace('\\', QStringLiteral("\\\\"));
  // "%" is the field-code character: a literal one is doubled.
  quoted.replace('%', QStringLiteral("%%"));
  return '"' + quoted + "\" %f";
}

QString UserDataHome() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool RegisterFileAssociation(const QString& program, const QString& data_home) {
  const QDir home(data_home);
  const QString desktop = QStringLiteral(
                              "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=讲义工具\n"
                              "Comment=Go lesson handout editor\n"
                              "Exec=%1\n"
                              "Icon=%3\n"
                              "MimeType=%2;\n"
                              "Terminal=false\n"
                              "Categories=Education;\n")
                              .arg(DesktopExecLine(program), QString::fromLatin1(kHandoutMimeType),
                                   QString::fromLatin1(kHandoutIconName));
  const QString mime = QStringLiteral(
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"%1\">\n"
                           "    <comment>Lesson handout</comment>\n"
                           "    <comment xml:lang=\"zh_CN\">讲义文件</comment>\n"
                           "    <sub-class-of type=\"application/zip\"/>\n"
                           "    <generic-icon name=\"%2\"/>\n"
                           "    <glob pattern=\"*.pts\" weight=\"60\"/>\n"
                           "  </mime-type>\n"
                           "</mime-info>\n")
                           .arg(QString::fromLatin1(kHandoutMimeType), QString::fromLatin1(kHandoutIconName));
  if (!WriteText(home.filePath("applications/lumoratool.desktop"), desktop)) return false;
  if (!WriteText(home.filePath("mime/packages/lumoratool-pts.xml"), mime)) return false;
  if (!IconInstalledElsewhere(home) && !WriteBytes(home.filePath(kHandoutIconPath), OwnIcon())) return false;

  QProcess update;
  update.setProgram(QStringLiteral("update-mime-database"));
  update.setArguments({home.filePath("mime")});
  update.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  update.start();
  return update.waitForFinished(kUpdateTimeoutMs) && update.exitStatus() == QProcess::NormalExit &&
         update.exitCode() == 0;
}

}  // namespace qz::startup
