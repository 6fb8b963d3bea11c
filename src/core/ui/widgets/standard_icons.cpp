/*
 * Finds the cache among the style's own children or makes it there, so it goes when the style
 * goes. Icons are keyed by the pixmap's number alone: what the style gives for the first widget
 * serves the later ones.
 */
#include "core/ui/widgets/standard_icons.h"

#include <QObject>
#include <QWidget>

#include <unordered_map>

namespace morvane {
namespace {

class StandardIconCache : public QObject {
 public:
  explicit StandardIconCache(QStyle* style) : QObject(style) {}
  std::unordered_map<int, QIcon> icons;
};

StandardIconCache& cacheOf(QStyle& style) {
  for (QObject* child : style.children())
    if (auto* cache = dynamic_cast<StandardIconCache*>(child)) return *cache;
  return *new StandardIconCache(&style);
}

}  // namespace

QIcon standardIcon(const QWidget& widget, QStyle::StandardPixmap which) {
  QStyle* style = widget.style();
  // An entry is added only for a missing key, so even a null icon is asked for once.
  auto [found, added] = cacheOf(*style).icons.try_emplace(which);
  if (added) found->second = style->standardIcon(which, nullptr, &widget);
  return found->second;
}

QIcon backArrowIcon(const QWidget& widget) {
  return QIcon::fromTheme(QStringLiteral("go-previous"),
                          standardIcon(widget, QStyle::SP_ArrowBack));
}

}  // namespace morvane
