// New files are opened with QIODevice::NewOnly, so a name taken between the check and
// the write is never overwritten: the next number is tried instead. Every file written
// here holds the business's figures, so it is its owner's only, as the database is; on a
// file system without modes (a pen drive) there is nothing to narrow, and it is written
// all the same.
#include "features/sharing/share/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include "core/platform/owner_only_file.h"
#include "features/sharing/share/safe_file_name.h"

namespace morvane {

namespace {

constexpr int kMaxNumbered = 10000;

std::string describe(const QString& path, const QString& why) {
  return (path + ": " + why).toStdString();
}

}  // namespace

void writeFileReplacing(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw FileWriteError(describe(path, file.errorString()));
  restrictOpenFileToOwner(file.handle());
  if (file.write(bytes) != bytes.size()) {
    const QString why = file.errorString();
    file.cancelWriting();
    throw FileWriteError(describe(path, why));
  }
  if (!file.commit()) throw FileWriteError(describe(path, file.errorString()));
}

void copyFileReplacing(const QString& path, const QString& source, const WorkProgress* progress) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) throw FileWriteError(describe(source, in.errorString()));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw FileWriteError(describe(path, file.errorString()));
  restrictOpenFileToOwner(file.handle());
  constexpr qint64 kPiece = 1 << 20;
  while (!in.atEnd()) {
    if (progress && progress->cancelled()) {
      file.cancelWriting();
      throw WorkCancelled();
    }
    const QByteArray piece = in.read(kPiece);
    if (piece.isEmpty() && in.error() != QFileDevice::NoError) {
      file.cancelWriting();
      throw FileWriteError(describe(source, in.errorString()));
    }
    if (file.write(piece) != piece.size()) {
      const QString why = file.errorString();
      file.cancelWriting();
      throw FileWriteError(describe(path, why));
    }
  }
  if (!file.commit()) throw FileWriteError(describe(path, file.errorString()));
}

QString numberedName(const QString& name, int n) {
  const QString extension = fileNameExtension(name);
  return fittedFileName(name.left(name.size() - extension.size()),
                        QStringLiteral(" (%1)").arg(n) + extension);
}

QString writeNewFileIn(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QDir dir(folder);
  for (int n = 1; n <= kMaxNumbered; ++n) {
    const QString path = dir.filePath(n == 1 ? name : numberedName(name, n));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      if (QFileInfo::exists(path)) continue;
      throw FileWriteError(describe(path, file.errorString()));
    }
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
      const QString why = file.errorString();
      file.close();
      file.remove();
      throw FileWriteError(describe(path, why));
    }
    file.close();
    return path;
  }
  throw FileWriteError(describe(dir.filePath(name), "no free name"));
}

}  // namespace morvane
