#pragma once
// The per-user settings store, in place of the registry.
//
// Keys form a tree addressed by paths with '\' between levels ("Software\Pelmorax\TORVA QL7");
// key and value names are matched without regard to case, and keep the case they were first
// written with. Values are typed: a read of the wrong type answers "absent", like a missing value.
// The tree lives in one INI file (by default in the XDG config folder). The values written in a
// key are saved when the key is closed or another key is opened (and at the store's end); a
// key deleted or a value deleted is saved at once. A value written again unchanged writes
// nothing.
// A damaged file is repaired before it is read, after a dated copy of it was kept beside it
// (see settings_file_repair.h); repair() tells the start-up what was done.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/settings_file_repair.h"

class QSettings;

namespace platform {

class SettingsStore {
 public:
  // The store in the user's XDG config folder ("Pelmorax/settings.ini").
  SettingsStore();
  // A store backed by the given INI file (tests use a temporary folder); a damaged file's copy
  // is named with the date now.
  explicit SettingsStore(const QString& iniPath, const QDateTime& now = QDateTime::currentDateTime());
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Opens a key for the reads and writes that follow. With create false a missing key is
  // not created and false is returned. Paths are absolute from the root.
  bool openKey(const QString& path, bool create);
  void closeKey();
  const QString& currentKey() const { return current_; }

  bool keyExists(const QString& path) const;
  // Deletes the key with its values and sub-keys; false when it did not exist.
  bool deleteKey(const QString& path);
  QStringList subKeyNames() const;

  bool valueExists(const QString& name) const;
  bool deleteValue(const QString& name);
  QStringList valueNames() const;

  void writeInteger(const QString& name, std::int32_t value);
  void writeBool(const QString& name, bool value);
  void writeDouble(const QString& name, double value);
  void writeString(const QString& name, const QString& value);
  void writeBinary(const QString& name, const QByteArray& value);

  std::optional<std::int32_t> readInteger(const QString& name) const;
  std::optional<bool> readBool(const QString& name) const;
  std::optional<double> readDouble(const QString& name) const;
  std::optional<QString> readString(const QString& name) const;
  std::optional<QByteArray> readBinary(const QString& name) const;

  QString fileName() const;
  // The repair of the file when it was damaged at opening.
  const std::optional<SettingsFileRepair>& repair() const { return repair_; }

 private:
  QString childGroup(const QString& parent, const QString& part) const;
  std::optional<QString> findGroup(const QString& path) const;
  QString createGroup(const QString& path);
  std::optional<QString> findValue(const QString& name) const;
  // The values of the open key: their names as stored in the file and as written. Read once
  // for the reads and writes that follow, again after a change of their names or a save.
  struct ValueNames {
    QString group;
    QStringList stored, names;
  };
  const ValueNames& valuesOfOpenKey() const;
  std::optional<QString> readTagged(const QString& name, const QString& tag) const;
  void writeTagged(const QString& name, const QString& tag, const QString& text);
  void save();

  std::optional<SettingsFileRepair> repair_;
  std::unique_ptr<QSettings> settings_;
  QString current_;       // the open key as the caller named it
  QString currentGroup_;  // its group in the INI file ("" = none open)
  bool unsaved_ = false;  // changes not yet written to the file
  mutable std::optional<ValueNames> values_;
};

}  // namespace platform
