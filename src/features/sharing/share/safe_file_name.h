// File names that are safe to create in any folder, for every document that leaves the
// system: letters and marks of any script, digits, blanks, "-", "_" and "." are kept and
// every other character becomes "_", as does a leading "." (no hidden files, no "..").
// Only the name on disk changes; the names shown inside documents stay as they are.
#pragma once

#include <QString>

namespace morvane {

QString safeFileName(const QString& name);

}  // namespace morvane
