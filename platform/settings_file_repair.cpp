/*
 * Sorts the file's lines into kept, closed and dropped, and writes nothing when all are sound.
 * Otherwise the copy must succeed before the rewrite starts. A returned value means damage was
 * found; nullopt also covers a file that cannot be opened.
 */
#include "platform/settings_file_repair.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

namespace {

// A line the INI reader takes as it is: blank, a ';' comment, a header with its "]", or a value.
bool SoundLine(const QByteArray& line) {
  const QByteArray t = line.trimmed();
  if (t.isEmpty() || t.startsWith(';')) return true;
  if (t.startsWith('[')) return t.contains(']');
  return t.contains('=');
}

bool CutHeader(const QByteArray& line) {
  const QByteArray t = line.trimmed();
  return t.startsWith('[') && !t.contains(']');
}

}  // namespace

QString DamagedCopyName(const QString& path, const QDateTime& when) {
  const QFileInfo info(path);
  const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".damaged-") +
                             when.toString(QStringLiteral("yyyy-MM-dd_HHmmss")) + suffix);
}

std::optional<SettingsFileRepair> RepairSettingsFile(const QString& path, const QDateTime& now) {
  QFile file(path);
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray text = file.readAll();
  file.close();

  // A final newline yields an empty last piece, which counts as sound, so the join below restores
  // it.
  QByteArrayList lines = text.split('\n');
  bool damaged = false;
  QByteArrayList repaired;
  for (QByteArray line : lines) {
    // The '\r' is set aside so that an added "]" lands before it.
    const bool cr = line.endsWith('\r');
    if (cr) line.chop(1);
    if (SoundLine(line)) {
      repaired << line + (cr ? "\r" : "");
      continue;
    }
    damaged = true;
    if (CutHeader(line)) repaired << line.trimmed() + "]" + (cr ? "\r" : "");
  }
  if (!damaged) return std::nullopt;

  SettingsFileRepair repair;
  repair.file = path;
  // The copy first, under a name no earlier copy holds; without it the file stays as it is.
  const QString name = DamagedCopyName(path, now);
  QString copy = name;
  // A second repair within the same second finds the name taken and gets "-2" before the suffix.
  for (int n = 2; QFileInfo::exists(copy); ++n) {
    const QFileInfo info(name);
    copy = info.dir().filePath(info.completeBaseName() + QStringLiteral("-%1").arg(n) +
                               (info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix()));
  }
  if (!QFile::copy(path, copy)) return repair;
  repair.copy = copy;

  // QSaveFile replaces the target only at commit, so a failed write leaves the old file whole.
  QSaveFile out(path);
  if (out.open(QIODevice::WriteOnly)) {
    out.write(repaired.join('\n'));
    out.commit();
  }
  return repair;
}

}  // namespace platform
