/*
 * Keeps the texts before and after the position as a property on the object, so a new key is built
 * from them without taking the old name apart.
 */
#include "features/bill_page/row_keys.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace morvane {
namespace {

constexpr const char* kParts = "rowKeyParts";

void name(QObject* object, const QStringList& parts, int index) {
  object->setObjectName(parts.front() + QString::number(index) + parts.back());
}

}  // namespace

void keyForRow(QObject* object, const QString& base, int index, const QString& tail) {
  const QStringList parts{base, tail};
  object->setProperty(kParts, parts);
  name(object, parts, index);
}

void renumberRow(QObject& root, int index) {
  // findChildren leaves out root itself, so its name stays.
  for (QObject* object : root.findChildren<QObject*>()) {
    const QVariant parts = object->property(kParts);
    if (parts.isValid()) name(object, parts.toStringList(), index);
  }
}

}  // namespace morvane
