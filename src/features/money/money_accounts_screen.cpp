// Redrawn whole from the model on every change of the places, the write permission or the
// rights; old rows are detached before they are deleted, so a card may redraw the page
// from its own click.
#include "features/money/money_accounts_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/text_scope.h"
#include "features/money/account_picker.h"
#include "features/money/money_account_dialogs.h"
#include "features/money/money_widgets.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QString placeKey(const MoneyAccountBalance& place) {
  return QStringLiteral("place-") + q(place.id ? *place.id : place.kind);
}

template <class Dialog>
void openDialog(Dialog* dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}
}  // namespace

MoneyAccountsScreen::MoneyAccountsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("money-accounts-screen"));
  const PageBody body = addPageBody(this, true);
  content_ = body.content;
  rows_ = body.rows;
  fabRow_ = body.fabRow;

  placesWatch_ = container_.listen(moneyAccountsProvider, [this] { redraw(); });
  writeWatch_ = container_.listen(canWriteProvider, [this] { follow(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { follow(); });
  follow();
}

void MoneyAccountsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void MoneyAccountsScreen::follow() {
  model_.setAccess(container_.read(canWriteProvider), container_.read(rightsProvider));
  redraw();
}

void MoneyAccountsScreen::redraw() {
  clearRows(rows_);
  clearRows(fabRow_->layout(), 1);
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  rows_->addWidget(styledLabel(content_, q(t.moneyAccounts()), "titleLarge"));

  const auto value = container_.read(moneyAccountsProvider);
  if (addLoadState(rows_, content_, value.hasError() ? value.error() : nullptr, value.hasValue()))
    return;
  model_.setPlaces(value.value());

  auto* total = new QFrame(content_);
  total->setObjectName(QStringLiteral("money-total"));
  total->setProperty("card", true);
  auto* totalLine = new QHBoxLayout(total);
  totalLine->addWidget(styledLabel(total, q(t.total())), 1);
  auto* totalValue = boldLabel(total, q(Money(model_.total()).format()), "headlineSmall");
  totalValue->setObjectName(QStringLiteral("money-total-value"));
  totalLine->addWidget(totalValue);
  rows_->addWidget(total);

  if (model_.canChange()) {
    auto* move = new QPushButton(q(t.moveMoney()), content_);
    move->setObjectName(QStringLiteral("moveMoney"));
    move->setProperty("variant", QStringLiteral("text"));
    move->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(move, &QPushButton::clicked, this, [this] { openMove(); });
    rows_->addWidget(move, 0, Qt::AlignLeft);
  }
  for (const auto& place : model_.places()) rows_->addWidget(placeCard(t, place));
  rows_->addStretch(1);

  if (model_.canChange())
    addFab(fabRow_, QStringLiteral("addAccount"), q(t.addAccount()), [this] { openAdd(); });
}

QWidget* MoneyAccountsScreen::placeCard(const AppLocalizations& t,
                                        const MoneyAccountBalance& place) {
  ProviderContainer* c = &container_;
  const std::string route = MoneyAccountsModel::passbookRoute(place);
  auto* card = new TapCard([c, route] { c->read(routerProvider)->push(route); }, content_);
  card->setObjectName(placeKey(place));
  auto* line = new QHBoxLayout(card);
  auto* icon = new QLabel(card);
  icon->setPixmap(
      style()
          ->standardIcon(place.kind == "cash" ? QStyle::SP_DialogYesButton : QStyle::SP_DriveHDIcon)
          .pixmap(24, 24));
  line->addWidget(icon);
  auto* texts = new QVBoxLayout();
  texts->addWidget(styledLabel(card, q(accountLabel(t, place)), "titleMedium"));
  if (place.upi && !place.upi->empty()) texts->addWidget(styledLabel(card, q("UPI " + *place.upi)));
  line->addLayout(texts, 1);
  auto* balance = boldLabel(card, q(Money(place.balancePaise).format()));
  balance->setObjectName(QStringLiteral("place-balance"));
  line->addWidget(balance);

  const auto entries = model_.menuOf(place);
  if (!entries.empty()) {
    auto* more = new QToolButton(card);
    more->setObjectName(QStringLiteral("place-menu"));
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setArrowType(Qt::DownArrow);
    auto* menu = new QMenu(more);
    for (const auto& key : entries) {
      const std::string text = key == "correctBalance"  ? t.correctBalance()
                               : key == "renameAccount" ? t.renameAccount()
                                                        : t.removeAccount();
      QAction* action = menu->addAction(q(text));
      action->setObjectName(q(key));
      connect(action, &QAction::triggered, this, [this, key, place] {
        if (key == "correctBalance")
          openCorrect(place);
        else if (key == "renameAccount")
          openRename(place);
        else
          remove(place);
      });
    }
    more->setMenu(menu);
    line->addWidget(more);
  }
  return card;
}

void MoneyAccountsScreen::openAdd() {
  if (!model_.canChange()) return;
  openDialog(new AddAccountDialog(this, [this](const NewMoneyAccount& account,
                                               std::function<void(bool)> done) {
    runMoneyWrite(
        this, container_, [account](BillingRepository& r) { MoneyAccountsModel::add(r, account); },
        std::move(done));
  }));
}

void MoneyAccountsScreen::openMove() {
  if (!model_.canChange() || model_.places().empty()) return;
  openDialog(new MoveMoneyDialog(
      this, model_.places(), [this](const MoneyMove& move, std::function<void(bool)> done) {
        runMoneyWrite(
            this, container_, [move](BillingRepository& r) { MoneyAccountsModel::move(r, move); },
            std::move(done));
      }));
}

void MoneyAccountsScreen::openCorrect(const MoneyAccountBalance& place) {
  if (!model_.canChange()) return;
  openDialog(new CorrectBalanceDialog(
      this, place, [this](const BalanceCorrection& correction, std::function<void(bool)> done) {
        runMoneyWrite(
            this, container_,
            [correction](BillingRepository& r) { MoneyAccountsModel::correct(r, correction); },
            std::move(done));
      }));
}

void MoneyAccountsScreen::openRename(const MoneyAccountBalance& place) {
  if (!model_.canChange() || !place.id) return;
  const std::string id = *place.id;
  openDialog(new RenameAccountDialog(
      this, place.name.value_or(""),
      [this, id](const std::string& name, std::function<void(bool)> done) {
        runMoneyWrite(
            this, container_,
            [id, name](BillingRepository& r) { MoneyAccountsModel::rename(r, id, name); },
            std::move(done));
      }));
}

void MoneyAccountsScreen::remove(const MoneyAccountBalance& place) {
  if (!model_.canChange() || !place.id) return;
  const std::string id = *place.id;
  runMoneyWrite(this, container_, [id](BillingRepository& r) { MoneyAccountsModel::remove(r, id); },
                {});
}

}  // namespace morvane
