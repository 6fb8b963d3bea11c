// Picture shrinking: the size steps, the PNG-then-JPEG rule and refused input.
#include "core/ui/picture/shrink_picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <zlib.h>

namespace morvane {
namespace {

// The buffer writes straight into out through its pointer, so out has to exist before the buffer
// does.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return out;
}

QImage plain(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(30, 60, 160));
  return image;
}

// The fixed seed gives the same pixels on every run, and random pixels hardly compress, which
// keeps a PNG of them large. The OR sets the top byte to 0xFF, as Format_RGB32 expects.
QImage noise(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.setPixel(x, y, random.generate() | 0xFF000000u);
  }
  return image;
}

// A well-formed PNG head that announces a picture of w x h pixels, with a few bytes
// of data: decoding it at its size would need gigabytes.
QByteArray hugePngHeader(quint32 w, quint32 h) {
  // Builds one chunk: length, type, data, checksum. The length counts the data alone, while the
  // checksum covers type and data. Both numbers go out highest byte first: the 13 bytes of IHDR
  // data give 00 00 00 0D.
  auto chunk = [](const char* type, const QByteArray& data) {
    QByteArray body = QByteArray(type, 4) + data;
    QByteArray out;
    const quint32 length = data.size();
    for (int i = 3; i >= 0; --i) out += char(length >> (8 * i));
    out += body;
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size());
    for (int i = 3; i >= 0; --i) out += char(crc >> (8 * i));
    return out;
  };
  QByteArray ihdr;
  for (quint32 v : {w, h}) {
    for (int i = 3; i >= 0; --i) ihdr += char(v >> (8 * i));
  }
  // The explicit length of 5 matters because the literal holds zero bytes, and a plain C string
  // would end at the first of them.
  ihdr += QByteArray("\x08\x06\x00\x00\x00", 5);
  // qCompress puts a four-byte length of its own before the zlib stream; PNG data has no such
  // prefix, so mid(4) drops it.
  QByteArray idat = qCompress(QByteArray(64, '\0')).mid(4);  // zlib stream of zeros
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", idat) +
         chunk("IEND", {});
}

struct Result {
  QImage image;
  QByteArray format;
  qsizetype bytes = 0;
};

Result decodeResult(const QString& base64) {
  const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
  Result r;
  r.bytes = bytes.size();
  r.format = bytes.startsWith("\x89PNG") ? "png" : bytes.startsWith("\xFF\xD8") ? "jpeg" : "";
  r.image.loadFromData(bytes);
  return r;
}

TEST(ShrinkPicture, ResizesTheLongerSideAndStopsAtTheFirstEncodingThatFits) {
  struct Case {
    QSize in;
    QSize out;
  };
  // The longer side comes down to 400 and the other follows in proportion: 1001 x 3 gives 3 * 400
  // / 1001, about 1.2, so a height of 1. A picture already within 400 keeps its size and is not
  // enlarged.
  const Case cases[] = {
      {{2000, 1000}, {400, 200}}, {{300, 600}, {200, 400}}, {{50, 50}, {50, 50}},
      {{400, 400}, {400, 400}},   {{1001, 3}, {400, 1}},
  };
  for (const auto& c : cases) {
    const auto base64 = shrinkPicture(encoded(plain(c.in.width(), c.in.height()), "PNG"));
    ASSERT_TRUE(base64) << c.in.width();
    const Result r = decodeResult(*base64);
    EXPECT_EQ(r.format, "png");
    EXPECT_EQ(r.image.size(), c.out) << c.in.width() << "x" << c.in.height();
  }
  const auto fromJpeg = shrinkPicture(encoded(plain(800, 600), "JPEG"));
  ASSERT_TRUE(fromJpeg);
  EXPECT_EQ(decodeResult(*fromJpeg).image.size(), QSize(400, 300));
}

TEST(ShrinkPicture, ATransparentLogoThatFitsStaysAPngWithItsTransparency) {
  QImage logo(600, 300, QImage::Format_ARGB32);
  logo.fill(Qt::transparent);
  for (int y = 100; y < 200; ++y) {
    for (int x = 100; x < 500; ++x) logo.setPixel(x, y, qRgba(200, 20, 20, 255));
  }
  const auto base64 = shrinkPicture(encoded(logo, "PNG"));
  ASSERT_TRUE(base64);
  const Result r = decodeResult(*base64);
  EXPECT_EQ(r.format, "png");
  EXPECT_EQ(r.image.size(), QSize(400, 200));
  EXPECT_TRUE(r.image.hasAlphaChannel());
  // Pixel (5, 5) comes from about (7, 7) in the 600 x 300 logo, far outside the red block that
  // starts at (100, 100), so it has to stay fully transparent.
  EXPECT_EQ(qAlpha(r.image.pixel(5, 5)), 0);
}

TEST(ShrinkPicture, APictureTooBusyForPngBecomesAJpegOnWhiteWithinTheLimit) {
  // The noise is made without an alpha channel; converted to ARGB32, it can hold the transparent
  // pixel set next.
  QImage busy = noise(1200, 900).convertToFormat(QImage::Format_ARGB32);
  busy.setPixel(0, 0, qRgba(0, 0, 0, 0));  // one transparent corner pixel
  const auto base64 = shrinkPicture(encoded(busy, "PNG"));
  ASSERT_TRUE(base64);
  const Result r = decodeResult(*base64);
  EXPECT_EQ(r.format, "jpeg");
  EXPECT_LE(r.bytes, kPictureMaxBytes);
  // Only an upper bound is checked, so a result from a smaller size step passes as well.
  EXPECT_LE(std::max(r.image.width(), r.image.height()), 400);
  EXPECT_FALSE(r.image.hasAlphaChannel());
}

TEST(ShrinkPicture, RefusesWhatIsNoPngOrJpeg) {
  QByteArray random(4096, '\0');
  QRandomGenerator generator(3);
  for (auto& b : random) b = static_cast<char>(generator.generate());
  EXPECT_FALSE(shrinkPicture(random));
  EXPECT_FALSE(shrinkPicture({}));
  EXPECT_FALSE(shrinkPicture(encoded(plain(40, 40), "BMP")));
  // The chunks carry correct checksums, so a damaged head cannot be the reason for the refusal. At
  // four bytes a pixel, 60000 x 60000 would take 14.4 GB.
  EXPECT_FALSE(shrinkPicture(hugePngHeader(60000, 60000)));
}

}  // namespace
}  // namespace morvane
