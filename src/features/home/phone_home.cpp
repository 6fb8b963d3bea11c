// The sale bills are a live list: a bill saved here or arriving by sync shows at the top
// at once. The list is read only by users who may see bills.
#include "features/home/phone_home.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/rights_providers.h"
#include "app/live/document_providers.h"
#include "app/live/flow_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/l10n/literal_ampersand.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/card.h"
#include "core/ui/widgets/retire_later.h"
#include "core/ui/widgets/segmented_switch.h"
#include "features/home/home_alerts.h"
#include "features/home/home_shell.h"
#include "features/home/nav_icons.h"
#include "features/home/phone_home_model.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Hands fillBills to live_, which the listeners below ask for a refill. The column and the switch
// have to exist before showParties runs at the end, because it uses both.
PhoneHome::PhoneHome(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container), live_(*this, [this] { fillBills(); }) {
  setObjectName(QStringLiteral("phone-home"));
  const auto& texts = TextScope::of(parent ? parent : this);
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(12, 8, 12, 0);
  switch_ = new SegmentedSwitch(this);
  switch_->setObjectName(QStringLiteral("home-view"));
  switch_->addSegment(literalAmpersands(texts.billsLabel()), QStringLiteral("home-view-bills"));
  switch_->addSegment(literalAmpersands(texts.parties()), QStringLiteral("home-view-parties"));
  // The index follows the order of the addSegment calls: 0 is bills, 1 is parties. Reordering them
  // means changing this test and the one in showParties.
  connect(switch_, &SegmentedSwitch::changed, this, [this](int index) { showParties(index == 1); });
  column_->addWidget(switch_);
  showParties(false);
}

// Replaces the whole view below the switch. The three subscriptions serve the bills view alone, so
// they are dropped with it, and watchingBills_ is cleared so that the next bills view subscribes
// again; left true, that view would show bills but no longer follow them.
void PhoneHome::showParties(bool parties) {
  switch_->setCurrent(parties ? 1 : 0);
  retireLater(view_);
  billsWatch_ = Subscription();
  watchingBills_ = false;
  rightsWatch_ = Subscription();
  writeWatch_ = Subscription();
  if (parties) {
    QWidget* list = container_.read(partiesScreenProvider)(this);
    // The provider may give no page; an empty widget then takes its place, so view_ can always be
    // added to the column.
    view_ = list ? list : new QWidget(this);
  } else {
    view_ = billsView();
  }
  column_->addWidget(view_, 1);
}

// Builds the scrolling page and fills it before returning. The alerts sit in the outer column, not
// in bills_, so a refill of the bills leaves them as they are.
QWidget* PhoneHome::billsView() {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("phone-home-bills"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 8);
  column->addWidget(new HomeAlerts(container_, content));
  billsHolder_ = new QWidget(content);
  // The old links card belongs to the view being replaced. If the pointer stayed, showLinks could
  // find unchanged links, return early and leave the new view without its card.
  links_ = nullptr;
  bills_ = new QVBoxLayout(billsHolder_);
  bills_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(billsHolder_);
  column->addStretch();
  scroll->setWidget(content);
  // A change of rights or of write access can alter the links as well as the bills, so both lead
  // to a full refill through live_.
  auto again = [this] { live_.request(); };
  rightsWatch_ = container_.listen(rightsProvider, again);
  writeWatch_ = container_.listen(canWriteProvider, again);
  fillBills();
  return scroll;
}

// The quick links are made again only when they change, so a sale landing in the bills
// below leaves a focused link alone.
void PhoneHome::showLinks(const AppLocalizations& texts, const std::vector<std::string>& rights) {
  const auto links = QuickLinksModel::links(texts, container_.read(canWriteProvider), rights);
  // A flat record of all that the card shows, compared with the last one to detect a change. Each
  // link adds five strings, so three links make 1 + 3 * 5 = 16. The locale code leads because the
  // card's title follows the language too, though it belongs to no link.
  std::vector<std::string> shown{texts.localeCode()};
  for (const auto& link : links) {
    for (const std::string& part : {link.key, link.label, link.icon, link.path})
      shown.push_back(part);
    shown.push_back(std::to_string(static_cast<int>(link.action)));
  }
  if (links_ && shown == linksShown_) return;
  linksShown_ = std::move(shown);
  if (links_) {
    // Taken out of the layout at once, so the new card can go in at index 0 with no old one beside
    // it.
    bills_->removeWidget(links_);
    retireLater(links_);
  }
  ProviderContainer* c = &container_;
  auto* card = new Card(billsHolder_);
  card->setObjectName(QStringLiteral("quick-links"));
  auto* title = new QLabel(q(texts.quickLinks()), card);
  title->setProperty("textStyle", QStringLiteral("titleSmall"));
  card->column()->addWidget(title);
  auto* row = new QHBoxLayout;
  QPointer<PhoneHome> self = this;
  for (const auto& link : links) {
    auto* cell = new QToolButton(card);
    cell->setObjectName(q(link.key));
    cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cell->setIcon(navIcon(this, link.icon));
    cell->setIconSize(QSize(28, 28));
    cell->setText(q(link.label));
    cell->setAutoRaise(true);
    cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(cell, &QToolButton::clicked, this, [self, c, link] {
      auto router = c->read(routerProvider);
      // The button's connection ends with the page, but the page could still go while the handler
      // runs; self is therefore tested after the router has been read.
      if (!router || !self) return;
      if (link.action == QuickLinkAction::newMenu) showNewMenu(self, *c, *router);
      if (link.action == QuickLinkAction::open) router->push(link.path);
      if (link.action == QuickLinkAction::switchTo) router->go(link.path);
    });
    row->addWidget(cell, 1);
  }
  card->column()->addLayout(row);
  // The card must be the first item of bills_: fillBills keeps index 0 and clears what follows.
  bills_->insertWidget(0, card);
  links_ = card;
}

// Runs for the first fill and for each later change. It brings the links up to date, clears the
// rest and then ends in one of five ways: nothing more without the right to see bills, an error, a
// spinner, the empty text, or the cards.
void PhoneHome::fillBills() {
  const auto& texts = TextScope::of(this);
  const auto rights = container_.read(rightsProvider);
  ProviderContainer* c = &container_;
  showLinks(texts, rights);
  // Everything under the quick links follows the bills.
  while (bills_->count() > 1) {
    // takeAt hands over the layout item but not its widget, so the two are disposed of separately.
    // Index 1 stays the next one to take as the later items move up. Each item holds a widget,
    // since bills_ gets no nested layouts or stretches; adding one would make widget() null here.
    QLayoutItem* item = bills_->takeAt(1);
    retireLater(item->widget());
    delete item;
  }

  // Leaves before the documents are listened to or read; the quick links remain. If the rights
  // change later, rightsWatch_ brings the method back here.
  if (!QuickLinksModel::showsBills(rights)) return;
  // Subscribes once per bills view, although this method runs at every change.
  if (!watchingBills_) {
    watchingBills_ = true;
    billsWatch_ =
        container_.listen(documentsProvider(std::string("sale")), [this] { live_.request(); });
  }
  auto* heading = new QLabel(q(texts.recentBills()), billsHolder_);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  bills_->addWidget(heading);
  const auto value = container_.read(documentsProvider(std::string("sale")));
  // The order matters: an error is shown alone, then a missing list means loading, and only a list
  // that has arrived may be called empty.
  if (value.hasError()) {
    bills_->addWidget(new ErrorView(value.error(), {}, billsHolder_));
    return;
  }
  const auto* list = value.valueOrNull();
  if (!list) {
    bills_->addWidget(new Spinner(billsHolder_));
    return;
  }
  if (list->empty()) {
    auto* none = new QLabel(q(texts.noBillsYet()), billsHolder_);
    none->setObjectName(QStringLiteral("no-bills-yet"));
    none->setAlignment(Qt::AlignCenter);
    none->setWordWrap(true);
    bills_->addWidget(none);
    return;
  }
  // Shorter lists are shown whole, longer ones cut at kMaxCards. Nothing is sorted here: the cards
  // take the list's own order, so the provider decides which bills come first.
  const std::size_t shown = std::min(list->size(), BillCardModel::kMaxCards);
  for (std::size_t i = 0; i < shown; ++i) {
    const BillCardModel bill((*list)[i]);
    // Copied into the tap handler because bill lives only for this turn of the loop, while the tap
    // comes later. The same holds for sharePath below.
    const std::string path = bill.path();
    auto* card = new Card(billsHolder_);
    card->setOnTap([c, path] {
      if (auto router = c->read(routerProvider)) router->push(path);
    });
    card->setObjectName(q("bill-card-" + (*list)[i].invoice.id));
    card->setProperty("billCard", true);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(q(bill.name(texts)), card));
    auto* chip = new QLabel(q(bill.chip(texts)), card);
    chip->setObjectName(QStringLiteral("bill-chip"));
    chip->setStyleSheet(QStringLiteral("border-radius: 6px; padding: 2px 6px;"));
    // A cancelled bill's chip takes the error role, any other the gain tone, whatever is still
    // due; the due amount gets its own tone further down.
    if (bill.cancelled())
      chip->setProperty("textRole", QStringLiteral("error"));
    else
      setMoneyTone(*chip, MoneyTone::gain);
    left->addWidget(chip, 0, Qt::AlignLeft);
    top->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    auto* number = new QLabel(q((*list)[i].number), card);
    number->setAlignment(Qt::AlignRight);
    right->addWidget(number);
    auto* date = new QLabel(q(bill.date(texts.localeCode())), card);
    date->setObjectName(QStringLiteral("bill-date"));
    date->setAlignment(Qt::AlignRight);
    right->addWidget(date);
    top->addLayout(right);
    card->column()->addLayout(top);

    auto* bottom = new QHBoxLayout;
    // Returns the box to lay out and the amount label to style. Only the balance needs the second,
    // for its name and tone, so the total's label is set aside.
    auto figure = [card](const std::string& label, const std::string& amount) {
      auto* box = new QVBoxLayout;
      box->addWidget(new QLabel(q(label), card));
      auto* value = new QLabel(q(amount), card);
      box->addWidget(value);
      return std::make_pair(box, value);
    };
    auto [totalBox, totalValue] =
        figure(texts.total(), Money((*list)[i].invoice.totalPaise).format());
    (void)totalValue;
    bottom->addLayout(totalBox, 1);
    auto [dueBox, dueValue] = figure(texts.colBalanceDue(), Money(bill.duePaise()).format());
    dueValue->setObjectName(QStringLiteral("bill-due"));
    setMoneyTone(*dueValue, bill.dueTone());
    bottom->addLayout(dueBox, 1);
    // A bill that is not to be shared gets no button at all, and its share path is never asked
    // for.
    if (bill.shares()) {
      auto* share = new QToolButton(card);
      share->setObjectName(QStringLiteral("bill-share"));
      share->setIcon(navIcon(this, "swap"));
      share->setToolTip(q(texts.share()));
      share->setAutoRaise(true);
      const std::string sharePath = bill.sharePath();
      connect(share, &QToolButton::clicked, this, [c, sharePath] {
        if (auto router = c->read(routerProvider)) router->push(sharePath);
      });
      bottom->addWidget(share);
    }
    auto* chevron = new QLabel(card);
    // Only a picture: opening the bill is the tap handler of the whole card.
    chevron->setPixmap(navIcon(this, "chevron").pixmap(16, 16));
    bottom->addWidget(chevron);
    card->column()->addLayout(bottom);
    bills_->addWidget(card);
  }
}

}  // namespace morvane
