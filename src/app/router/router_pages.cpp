// Builds the router's own pages. The not-found page offers a way home, which the
// redirect then sends wherever the session allows.
#include "app/router/router_pages.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "app/router/router.h"
#include "app/router/router_texts.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/empty_state.h"
#include "l10n/app_localizations.h"

namespace morvane {

// Makes a page without a parent, so whoever receives it has to place it in a widget tree or delete
// it. The spinner and the layout hang on the page and are deleted with it.
QWidget* makeSplashPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("splash-page"));
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignCenter);
  auto* spinner = new QProgressBar(page);
  spinner->setObjectName(QStringLiteral("splash-spinner"));
  spinner->setRange(0, 0);  // busy, no known end
  spinner->setTextVisible(false);
  spinner->setFixedWidth(160);
  // The alignment keeps the fixed 160-pixel bar in the middle of the row.
  layout->addWidget(spinner, 0, Qt::AlignCenter);
  return page;
}

// Besides the path to name, this page needs the router itself, because its button navigates
// through it. The router is held by reference and not owned.
QWidget* makeNotFoundPage(const QString& path, Router& router) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("not-found-page"));
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(router_texts::notFoundTitle(), page);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* hint = new QLabel(router_texts::notFoundHint(path), page);
  hint->setAlignment(Qt::AlignCenter);
  layout->addWidget(hint);
  auto* home = new QPushButton(router_texts::goHome(), page);
  home->setObjectName(QStringLiteral("not-found-home"));
  // Passing the router as the connection's context object makes Qt drop the connection when the
  // router is destroyed, so the captured reference is not used after that.
  QObject::connect(home, &QPushButton::clicked, &router, [&router] { router.go("/"); });
  layout->addWidget(home, 0, Qt::AlignCenter);
  return page;
}

// Shows a fixed heading with the caller's detail below it. The detail is displayed as given, so
// the caller decides how much of a failure the person gets to read.
QWidget* makePageFailedPage(const QString& detail) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("page-failed"));
  auto* layout = new QVBoxLayout(page);
  layout->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(router_texts::pageFailed(), page);
  title->setAlignment(Qt::AlignCenter);
  layout->addWidget(title);
  auto* text = new QLabel(detail, page);
  text->setAlignment(Qt::AlignCenter);
  // A detail can be far longer than the heading; wrapping lets it grow downwards instead of
  // forcing the page wide.
  text->setWordWrap(true);
  layout->addWidget(text);
  return page;
}

// The wording here comes through TextScope and not from router_texts, so a change to router_texts
// leaves this page as it is.
QWidget* makeNotAllowedPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("not-allowed-page"));
  auto* layout = new QVBoxLayout(page);
  const auto text = QString::fromStdString(TextScope::ofOrEnglish(page).notAllowed());
  layout->addWidget(
      new EmptyState(text, QIcon::fromTheme(QStringLiteral("system-lock-screen")), nullptr, page));
  return page;
}

}  // namespace morvane
