// File names that are safe to create in any folder, for every document that leaves the
// system: letters and marks of any script, digits, blanks, "-", "_" and "." are kept and
// every other character becomes "_", as does a leading "." (no hidden files, no "..").
// A name longer than a file name may be (255 bytes of UTF-8) is cut on a character
// boundary before its extension, which stays. Only the name on disk changes; the names
// shown inside documents stay as they are.
#pragma once

#include <QString>

namespace morvane {

inline constexpr qsizetype kMaxFileNameBytes = 255;

QString safeFileName(const QString& name);

// stem + tail, the stem cut on a character boundary so that the whole takes at most
// kMaxFileNameBytes of UTF-8; the tail (an extension, a number) is always kept.
QString fittedFileName(const QString& stem, const QString& tail);

// The name's last extension with its dot (".pdf"), or empty when it has none; a dot at
// the start, or a tail too long to be an extension, is no extension.
QString fileNameExtension(const QString& name);

}  // namespace morvane
