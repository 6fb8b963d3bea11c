// New files are opened with QIODevice::NewOnly, so a name taken between the check and
// the write is never overwritten: the next number is tried instead.
#include "features/sharing/share/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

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
  if (file.write(bytes) != bytes.size()) {
    const QString why = file.errorString();
    file.cancelWriting();
    throw FileWriteError(describe(path, why));
  }
  if (!file.commit()) throw FileWriteError(describe(path, file.errorString()));
}

void copyFileReplacing(const QString& path, const QString& source) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) throw FileWriteError(describe(source, in.errorString()));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw FileWriteError(describe(path, file.errorString()));
  constexpr qint64 kPiece = 1 << 20;
  while (!in.atEnd()) {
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
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const QString suffix = QStringLiteral(" (%1)").arg(n);
  if (dot <= 0) return name + suffix;
  return name.left(dot) + suffix + name.mid(dot);
}

QString writeNewFileIn(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QDir dir(folder);
  for (int n = 1; n <= kMaxNumbered; ++n) {
    const QString path = dir.filePath(n == 1 ? name : numberedName(name, n));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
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
