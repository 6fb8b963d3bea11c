// The few texts the router itself shows. They live behind these functions so that they
// move to the text tables in one place.
#pragma once

#include <QString>

namespace morvane::router_texts {

QString notFoundTitle();
QString notFoundHint(const QString& path);
QString pageFailed();
QString goHome();

}  // namespace morvane::router_texts
