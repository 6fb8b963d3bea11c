// Turns a picture file the user chose (the shop's logo, the signature) into a small
// PNG or JPEG of at most 80 KiB, as Base64 text kept among the business's settings.
// Called by the business profile; only PNG and JPEG are read, with a bound on the
// memory a decoded picture may take, so a hostile file cannot exhaust memory.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace morvane {

inline constexpr qsizetype kPictureMaxBytes = 81920;

// The Base64 text of the first encoding that fits, trying the longer side at 400, 300,
// 200 and 100 pixels (never enlarging), each first as PNG and then as JPEG on white.
// Nothing when the bytes are no PNG or JPEG, or nothing fits even at 100 pixels.
std::optional<QString> shrinkPicture(const QByteArray& bytes);

}  // namespace morvane
