/*
 * Shows the version notice in two widgets that work the same way. A change of the notice or of the
 * language calls refresh, which rebuilds view_ from the provider's value and the current texts and
 * then applies it to the widget. A click comes later and opens the address that the last refresh
 * left in view_.
 */
#include "features/home/version_notice_views.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "app/jobs/version_notice.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Two kinds of absence become one here: the provider having no value, and its value being an empty
// notice.
std::optional<VersionNotice> noticeOf(ProviderContainer& c) {
  const auto value = c.read(versionNoticeProvider);
  const auto* notice = value.valueOrNull();
  return notice ? *notice : std::nullopt;
}

// A function given through setOpenUrl takes the place of the desktop's launcher; an absent address
// opens nothing.
void launch(const OpenUrl& open, const std::optional<std::string>& url) {
  if (!url) return;
  if (open) {
    open(*url);
    return;
  }
  QDesktopServices::openUrl(QUrl(q(*url)));  // the outcome is not checked
}

QIcon updateIcon(const QWidget* w) {
  return QIcon::fromTheme(QStringLiteral("system-software-update"),
                          w->style()->standardIcon(QStyle::SP_BrowserReload));
}

}  // namespace

VersionBanner::VersionBanner(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  card_ = new QFrame(this);
  card_->setProperty("card", true);
  auto* row = new QHBoxLayout(card_);
  icon_ = new QLabel(card_);
  row->addWidget(icon_);
  text_ = new QLabel(card_);
  text_->setWordWrap(true);
  row->addWidget(text_, 1);
  download_ = new QPushButton(card_);
  download_->setObjectName(QStringLiteral("version-download"));
  download_->setProperty("variant", QStringLiteral("text"));
  // open_ and view_ are read at the time of the click, so a later setOpenUrl or refresh takes
  // effect without connecting again.
  connect(download_, &QPushButton::clicked, this, [this] { launch(open_, view_.downloadUrl); });
  row->addWidget(download_);
  outer->addWidget(card_);
  noticeWatch_ = container_.listen(versionNoticeProvider, [this] { refresh(); });
  relabelOnLanguageChange(this, [this](const AppLocalizations&) { refresh(); });
}

void VersionBanner::refresh() {
  const auto& texts = TextScope::of(this);
  view_ = versionNoticeView(texts, noticeOf(container_));
  const bool shown = view_.kind != VersionNoticeKind::nothing;
  card_->setVisible(shown);
  setVisible(shown);
  if (!shown) {
    // The object name tells which notice is on show, so it is cleared when there is none.
    card_->setObjectName(QString());
    return;
  }
  const bool tooOld = view_.kind == VersionNoticeKind::tooOld;
  card_->setObjectName(tooOld ? QStringLiteral("version-too-old") : QStringLiteral("version-new"));
  card_->setProperty("tone", tooOld ? QStringLiteral("error") : QStringLiteral("secondary"));
  // Qt does not apply style sheet rules again when a dynamic property changes; without this pair
  // the card could keep the look of its former tone.
  card_->style()->unpolish(card_);
  card_->style()->polish(card_);
  icon_->setPixmap(
      (tooOld ? updateIcon(this)
              : QIcon::fromTheme(QStringLiteral("software-update-available"), updateIcon(this)))
          .pixmap(24, 24));
  text_->setText(q(view_.text));
  download_->setText(q(texts.download()));
  // A notice without a usable address still shows its text, only without the button.
  download_->setVisible(view_.downloadUrl.has_value());
}

VersionAlertIcon::VersionAlertIcon(ProviderContainer& container, QWidget* parent)
    : QToolButton(parent), container_(container) {
  setObjectName(QStringLiteral("version-alert"));
  setAutoRaise(true);
  setProperty("tone", QStringLiteral("error"));
  setIcon(updateIcon(this));
  connect(this, &QToolButton::clicked, this, [this] { launch(open_, view_.downloadUrl); });
  noticeWatch_ = container_.listen(versionNoticeProvider, [this] { refresh(); });
  relabelOnLanguageChange(this, [this](const AppLocalizations&) { refresh(); });
}

void VersionAlertIcon::refresh() {
  view_ = versionNoticeView(TextScope::of(this), noticeOf(container_));
  setVisible(view_.alertIcon());
  setToolTip(q(view_.text));
  // The icon stays visible without an address, so its tooltip can still be read, but it cannot be
  // clicked.
  setEnabled(view_.downloadUrl.has_value());
}

}  // namespace morvane
