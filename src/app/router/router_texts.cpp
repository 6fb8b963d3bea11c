// English texts of the router's own pages.
#include "app/router/router_texts.h"

namespace morvane::router_texts {

QString notFoundTitle() { return QStringLiteral("Page not found"); }
QString notFoundHint(const QString& path) {
  return QStringLiteral("There is no page at %1.").arg(path);
}
QString pageFailed() { return QStringLiteral("This page could not be shown."); }
QString goHome() { return QStringLiteral("Home"); }

}  // namespace morvane::router_texts
