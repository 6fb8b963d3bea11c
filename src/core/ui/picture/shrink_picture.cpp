// Each size step resizes the result of the step before, with Qt's smooth (area-
// averaging when shrinking) scaling. PNG is written at the strongest compression; a
// picture that still does not fit loses its transparency to a white JPEG background.
#include "core/ui/picture/shrink_picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace morvane {

namespace {

// A logo of 8000 x 8000 pixels at 4 bytes each stays below this; larger is refused.
constexpr int kAllocationLimitMiB = 256;

std::optional<QImage> decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  const QByteArray format = QImageReader::imageFormat(&buffer);
  if (format != "png" && format != "jpeg") return std::nullopt;
  buffer.seek(0);
  QImageReader reader(&buffer, format);
  reader.setAllocationLimit(kAllocationLimitMiB);
  reader.setAutoTransform(true);
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

QByteArray encode(const QImage& image, const char* format, int quality) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format, quality)) return {};
  return out;
}

QImage limitTo(const QImage& image, int side) {
  if (image.width() <= side && image.height() <= side) return image;
  if (image.width() >= image.height()) {
    const int h = std::max(1, qRound(double(image.height()) * side / image.width()));
    return image.scaled(side, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  const int w = std::max(1, qRound(double(image.width()) * side / image.height()));
  return image.scaled(w, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage onWhite(const QImage& image) {
  QImage flat(image.size(), QImage::Format_RGB32);
  flat.fill(Qt::white);
  QPainter painter(&flat);
  painter.drawImage(0, 0, image);
  return flat;
}

}  // namespace

std::optional<QString> shrinkPicture(const QByteArray& bytes) {
  auto decoded = decode(bytes);
  if (!decoded) return std::nullopt;
  QImage current = *decoded;
  for (const int side : {400, 300, 200, 100}) {
    current = limitTo(current, side);
    // Quality 0 asks the PNG writer for its strongest compression (zlib level 9).
    const QByteArray png = encode(current, "PNG", 0);
    if (!png.isEmpty() && png.size() <= kPictureMaxBytes) {
      return QString::fromLatin1(png.toBase64());
    }
    const QByteArray jpeg = encode(onWhite(current), "JPEG", 82);
    if (!jpeg.isEmpty() && jpeg.size() <= kPictureMaxBytes) {
      return QString::fromLatin1(jpeg.toBase64());
    }
  }
  return std::nullopt;
}

}  // namespace morvane
