/*
 * Lays out one row's three labels and two buttons in the constructor and rewrites their contents
 * on each setItem call, so the widgets and whatever is connected to them outlive a change of the
 * item. The constructor gives the toggle a provisional key; setItem settles its key, icon and
 * tooltip from the item's state. No click is handled here: edit() and onOff() hand the buttons
 * out.
 */
#include "features/settings/taxes_screen_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* tileLabel(QWidget* parent, const char* key) {
  auto* l = new QLabel(parent);
  l->setWordWrap(true);
  l->setObjectName(QLatin1String(key));
  return l;
}

QToolButton* tileButton(QWidget* parent, const char* key) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QLatin1String(key));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

TaxTile::TaxTile(const char* editKey, bool boldTitle, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("tile"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 2, 0, 2);
  auto* texts = new QVBoxLayout();
  title_ = tileLabel(this, "tileTitle");
  if (boldTitle) title_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  subtitle_ = tileLabel(this, "tileSubtitle");
  subtitle_->setProperty("textStyle", QStringLiteral("bodySmall"));
  texts->addWidget(title_);
  texts->addWidget(subtitle_);
  // The texts take all the spare width, which pushes the percentage and the buttons to the right
  // end.
  layout->addLayout(texts, 1);
  percent_ = tileLabel(this, "tilePercent");
  percent_->setStyleSheet(QStringLiteral("font-weight: bold;"));
  layout->addWidget(percent_);
  edit_ = tileButton(this, editKey);
  edit_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  layout->addWidget(edit_);
  onOff_ = tileButton(this, "tgSwitchOff");
  layout->addWidget(onOff_);
}

void TaxTile::setItem(const AppLocalizations& texts, const std::string& editTooltip,
                      const Item& item) {
  title_->setText(q(item.title));
  subtitle_->setText(q(item.subtitle));
  // An empty figure would leave a lone "%", which is why the label is hidden for it just below;
  // "18" shows as "18%".
  percent_->setText(q(item.percent + "%"));
  percent_->setVisible(!item.percent.empty());
  // A switched-off item is drawn disabled; its buttons stay usable.
  for (QLabel* l : {title_, subtitle_, percent_}) l->setEnabled(item.on);
  edit_->setToolTip(q(editTooltip));
  // Key and tooltip name the action while the icon shows the present state: an item that is on has
  // the key tgSwitchOff and the Yes icon. A lookup by key therefore depends on the state last set.
  onOff_->setObjectName(item.on ? QStringLiteral("tgSwitchOff") : QStringLiteral("tgSwitchOn"));
  onOff_->setIcon(
      style()->standardIcon(item.on ? QStyle::SP_DialogYesButton : QStyle::SP_DialogNoButton));
  onOff_->setToolTip(q(item.on ? texts.tgSwitchOff() : texts.tgSwitchOn()));
  // Set on every call, so a right gained or lost while the row exists takes effect at the next
  // setItem.
  edit_->setVisible(item.mayChange);
  onOff_->setVisible(item.mayChange);
}

}  // namespace morvane
