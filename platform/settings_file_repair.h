#pragma once
// A damaged settings file (a section header cut short, a line that is neither a header, a value,
// a comment nor blank, as a file cut in the middle of a write leaves it) is repaired before the
// store reads it, so that every value it can still place keeps its value. First a copy of the
// file as it was is kept beside it, named with the date, so that nothing it held is lost.
//
// The repair: a header without its "]" is closed where it stands (the values under it keep the
// section it names, as far as its name goes); any other unreadable line is left out.
#include <QDateTime>
#include <QString>
#include <optional>

namespace platform {

struct SettingsFileRepair {
  QString file;  // the damaged file
  QString copy;  // the copy of it as it was; empty when none could be written (then the file is
                 // left as it is)
};

// The name of the copy of a damaged file, beside it: "settings.ini" damaged on 14 December 2026
// at 15:30:12 gives "settings.damaged-2026-12-14_153012.ini".
QString DamagedCopyName(const QString& path, const QDateTime& when);

// Checks the file and repairs it when it is damaged. Nothing when it is sound or absent.
std::optional<SettingsFileRepair> RepairSettingsFile(const QString& path, const QDateTime& now);

}  // namespace platform
