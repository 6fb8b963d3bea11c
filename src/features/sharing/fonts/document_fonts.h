// The fonts every printed document is drawn with, loaded once per run from the resources
// embedded at build time: Noto Sans with its Devanagari, Gujarati and Bengali faces as
// fallbacks, and Liberation Mono (Courier metrics) with the same fallbacks. Called by the PDF
// layout layer; a face that cannot be loaded fails with FontLoadError.
#pragma once

#include <QFont>
#include <QStringList>

#include "core/errors/morvane_error.h"

namespace morvane {

enum class FontFace { sans, mono };

class FontLoadError : public MorvaneError {
 public:
  explicit FontLoadError(const std::string& file)
      : MorvaneError("font_load_failed", "The font " + file + " could not be loaded.") {}
};

class DocumentFonts {
 public:
  // The family list of a face, its own family first, then the Indian-script fallbacks.
  // Registers the embedded fonts on the first call; safe to call from any thread.
  static const QStringList& families(FontFace face);

  // A font of the face at a size in points, bold or regular, with the fallbacks.
  static QFont font(FontFace face, double sizePt, bool bold);
};

}  // namespace morvane
