/*
 * Builds the page as one centred column whose widgets all belong to the page, so deleting the page
 * frees them. The page keeps no state: the texts are looked up once while it is built, and the
 * button's click is its only way out, through the callback the caller gave.
 */
#include "app/startup/already_open_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/brand/brand_mark.h"
#include "core/ui/l10n/system_language.h"
#include "l10n/app_localizations.h"

namespace morvane {

QWidget* makeAlreadyOpenPage(std::function<void(int status)> quit, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("already-open-page"));
  // No session is read here, so the system's language picks the texts.
  const auto texts = lookupAppLocalizations(systemLanguageCode());
  auto* column = new QVBoxLayout(page);
  column->setAlignment(Qt::AlignCenter);
  auto* mark = new BrandMark(56, false, page);
  mark->followPage();
  column->addWidget(mark, 0, Qt::AlignHCenter);
  auto* title = new QLabel(QString::fromStdString(texts.alreadyOpen()), page);
  title->setObjectName(QStringLiteral("already-open-title"));
  title->setAlignment(Qt::AlignCenter);
  title->setProperty("textStyle", "titleLarge");
  column->addWidget(title);
  auto* hint = new QLabel(QString::fromStdString(texts.alreadyOpenHint()), page);
  hint->setAlignment(Qt::AlignCenter);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* close = new QPushButton(QString::fromStdString(texts.close()), page);
  close->setObjectName(QStringLiteral("already-open-close"));
  // The lambda holds its own copy of quit, which therefore stays callable after this function
  // returns.
  QObject::connect(close, &QPushButton::clicked, page, [quit] { quit(0); });
  column->addWidget(close, 0, Qt::AlignHCenter);
  return page;
}

}  // namespace morvane
