// Writing a file that leaves the system, durably: either replacing whatever is at the
// chosen path (the save dialog has asked the user), or as a new file in a folder that is
// never overwritten (an existing name gets " (2)", " (3)", … before its extension).
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include "core/errors/morvane_error.h"
#include "core/progress/work_progress.h"

namespace morvane {

class FileWriteError : public MorvaneError {
 public:
  explicit FileWriteError(const std::string& message)
      : MorvaneError("file_write_failed", message) {}
};

// Writes the bytes to path through a temporary file renamed into place, flushed to disk;
// a failure leaves any earlier file there untouched. Throws FileWriteError.
void writeFileReplacing(const QString& path, const QByteArray& bytes);

// Copies the file at source to path the same way, in pieces, so a large file never has to
// fit in memory. With progress, a cancel on it stops the copy between two pieces with
// WorkCancelled, leaving path as it was. Throws FileWriteError.
void copyFileReplacing(const QString& path, const QString& source,
                       const WorkProgress* progress = nullptr);

// Creates a file named name in folder, or name with " (n)" for the first n from 2 that
// is free, writes and flushes the bytes, and returns its path. Throws FileWriteError.
QString writeNewFileIn(const QString& folder, const QString& name, const QByteArray& bytes);

// The name with " (n)" before its extension: "a.pdf" -> "a (2).pdf", "notes" -> "notes (2)".
QString numberedName(const QString& name, int n);

}  // namespace morvane
