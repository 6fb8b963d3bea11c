/*
 * Draws the top of the bill page: a wrapping strip of open-bill tabs, and a bar with the title,
 * the credit or cash switch and the GST notice. Clicks change the open bills or the current draft
 * through the page model, and the provider and language watches schedule a refresh that updates
 * the existing widgets in place. Tabs belong to positions in the open-bill list, not to particular
 * bills, so refresh() must run after the list changes. Closing goes through closeTab(), which may
 * ask first and finishes only when the dialog is accepted.
 */
#include "features/bill_page/bill_header.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/firm_providers.h"
#include "app/live/party_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/literal_ampersand.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/flow_layout.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/tab_titles.h"
#include "features/home/frame_facts.h"
#include "features/invoices/margin_view.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kWideSwitchGap = 24;
constexpr int kNarrowSwitchGap = 16;

void closeNow(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
              const std::function<void()>& leave) {
  page.bills().close(*bill);
  if (page.bills().bills().empty()) {
    // Closing the last bill leaves the page, but only while the widget is still visible: someone
    // who has already moved on is not sent elsewhere.
    if (context->isVisible() && leave) leave();
    return;
  }
  // Another bill is now the shown one, so its number is asked for, as after opening or selecting a
  // tab.
  page.loadNumber();
}

// The name of the bill's party among the parties with balances, while they are loaded.
std::optional<std::string> partyName(BillPageModel& page, const BillDraft& bill) {
  if (!bill.partyId) return std::nullopt;
  const auto parties = page.parties();
  if (const auto* list = parties->valueOrNull()) {
    for (const auto& entry : *list) {
      if (entry.party.id == *bill.partyId) return entry.party.name;
    }
  }
  return std::nullopt;
}

}  // namespace

void closeTab(QWidget* context, BillPageModel& page, const BillDraftPtr& bill,
              std::function<void()> leave) {
  // A bill that needs no question is closed at once, without building a dialog.
  if (!TabTitles::asksToClose(*bill)) return closeNow(context, page, bill, leave);
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("bp-close-tab"), t.bpCloseTabTitle());
  auto* column = new QVBoxLayout(dialog);
  auto* body = new QLabel(q(t.bpCloseTabBody()), dialog);
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(dialog, QStringLiteral("bp-close-keep"), q(t.keepEditing()), "text");
  auto* confirm = dialogButton(dialog, QStringLiteral("bp-close-confirm"), q(t.leave()));
  actions->addWidget(keep);
  actions->addWidget(confirm);
  column->addLayout(actions);
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  // The dialog does not block, so the strip or bar behind it can be destroyed before the answer
  // comes. The guarded pointer turns null then, and the handler does nothing.
  QPointer<QWidget> guard(context);
  BillPageModel* model = &page;
  QObject::connect(dialog, &QDialog::accepted, dialog, [guard, model, bill, leave] {
    // The bill may also have been closed some other way while the question stood. The handler
    // holds the draft by shared pointer, so it can still be asked about after leaving the list.
    if (!guard || !model->bills().isOpen(*bill)) return;
    closeNow(guard, *model, bill, leave);
  });
  dialog->open();
}

BillTabStrip::BillTabStrip(ProviderContainer& container, BillPageModel& page,
                           std::function<void()> leave, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      leave_(std::move(leave)),
      refresh_(this, [this] { refresh(); }) {
  setObjectName(QStringLiteral("bp-tabs"));
  // Many open bills wrap onto further lines: nothing on the page scrolls sideways.
  line_ = new FlowLayout(this, 6, 4);
  line_->setContentsMargins(0, 0, 0, 0);
  line_->setRowsFromLeft(true);
  add_ = new QToolButton(this);
  add_->setObjectName(QStringLiteral("bp-tab-new"));
  // The icon theme's plus where the computer has one, else the plus sign itself: never a
  // blank button beside the tabs.
  if (QIcon::hasThemeIcon(QStringLiteral("list-add"))) {
    add_->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
  } else {
    add_->setText(QStringLiteral("+"));
    QFont plus = add_->font();
    plus.setBold(true);
    add_->setFont(plus);
  }
  add_->setAutoRaise(true);
  connect(add_, &QToolButton::clicked, this, [this] {
    page_.bills().open(true, "sale");
    page_.loadNumber();
  });
  line_->addWidget(add_);

  // Refreshes from the watches are scheduled rather than run inside the notification, which may
  // come from a click on one of the tabs being rebuilt. Party changes matter because a chip can
  // show the party's name.
  watches_.push_back(container_.listen(openBillsProvider, [this] { refresh_.schedule(); }));
  watches_.push_back(
      container_.listen(partiesProvider(std::string()), [this] { refresh_.schedule(); }));
  onLanguageChange(this, [this] { refresh_.schedule(); });
  // The first fill is done at once, so the strip does not start out without its tabs.
  refresh_.now();
}

BillTabStrip::Tab BillTabStrip::makeTab(int index) {
  const QString key = QStringLiteral("bp-tab-%1").arg(index);
  Tab tab;
  tab.holder = new QWidget(this);
  auto* pair = new QHBoxLayout(tab.holder);
  pair->setContentsMargins(0, 0, 0, 0);
  pair->setSpacing(0);
  tab.chip = new QPushButton(tab.holder);
  tab.chip->setObjectName(key);
  tab.chip->setProperty("variant", "chip");
  tab.chip->setCheckable(true);
  tab.chip->setAutoDefault(false);
  // The handlers capture the position, not the bill. When the first of three bills closes, the
  // last tab is retired and the other two take over the remaining bills, so a captured bill would
  // be the wrong one.
  connect(tab.chip, &QPushButton::clicked, this, [this, index] {
    page_.bills().select(index);
    page_.loadNumber();
    // A click on the shown tab leaves it checked.
    refresh_.schedule();
  });
  tab.close = new QToolButton(tab.holder);
  tab.close->setObjectName(key + QStringLiteral("-close"));
  tab.close->setIcon(QIcon::fromTheme(QStringLiteral("window-close"),
                                      style()->standardIcon(QStyle::SP_TitleBarCloseButton)));
  tab.close->setAutoRaise(true);
  connect(tab.close, &QToolButton::clicked, this, [this, index] {
    const auto& open = page_.bills().bills();
    // The strip is refreshed a little after the list changes, so a click can still reach a tab
    // whose position no longer exists.
    if (index >= int(open.size())) return;
    // A copy: closing takes the bill out of the list.
    const BillDraftPtr bill = open[std::size_t(index)];
    closeTab(this, page_, bill, leave_);
  });
  pair->addWidget(tab.chip);
  pair->addWidget(tab.close);
  // The new tab goes before the "+" that stays last.
  line_->removeWidget(add_);
  line_->addWidget(tab.holder);
  line_->addWidget(add_);
  return tab;
}

void BillTabStrip::refresh() {
  const auto& t = TextScope::of(this);
  if (add_->toolTip() != q(t.newBill())) add_->setToolTip(q(t.newBill()));
  auto& bills = page_.bills();
  const auto& open = bills.bills();
  // Surplus tabs go from the end whichever bill was closed, since the loop below gives each
  // remaining position its bill's text.
  while (tabs_.size() > open.size()) {
    retirePart(tabs_.back().holder);
    tabs_.pop_back();
  }
  // The inner max keeps the upper bound at 0 for an empty list, where size minus one would be -1
  // and fall below the lower bound.
  const int active = std::clamp(bills.activeIndex(), 0, std::max(0, int(open.size()) - 1));
  for (int i = 0; i < int(open.size()); ++i) {
    // Positions are visited in order, so a missing tab is always the next one to append and tabs_
    // ends up as long as the list.
    if (i == int(tabs_.size())) tabs_.push_back(makeTab(i));
    QPushButton* chip = tabs_[std::size_t(i)].chip;
    const QString text =
        q(TabTitles::chip(t, *open[std::size_t(i)], partyName(page_, *open[std::size_t(i)])));
    if (chip->text() != text) chip->setText(text);
    showChecked(chip, i == active);
  }
}

BillTopBar::BillTopBar(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent), container_(container), page_(page), refresh_(this, [this] { refresh(); }) {
  setObjectName(QStringLiteral("bp-top-bar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  line_ = new QHBoxLayout();
  column->addLayout(line_);
  second_ = new QHBoxLayout();
  column->addLayout(second_);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("bp-title"));
  title_->setProperty("variant", "large");
  line_->addWidget(title_);
  // Starts with no width; refresh() sets it, because the space is wanted only when the switch
  // beside it is shown.
  gap_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  line_->addSpacerItem(gap_);

  toggle_ = new QWidget(this);
  toggle_->setObjectName(QStringLiteral("bp-credit-cash"));
  auto* parts = new QHBoxLayout(toggle_);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(0);
  auto* group = new QButtonGroup(toggle_);
  // The order puts credit on the left and cash on the right.
  for (const bool cash : {false, true}) {
    auto* part = new QPushButton(toggle_);
    part->setObjectName(cash ? QStringLiteral("bp-credit-cash-cash")
                             : QStringLiteral("bp-credit-cash-credit"));
    part->setCheckable(true);
    part->setAutoDefault(false);
    group->addButton(part);
    connect(part, &QPushButton::clicked, this, [this, cash] {
      // The draft is fetched at the click, since the bar outlives a switch of tabs and the shown
      // bill may be another by then.
      const BillDraftPtr bill = page_.draft();
      // Clicking the side that is already chosen must not mark the bill as touched.
      if (!bill || bill->cash == cash) return;
      bill->cash = cash;
      page_.touch();
    });
    parts->addWidget(part);
    (cash ? cash_ : credit_) = part;
  }
  line_->addWidget(toggle_);
  line_->addStretch(1);

  notice_ = new QPushButton(this);
  notice_->setObjectName(QStringLiteral("bp-gst-off"));
  notice_->setFlat(true);
  notice_->setIcon(QIcon::fromTheme(QStringLiteral("dialog-information")));
  connect(notice_, &QPushButton::clicked, this, [this] {
    if (auto router = container_.read(routerProvider)) router->push("/settings/taxes");
  });
  second_->addStretch(1);
  margins_ = new MarginToggle(container_, this);
  line_->addWidget(margins_);
  // Runs only after the margin switch is in the line, because the wide layout places the notice by
  // that widget's index.
  arrange();

  watches_.push_back(container_.listen(openBillsProvider, [this] { refresh_.schedule(); }));
  watches_.push_back(container_.listen(currentFirmIdProvider, [this] { refresh_.schedule(); }));
  onLanguageChange(this, [this] { refresh_.schedule(); });
  refresh_.now();
}

void BillTopBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool wide = isWideLayout(this);
  // Resize events come in streams, so work is done only when the width crosses between narrow and
  // wide. The refresh follows because the gap beside the title depends on wide_.
  if (wide == wide_) return;
  wide_ = wide;
  arrange();
  refresh_.schedule();
}

void BillTopBar::arrange() {
  // The notice may sit in either line, or in neither on the first call, and removing a widget from
  // a layout that lacks it does nothing. Taking it out first also means the margin switch's index
  // below is read after the line has closed up.
  line_->removeWidget(notice_);
  second_->removeWidget(notice_);
  if (wide_)
    line_->insertWidget(line_->indexOf(margins_), notice_);
  else
    second_->insertWidget(0, notice_);
}

void BillTopBar::refresh() {
  auto bill = page_.draft();
  // Without a draft the bar keeps showing what it last had.
  if (!bill) return;
  const auto& t = TextScope::of(this);
  showText(title_, q(TabTitles::pageTitle(t, *bill)));

  const bool sale = bill->kind == "sale";
  // A sale gets 24 pixels in the wide layout and 16 in the narrow one; other kinds get 0, as their
  // switch is hidden.
  const int gap = !sale ? 0 : wide_ ? kWideSwitchGap : kNarrowSwitchGap;
  if (gap_->sizeHint().width() != gap) {
    gap_->changeSize(gap, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // A spacer's new size takes effect only once its layout is invalidated.
    line_->invalidate();
  }
  // Hidden equal to wanted means the state is wrong and has to flip. isHidden() is asked rather
  // than isVisible(), which is also false while the whole page is not on screen.
  if (toggle_->isHidden() == sale) toggle_->setVisible(sale);
  showText(credit_, q(t.bpCredit()));
  showText(cash_, q(t.cash()));
  // The switch's group is exclusive: checking one side unchecks the other.
  showChecked(bill->cash ? cash_ : credit_, true);

  const auto mode = container_.read(firmGstModeProvider(page_.firmOf(*bill)));
  // Every mode but regular shows the notice; the tooltip tells composition apart from the others.
  const bool off = mode != GstMode::regular;
  if (notice_->isHidden() == off) notice_->setVisible(off);
  // A button reads a single ampersand as a shortcut mark, so those in the translated text have to
  // be kept literal.
  showText(notice_, literalAmpersands(t.bpGstSettings()));
  const QString tip = q(mode == GstMode::composition ? t.bpGstOffComposition() : t.bpGstOff());
  if (notice_->toolTip() != tip) notice_->setToolTip(tip);
}

}  // namespace morvane
