/*
 * Keeps settings in one QSettings object that all calls share under one mutex. The getters go
 * through read(), which syncs with the file and hands back a QVariant, and then fit that value to
 * the type asked for. The setters go through write(), which changes the value and calls flush()
 * under the same lock; remove() does likewise. A getter gives nullopt both for an absent key and
 * for a value that does not fit the type.
 */
#include "app/platform/qt_preferences_store.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "core/platform/platform_error.h"

namespace morvane {
namespace {

QString qtKey(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

QtPreferencesStore::QtPreferencesStore() : settings_(std::make_unique<QSettings>()) {}

QtPreferencesStore::QtPreferencesStore(const std::filesystem::path& file)
    : settings_(std::make_unique<QSettings>(QFile::decodeName(file.string().c_str()),
                                            QSettings::IniFormat)) {}

// Defined here because the header only forward-declares QSettings, and unique_ptr needs the full
// type to delete it.
QtPreferencesStore::~QtPreferencesStore() = default;

// An existing key may hold an invalid QVariant, so a result that is present is not always a valid
// value; getStringList relies on that difference.
std::optional<QVariant> QtPreferencesStore::read(const std::string& key) const {
  const std::lock_guard lock(mutex_);
  settings_->sync();  // see what another store on the same file wrote
  if (!settings_->contains(qtKey(key))) return std::nullopt;
  return settings_->value(qtKey(key));
}

void QtPreferencesStore::write(const std::string& key, const QVariant& value) {
  const std::lock_guard lock(mutex_);
  settings_->setValue(qtKey(key), value);
  flush(key);
}

// The caller must hold mutex_; it is not recursive, so locking it again here would deadlock.
// sync() returns nothing, so a failed save shows only in status().
void QtPreferencesStore::flush(const std::string& key) {
  settings_->sync();
  if (settings_->status() != QSettings::NoError) {
    throw PreferencesError("cannot save the setting \"" + key + "\" to " +
                           settings_->fileName().toStdString());
  }
}

// The file returns values as text after a restart and typed values before one, so
// every reader accepts both forms.
std::optional<std::string> QtPreferencesStore::getString(const std::string& key) const {
  const auto value = read(key);
  if (!value || value->typeId() != QMetaType::QString) return std::nullopt;
  return value->toString().toStdString();
}

std::optional<bool> QtPreferencesStore::getBool(const std::string& key) const {
  const auto value = read(key);
  if (!value) return std::nullopt;
  if (value->typeId() == QMetaType::Bool) return value->toBool();
  // Only the exact lower-case words count: "1" or "True" gives nullopt, not a guess.
  const QString text = value->toString();
  if (text == QLatin1String("true")) return true;
  if (text == QLatin1String("false")) return false;
  return std::nullopt;
}

std::optional<std::int64_t> QtPreferencesStore::getInt(const std::string& key) const {
  const auto value = read(key);
  if (!value) return std::nullopt;
  bool ok = false;
  // Parsing the text form covers both cases: a typed 42 and the text "42" both give 42, while
  // "3.5", "true" or a number beyond 64 bits clears ok.
  const qlonglong number = value->toString().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<double> QtPreferencesStore::getDouble(const std::string& key) const {
  const auto value = read(key);
  if (!value) return std::nullopt;
  bool ok = false;
  const double number = value->toString().toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<std::vector<std::string>> QtPreferencesStore::getStringList(
    const std::string& key) const {
  const auto value = read(key);
  if (!value) return std::nullopt;
  // An empty list is kept as an invalid value, a one-element list as plain text.
  if (!value->isValid()) return std::vector<std::string>{};
  // A saved {"a"} can come back as the text "a", which toStringList() turns into a list of one; a
  // setting written by setString therefore reads as a list too.
  if (value->typeId() != QMetaType::QStringList && value->typeId() != QMetaType::QString) {
    return std::nullopt;
  }
  std::vector<std::string> list;
  for (const QString& item : value->toStringList()) list.push_back(item.toStdString());
  return list;
}

// A stored empty list counts as present, since read() tests for the key and not for a valid value.
bool QtPreferencesStore::contains(const std::string& key) const { return read(key).has_value(); }

void QtPreferencesStore::setString(const std::string& key, const std::string& value) {
  write(key, QString::fromStdString(value));
}

void QtPreferencesStore::setBool(const std::string& key, bool value) { write(key, value); }

void QtPreferencesStore::setInt(const std::string& key, std::int64_t value) {
  // Where int64_t is long, QVariant has no constructor for it and the call would be ambiguous
  // without the cast.
  write(key, static_cast<qlonglong>(value));
}

void QtPreferencesStore::setDouble(const std::string& key, double value) { write(key, value); }

void QtPreferencesStore::setStringList(const std::string& key,
                                       const std::vector<std::string>& value) {
  QStringList list;
  for (const auto& item : value) list.push_back(QString::fromStdString(item));
  write(key, list);
}

void QtPreferencesStore::remove(const std::string& key) {
  const std::lock_guard lock(mutex_);
  // QSettings treats "/" as a group separator, so removing "a" also removes "a/b".
  settings_->remove(qtKey(key));
  flush(key);
}

}  // namespace morvane
