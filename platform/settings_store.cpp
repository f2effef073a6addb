#include "platform/settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>

namespace platform {

namespace {
// Every key holds this entry, so that a key without values still exists in the file.
const QString kKeyMarker = QStringLiteral(".key");

QStringList splitPath(const QString& path) {
  QStringList parts;
  for (const QString& part : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
    parts << part.trimmed();
  parts.removeAll(QString());
  return parts;
}

// '/' separates groups in QSettings; names may hold it, so it is escaped.
QString escapeName(const QString& name) {
  QString out = name;
  out.replace(QLatin1Char('%'), QStringLiteral("%25"));
  out.replace(QLatin1Char('/'), QStringLiteral("%2F"));
  return out;
}

QString unescapeName(const QString& name) {
  QString out = name;
  out.replace(QStringLiteral("%2F"), QStringLiteral("/"));
  out.replace(QStringLiteral("%25"), QStringLiteral("%"));
  return out;
}

QString defaultPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
  return dir + QStringLiteral("/Pelmorax/settings.ini");
}
}  // namespace

SettingsStore::SettingsStore() : SettingsStore(defaultPath()) {}

SettingsStore::SettingsStore(const QString& iniPath, const QDateTime& now)
    : repair_(RepairSettingsFile(iniPath, now)),
      settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

SettingsStore::~SettingsStore() { settings_->sync(); }

// The changes made since the last save, written now (the whole file is written anew and
// flushed to the disk: done once per key, not once per value).
void SettingsStore::save() {
  if (!unsaved_) return;
  unsaved_ = false;
  // A save reads the file again (another program may have written it).
  values_.reset();
  settings_->sync();
}

QString SettingsStore::fileName() const { return settings_->fileName(); }

// The stored name of the child group of parent that matches part regardless of case.
QString SettingsStore::childGroup(const QString& parent, const QString& part) const {
  settings_->beginGroup(parent);
  const QStringList children = settings_->childGroups();
  settings_->endGroup();
  for (const QString& child : children) {
    if (unescapeName(child).compare(part, Qt::CaseInsensitive) == 0) return child;
  }
  return QString();
}

std::optional<QString> SettingsStore::findGroup(const QString& path) const {
  QString group;
  for (const QString& part : splitPath(path)) {
    const QString found = childGroup(group, part);
    if (found.isEmpty()) return std::nullopt;
    group = group.isEmpty() ? found : group + QLatin1Char('/') + found;
  }
  if (group.isEmpty()) return std::nullopt;  // the root itself is not a key
  return group;
}

QString SettingsStore::createGroup(const QString& path) {
  QString group;
  for (const QString& part : splitPath(path)) {
    QString found = childGroup(group, part);
    if (found.isEmpty()) found = escapeName(part);
    group = group.isEmpty() ? found : group + QLatin1Char('/') + found;
    settings_->setValue(group + QLatin1Char('/') + kKeyMarker, 1);
  }
  unsaved_ = true;
  return group;
}

bool SettingsStore::openKey(const QString& path, bool create) {
  // The key left is saved before another one is opened.
  save();
  std::optional<QString> group = findGroup(path);
  if (!group) {
    if (!create || splitPath(path).isEmpty()) return false;
    group = createGroup(path);
  }
  current_ = path;
  currentGroup_ = *group;
  return true;
}

void SettingsStore::closeKey() {
  current_.clear();
  currentGroup_.clear();
  save();
}

bool SettingsStore::keyExists(const QString& path) const { return findGroup(path).has_value(); }

bool SettingsStore::deleteKey(const QString& path) {
  const std::optional<QString> group = findGroup(path);
  if (!group) return false;
  settings_->remove(*group);
  values_.reset();
  unsaved_ = true;
  save();
  if (currentGroup_ == *group || currentGroup_.startsWith(*group + QLatin1Char('/'))) closeKey();
  return true;
}

QStringList SettingsStore::subKeyNames() const {
  QStringList names;
  if (currentGroup_.isEmpty()) return names;
  settings_->beginGroup(currentGroup_);
  for (const QString& child : settings_->childGroups()) names << unescapeName(child);
  settings_->endGroup();
  return names;
}

const SettingsStore::ValueNames& SettingsStore::valuesOfOpenKey() const {
  if (!values_ || values_->group != currentGroup_) {
    ValueNames v{currentGroup_, {}, {}};
    settings_->beginGroup(currentGroup_);
    for (const QString& key : settings_->childKeys()) {
      if (key == kKeyMarker) continue;
      v.stored << key;
      v.names << unescapeName(key);
    }
    settings_->endGroup();
    values_ = std::move(v);
  }
  return *values_;
}

std::optional<QString> SettingsStore::findValue(const QString& name) const {
  if (currentGroup_.isEmpty()) return std::nullopt;
  const ValueNames& v = valuesOfOpenKey();
  for (qsizetype i = 0; i < v.names.size(); ++i) {
    if (v.names[i].compare(name, Qt::CaseInsensitive) == 0) return v.stored[i];
  }
  return std::nullopt;
}

bool SettingsStore::valueExists(const QString& name) const { return findValue(name).has_value(); }

bool SettingsStore::deleteValue(const QString& name) {
  const std::optional<QString> key = findValue(name);
  if (!key) return false;
  settings_->remove(currentGroup_ + QLatin1Char('/') + *key);
  values_.reset();
  unsaved_ = true;
  save();
  return true;
}

QStringList SettingsStore::valueNames() const {
  if (currentGroup_.isEmpty()) return {};
  return valuesOfOpenKey().names;
}

// Values are stored as "<type>:<text>" so that their type survives the INI file.
void SettingsStore::writeTagged(const QString& name, const QString& tag, const QString& text) {
  if (currentGroup_.isEmpty()) return;
  const std::optional<QString> found = findValue(name);
  const QString path = currentGroup_ + QLatin1Char('/') + found.value_or(escapeName(name));
  const QString stored = tag + QLatin1Char(':') + text;
  // A value written again unchanged leaves the file as it is.
  if (found && settings_->value(path).toString() == stored) return;
  settings_->setValue(path, stored);
  if (!found) values_.reset();  // a new name among the key's values
  unsaved_ = true;
}

std::optional<QString> SettingsStore::readTagged(const QString& name, const QString& tag) const {
  const std::optional<QString> key = findValue(name);
  if (!key) return std::nullopt;
  const QString stored = settings_->value(currentGroup_ + QLatin1Char('/') + *key).toString();
  const QString prefix = tag + QLatin1Char(':');
  if (!stored.startsWith(prefix)) return std::nullopt;
  return stored.mid(prefix.size());
}

void SettingsStore::writeInteger(const QString& name, std::int32_t value) {
  writeTagged(name, QStringLiteral("dword"), QString::number(value));
}
void SettingsStore::writeBool(const QString& name, bool value) {
  // Stored as a 32-bit integer, as the registry does; any non-zero integer reads as true.
  writeInteger(name, value ? 1 : 0);
}
void SettingsStore::writeDouble(const QString& name, double value) {
  // The exact bits, so that the value reads back unchanged.
  QByteArray bytes(reinterpret_cast<const char*>(&value), sizeof value);
  writeTagged(name, QStringLiteral("double"), QString::fromLatin1(bytes.toHex()));
}
void SettingsStore::writeString(const QString& name, const QString& value) {
  writeTagged(name, QStringLiteral("sz"), value);
}
void SettingsStore::writeBinary(const QString& name, const QByteArray& value) {
  writeTagged(name, QStringLiteral("binary"), QString::fromLatin1(value.toHex()));
}

std::optional<std::int32_t> SettingsStore::readInteger(const QString& name) const {
  const auto text = readTagged(name, QStringLiteral("dword"));
  if (!text) return std::nullopt;
  bool ok = false;
  const int value = text->toInt(&ok);
  return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}
std::optional<bool> SettingsStore::readBool(const QString& name) const {
  const auto value = readInteger(name);
  if (!value) return std::nullopt;
  return *value != 0;
}
std::optional<double> SettingsStore::readDouble(const QString& name) const {
  const auto text = readTagged(name, QStringLiteral("double"));
  if (!text) return std::nullopt;
  const QByteArray bytes = QByteArray::fromHex(text->toLatin1());
  if (bytes.size() != sizeof(double)) return std::nullopt;
  double value;
  std::memcpy(&value, bytes.constData(), sizeof value);
  return value;
}
std::optional<QString> SettingsStore::readString(const QString& name) const {
  return readTagged(name, QStringLiteral("sz"));
}
std::optional<QByteArray> SettingsStore::readBinary(const QString& name) const {
  const auto text = readTagged(name, QStringLiteral("binary"));
  if (!text) return std::nullopt;
  return QByteArray::fromHex(text->toLatin1());
}

}  // namespace platform
