// Registers the embedded fonts with Qt's font database once and hands out fonts that carry
// the fallback families in order, so a line mixing English and Indian scripts is shaped with
// the right face for each run.
#include "features/sharing/fonts/document_fonts.h"

#include <QFontDatabase>
#include <QString>

#include <mutex>
#include <optional>

// The resource initialiser lives in this static library; without an explicit call the
// linker may drop it from a program that never names it.
static void initFontResources() { Q_INIT_RESOURCE(morvane_fonts); }

namespace morvane {

namespace {

struct LoadedFamilies {
  QStringList sans;
  QStringList mono;
};

QString loadFamily(const char* file) {
  const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/morvane/fonts/") +
                                                   QString::fromLatin1(file));
  const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (names.isEmpty()) throw FontLoadError(file);
  return names.front();
}

LoadedFamilies load() {
  initFontResources();
  const QString sans = loadFamily("NotoSans-Regular.ttf");
  loadFamily("NotoSans-Bold.ttf");
  const QString devanagari = loadFamily("NotoSansDevanagari-Regular.ttf");
  const QString gujarati = loadFamily("NotoSansGujarati-Regular.ttf");
  const QString bengali = loadFamily("NotoSansBengali-Regular.ttf");
  const QString mono = loadFamily("LiberationMono-Regular.ttf");
  loadFamily("LiberationMono-Bold.ttf");
  return LoadedFamilies{{sans, devanagari, gujarati, bengali},
                        {mono, devanagari, gujarati, bengali, sans}};
}

const LoadedFamilies& loaded() {
  // Loaded once; a failed load is retried on the next call and fails the same way.
  static std::mutex mutex;
  static std::optional<LoadedFamilies> families;
  std::lock_guard lock(mutex);
  if (!families) families = load();
  return *families;
}

}  // namespace

const QStringList& DocumentFonts::families(FontFace face) {
  const LoadedFamilies& all = loaded();
  return face == FontFace::mono ? all.mono : all.sans;
}

QFont DocumentFonts::font(FontFace face, double sizePt, bool bold) {
  QFont font;
  font.setFamilies(families(face));
  font.setPointSizeF(sizePt);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setKerning(true);
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

}  // namespace morvane
