#include "measurements/files/office_detection.h"

#include <QProcess>

QString ApplicationParDefaut(const QString& typeMime) {
  QProcess p;
  p.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), typeMime});
  // A desktop without the tool, or one that does not answer, has no default application.
  if (!p.waitForStarted(5000)) return {};
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
