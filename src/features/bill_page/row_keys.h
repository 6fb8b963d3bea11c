// The keys of a bill row's widgets carry the row's position ("bp-qty-2", "bp-qty-2-suffix"),
// and a row's position moves when a row above it goes while its widgets stay. A widget
// named with keyForRow remembers the parts around the position, so that renumberRow can
// give every widget of a kept row the keys of its new position.
#pragma once

#include <QString>

class QObject;

namespace morvane {

// Names object base + index + tail ("bp-qty-" 2 "-suffix").
void keyForRow(QObject* object, const QString& base, int index, const QString& tail = {});
// Every object under root named with keyForRow takes the keys of index.
void renumberRow(QObject& root, int index);

}  // namespace morvane
