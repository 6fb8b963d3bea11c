// Every control writes the bill shown through TotalsModel and touches the page; the block
// keeps its controls, the entries its drop-down offers and the amounts its dialogs start
// from, and its model the loyalty balances.
#include "features/bill_page/totals_block.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/live/setup_providers.h"
#include "app/session/session_services.h"
#include "core/money/int_math.h"
#include "core/money/money.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/open_bills.h"
#include "features/invoices/margin_view.h"
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kValueWidth = 270;
const QString kRupee = QStringLiteral("\u20B9 ");

// The rows of the grid, top to bottom; a line not shown leaves its row empty, which the
// grid gives no room.
enum Row : int {
  discountRow,
  shippingRow,
  chargeRow,  // and the two after it
  // Three rows are set aside for charges. showCharges puts charge i at chargeRow + i, so a fourth
  // would land on the CGST row unless this gap grows with it.
  cgstRow = chargeRow + 3,
  sgstRow,
  igstRow,
  roundOffRow,
  dividerRow,
  totalRow,
  withholdRow,
  withholdOwedRow,
  pointsRow,
  commissionRow,
  marginRow,
  receivedRow,
  receivedSplitRow,
  balanceRow,
  cashGivenRow,
  pendingRow,
  changeRow,
};

// Shows the unit as a hint in the empty box, "0 %" or "₹ 0", and trimmed as the tooltip. Texts are
// compared first, so a refresh that changes nothing leaves the widget untouched.
void setAffix(QLineEdit* box, const QString& affix, bool suffix) {
  const QString placeholder = suffix ? QStringLiteral("0 ") + affix : affix + QStringLiteral("0");
  if (box->placeholderText() != placeholder) box->setPlaceholderText(placeholder);
  if (box->toolTip() != affix.trimmed()) box->setToolTip(affix.trimmed());
}

QLineEdit* plainMoneyBox(QWidget* parent, const QString& key, const QString& text,
                         const QString& affix, bool suffix) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(key);
  box->setAlignment(Qt::AlignRight);
  box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  setAffix(box, affix, suffix);
  return box;
}

// Starts empty; the text comes from the bill through showTyped in the same refresh.
QLineEdit* moneyBox(QWidget* parent, const QString& key, const QString& affix, bool suffix) {
  return plainMoneyBox(parent, key, QString(), affix, suffix);
}

QLabel* valueLabel(QWidget* parent, const QString& key) {
  auto* label = new QLabel(parent);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

void setFontWeight(QLabel* label, QFont::Weight weight) {
  QFont font = label->font();
  font.setWeight(weight);
  label->setFont(font);
}

}  // namespace

// Builds an empty grid and lets refresh make the lines in it. Changes of the model, the open
// bills, the business, the tax rates or the language each schedule a refresh, so no listener
// updates a widget by itself.
TotalsBlock::TotalsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      model_(container, page),
      refresh_(this, [this] { refresh(); }) {
  setObjectName(QStringLiteral("bp-totals-block"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // The grid must exist before the first refresh, because keepLine adds its widgets to it.
  grid_ = new QGridLayout();
  grid_->setColumnStretch(0, 1);
  grid_->setColumnMinimumWidth(1, kValueWidth);
  column->addLayout(grid_);
  model_.setOnChanged([this] { refresh_.schedule(); });
  watches_.push_back(container_.listen(openBillsProvider, [this] { refresh_.schedule(); }));
  watches_.push_back(container_.listen(businessProvider, [this] { refresh_.schedule(); }));
  watches_.push_back(container_.listen(taxRatesProvider, [this] { refresh_.schedule(); }));
  onLanguageChange(this, [this] { refresh_.schedule(); });
  // The listeners only react to later changes, so the first fill is asked for here.
  refresh_.now();
}

// Keeps the label and value of one line in step with whether the line is wanted. The result is
// true when the value widget was made in this call; callers then drop the pointers they held to
// children of an earlier one.
bool TotalsBlock::keepLine(Line& line, int row, bool wanted, const QString& label,
                           const std::function<QWidget*()>& make) {
  keepPart(line.label, wanted, [&] {
    auto* text = new QLabel(this);
    grid_->addWidget(text, row, 0);
    return text;
  });
  const bool made = keepPart(line.value, wanted, [&] {
    QWidget* value = make();
    grid_->addWidget(value, row, 1, Qt::AlignRight);
    return value;
  });
  // Set on each pass and not just when the label is made, so a change of language or kind reaches
  // a line already on screen.
  if (wanted) showText(line.label, label);
  return made;
}

// A value made of several controls sits in one such widget, so the grid still sees a single cell.
// Its layout has no margins, which keeps it in line with the plain values.
QWidget* TotalsBlock::holder() {
  auto* box = new QWidget(this);
  auto* h = new QHBoxLayout(box);
  h->setContentsMargins(0, 0, 0, 0);
  return box;
}

// textEdited fires for typing but not for setText, so filling a box from the bill does not write
// back to the bill. The handler reads shown_ when it runs, so a box kept across a change of tab
// writes to the bill now on screen.
void TotalsBlock::typed(QLineEdit* box, std::function<void(BillDraft&, const std::string&)> set) {
  connect(box, &QLineEdit::textEdited, this, [this, set = std::move(set)](const QString& text) {
    changeOpenBill(page_, shown_, [&](BillDraft& b) { set(b, text.toStdString()); });
  });
}

// Brings the controls in line with the current bill. The lines are made, kept or withdrawn by the
// show methods, which may therefore run any number of times.
void TotalsBlock::refresh() {
  auto bill = page_.draft();
  // Worked out before shown_ is replaced. The show methods pass it to showTyped, so that a box can
  // tell new text for the same bill from a switch to another one.
  const bool otherBill = bill != shown_;
  shown_ = bill;
  // With no bill the controls stay as they are, but shown_ is already null and the handlers that
  // test it do nothing.
  if (!bill) return;
  const auto& t = TextScope::of(this);
  model_.charges(*bill);
  // Figures and view are made once and handed to the show methods, so the rows of one refresh come
  // from the same calculation.
  const BillFigures figures = billFigures(page_, *bill, t);
  const TotalsModel::View view = model_.view(*bill, figures.lines, figures.result);

  showDiscounts(*bill, otherBill);
  showShipping(*bill, view, otherBill);
  showCharges(*bill, view, otherBill);
  showTaxes(*bill, view);
  showWithholding(*bill, view);
  showPoints(*bill, view);
  showCommission(view);
  showMargin(view);
  showPaid(*bill, view, otherBill);
}

void TotalsBlock::showDiscounts(const BillDraft& bill, bool otherBill) {
  const auto& t = TextScope::of(this);
  // This line is wanted at all times, so the two boxes are made on the first pass and their
  // pointers stay set. Each box has its own text on the bill and its own setter.
  keepLine(discount_, discountRow, true, q(t.discount()), [this] {
    auto* pair = holder();
    discountPercent_ =
        moneyBox(pair, QStringLiteral("bp-bill-discount-percent"), QStringLiteral("%"), true);
    discountAmount_ = moneyBox(pair, QStringLiteral("bp-bill-discount"), kRupee, false);
    typed(discountPercent_,
          [](BillDraft& b, const std::string& s) { TotalsModel::setDiscountPercent(b, s); });
    typed(discountAmount_,
          [](BillDraft& b, const std::string& s) { TotalsModel::setDiscountAmount(b, s); });
    pair->layout()->addWidget(discountPercent_);
    pair->layout()->addWidget(discountAmount_);
    return pair;
  });
  showTyped(discountPercent_, bill.discountPctText, otherBill);
  showTyped(discountAmount_, bill.discountText, otherBill);
}

void TotalsBlock::showShipping(const BillDraft& bill, const TotalsModel::View& view,
                               bool otherBill) {
  const auto& t = TextScope::of(this);
  const bool shown = model_.shippingOn();
  // A newly made pair has no rate drop-down yet. Clearing the old pointer makes the keepPart below
  // build one inside the new pair.
  if (keepLine(shipping_, shippingRow, shown, q(t.bpShipping()), [this] {
        auto* pair = holder();
        shippingBox_ = moneyBox(pair, QStringLiteral("bp-shipping"), kRupee, false);
        typed(shippingBox_,
              [](BillDraft& b, const std::string& s) { TotalsModel::setShipping(b, s); });
        pair->layout()->addWidget(shippingBox_);
        return pair;
      }))
    shippingRate_ = nullptr;
  // The box and drop-down belong to the pair, which is not kept while the line is hidden, so
  // pointers to them must not outlive it.
  if (!shown) {
    shippingBox_ = nullptr;
    shippingRate_ = nullptr;
    return;
  }
  showTyped(shippingBox_, bill.shippingText, otherBill);
  keepPart(shippingRate_, view.gstShown, [this] {
    auto* rate = new QComboBox(shipping_.value);
    rate->setObjectName(QStringLiteral("bp-shipping-gst"));
    // activated comes from a choice by the person and not from setting the index in code, so
    // showChoices below does not change the bill.
    connect(rate, &QComboBox::activated, this, [this, rate](int index) {
      // The rate is read from the entry's data and not from its label; no entry counts as a rate
      // of 0.
      const std::int64_t rateBp = index < 0 ? 0 : rate->itemData(index).toLongLong();
      changeOpenBill(page_, shown_, [rateBp](BillDraft& b) { b.shippingTaxBp = rateBp; });
    });
    shipping_.value->layout()->addWidget(rate);
    return rate;
  });
  if (!shippingRate_) return;
  std::vector<Choice> entries;
  // When the bill's rate is not among the choices, the first entry is shown; the bill itself keeps
  // its rate.
  int current = 0;
  for (const auto& choice : model_.shippingRates(t)) {
    // The size before the entry is added is the index that entry will get.
    if (choice.rateBp == bill.shippingTaxBp) current = static_cast<int>(entries.size());
    entries.push_back({q(choice.label), QVariant::fromValue<qint64>(choice.rateBp)});
  }
  showChoices(shippingRate_, entries, current);
}

void TotalsBlock::showCharges(const BillDraft& bill, const TotalsModel::View& view,
                              bool otherBill) {
  const auto& t = TextScope::of(this);
  // Goes over the block's own lines and not over the bill's charges, so a line left from a bill
  // with more charges is withdrawn.
  for (std::size_t i = 0; i < charges_.size(); ++i) {
    ChargeLine& line = charges_[i];
    const bool shown = i < bill.charges.size();
    // The label is asked for only when the charge exists, as the index would otherwise run past
    // the end of the bill's charges.
    if (keepLine(line.line, chargeRow + static_cast<int>(i), shown,
                 shown ? q(TotalsModel::chargeLabel(t, bill.charges[i], view.gstShown)) : QString(),
                 [this, &line, i] {
                   auto* pair = holder();
                   line.box = moneyBox(pair, QStringLiteral("bp-charge-%1").arg(i), kRupee, false);
                   // Holds the index and not the charge, because the box may later serve another
                   // bill. That is also why the index is checked again against the bill being
                   // changed.
                   typed(line.box, [i](BillDraft& b, const std::string& s) {
                     if (i < b.charges.size()) TotalsModel::setChargeValue(b, i, s);
                   });
                   pair->layout()->addWidget(line.box);
                   return pair;
                 }))
      line.comes = nullptr;
    if (!shown) {
      line.box = nullptr;
      line.comes = nullptr;
      continue;
    }
    const DraftCharge& charge = bill.charges[i];
    // Done on each pass, since the same box may turn from rupees to percent when the charge or the
    // bill changes.
    setAffix(line.box, charge.percent ? QStringLiteral("%") : kRupee, charge.percent);
    showTyped(line.box, charge.amount, otherBill);
    // A percent charge has its amount in money shown beside the box; a charge in rupees already
    // shows it in the box itself.
    keepPart(line.comes, charge.percent, [this, &line, i] {
      auto* comes = valueLabel(line.line.value, QStringLiteral("bp-charge-amount-%1").arg(i));
      line.line.value->layout()->addWidget(comes);
      return comes;
    });
    if (line.comes) showText(line.comes, moneyText(TotalsModel::chargeAmount(bill, charge)));
  }
}

void TotalsBlock::showTaxes(const BillDraft& bill, const TotalsModel::View& view) {
  const auto& t = TextScope::of(this);
  // A missing amount hides the line, while an amount of 0 is still an amount and is shown.
  const auto amountLine = [this](Line& line, int row, const std::optional<std::int64_t>& paise,
                                 const QString& label, const QString& key) {
    keepLine(line, row, paise.has_value(), label, [&] { return valueLabel(this, key); });
    if (paise) showText(static_cast<QLabel*>(line.value), moneyText(*paise));
  };
  amountLine(cgst_, cgstRow, view.cgst, q(t.cgst()), QStringLiteral("bp-cgst"));
  amountLine(sgst_, sgstRow, view.sgst, q(view.sgstLabel), QStringLiteral("bp-sgst"));
  amountLine(igst_, igstRow, view.igst, q(t.igst()), QStringLiteral("bp-igst"));

  keepLine(roundOff_, roundOffRow, true, q(t.bpRoundOff()), [this] {
    auto* pair = holder();
    roundOffValue_ = valueLabel(pair, QStringLiteral("bp-round-off-value"));
    roundOffBox_ = new QCheckBox(pair);
    roundOffBox_->setObjectName(QStringLiteral("bp-round-off"));
    // Unlike textEdited and activated, toggled also fires when code changes the box, so a bare
    // setChecked in a refresh would count as a change of the bill.
    connect(roundOffBox_, &QCheckBox::toggled, this, [this](bool on) {
      changeOpenBill(page_, shown_, [on](BillDraft& b) { b.roundOff = on; });
    });
    pair->layout()->addWidget(roundOffValue_);
    pair->layout()->addWidget(roundOffBox_);
    return pair;
  });
  // The line stays with its check box even when there is no rounding figure; just the figure goes
  // blank.
  showText(roundOffValue_, view.roundOff ? moneyText(*view.roundOff) : QString());
  showChecked(roundOffBox_, bill.roundOff);

  // Made once and never updated, as it has no text and does not depend on the bill. It spans both
  // columns.
  if (!divider_) {
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    grid_->addWidget(divider, dividerRow, 0, 1, 2);
    divider_ = divider;
  }
  keepLine(total_, totalRow, true, q(t.total()), [this] {
    auto* total = valueLabel(this, QStringLiteral("bill-total"));
    QFont big = total->font();
    big.setPixelSize(22);
    big.setBold(true);
    total->setFont(big);
    return total;
  });
  // The cast relies on the maker above returning a QLabel; a change of widget there has to be made
  // here as well.
  showText(static_cast<QLabel*>(total_.value), moneyText(view.total));
}

// Shows the TDS or TCS of the bill with its rate list and amount, and below it what is owed after
// that. The drop-down, rateEntries_ and withheldPaise_ are set together here because the handlers
// read them later.
void TotalsBlock::showWithholding(const BillDraft& bill, const TotalsModel::View& view) {
  const auto& t = TextScope::of(this);
  const QString kind = q(view.withholdKind);
  const std::string title = view.withholdKind == "tcs" ? t.ttTcsOnBill() : t.ttTdsOnBill();
  keepLine(withhold_, withholdRow, view.withholdShown, q(title), [this] {
    auto* pair = holder();
    rates_ = new QComboBox(pair);
    connect(rates_, &QComboBox::activated, this, [this](int index) { chooseRate(index); });
    withheld_ = new QPushButton(pair);
    withheld_->setFlat(true);
    withheld_->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    // The kind is asked of the bill when the button is clicked and not taken from this pass, since
    // the button is kept when the tab changes to a bill of the other kind.
    connect(withheld_, &QPushButton::clicked, this, [this] {
      if (!shown_) return;
      const auto& texts = TextScope::of(this);
      const std::string heading =
          TotalsModel::withholdKind(*shown_) == "tcs" ? texts.ttTcsOnBill() : texts.ttTdsOnBill();
      askAmount(this, heading, withheldPaise_, [this](std::int64_t paise) {
        changeOpenBill(page_, shown_,
                       [paise](BillDraft& b) { TotalsModel::setWithheld(b, paise); });
      });
    });
    pair->layout()->addWidget(rates_);
    pair->layout()->addWidget(withheld_);
    return pair;
  });
  // The widgets go with the line, so their pointers are cleared. With the entries emptied as well,
  // chooseRate turns down any index.
  if (!view.withholdShown) {
    rates_ = nullptr;
    withheld_ = nullptr;
    rateEntries_.clear();
  } else {
    // A tab of the other side (a purchase's TCS) names the same parts after its kind.
    rates_->setObjectName(QStringLiteral("bp-%1-rate").arg(kind));
    withheld_->setObjectName(QStringLiteral("bp-%1-amount").arg(kind));
    // Kept in the same order as the drop-down, because chooseRate uses the chosen index to look up
    // the entry here.
    rateEntries_ = model_.rateEntries(t, bill);
    std::vector<Choice> entries;
    for (const auto& entry : rateEntries_) entries.push_back({q(entry.label)});
    showChoices(rates_, entries, static_cast<int>(TotalsModel::shownEntry(bill, rateEntries_)));
    if (rates_->isEnabled() != view.withholdOn) rates_->setEnabled(view.withholdOn);
    // Remembered as the amount that the dialog opens with when the button is clicked.
    withheldPaise_ = view.withheld;
    showText(withheld_, moneyText(view.withheld));
    if (withheld_->isEnabled() != view.withholdOn) withheld_->setEnabled(view.withholdOn);
  }

  // With nothing withheld the amount owed would just repeat the total, so the line needs a
  // withheld amount above 0.
  const bool owedShown = view.withholdShown && view.withheld > 0;
  keepLine(withholdOwed_, withholdOwedRow, owedShown,
           q(view.withholdKind == "tcs" ? t.ttYouWillPay() : t.ttCustomerWillPay()), [this] {
             // Made without a name because the name depends on the kind, which can change while
             // the label is kept; it is set below on each pass.
             auto* owed = valueLabel(this, QString());
             setFontWeight(owed, QFont::DemiBold);
             return owed;
           });
  if (owedShown) {
    auto* owed = static_cast<QLabel*>(withholdOwed_.value);
    owed->setObjectName(QStringLiteral("bp-%1-owed").arg(kind));
    showText(owed, moneyText(view.owed));
  }
}

// Applies the entry picked in the drop-down. It may be a stored rate, no rate, or the entry that
// opens the dialog for a new one.
void TotalsBlock::chooseRate(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= rateEntries_.size() || !shown_) return;
  // A copy of the pointer, so the rest of the method works on the same bill even if a refresh
  // changes shown_.
  const BillDraftPtr bill = shown_;
  if (!page_.bills().isOpen(*bill)) return;
  const auto entry = rateEntries_[static_cast<std::size_t>(index)];
  // This entry is an action and not a rate, so the bill is not changed until the dialog has given
  // a rate.
  if (entry.addRate) {
    addRate(bill);
    return;
  }
  // Stays empty for an entry without a rate id, and chooseRate is then told that no rate applies.
  std::optional<TdsTcsRate> chosen;
  if (entry.rateId) {
    const auto value = container_.read(activeTdsTcsRatesProvider(TotalsModel::withholdKind(*bill)));
    // The entry holds just the id, so the rate is looked up in the list of active rates. If the
    // list is not loaded or no longer has it, the method returns with the bill unchanged and does
    // not take that for "no rate".
    if (const auto* list = value.valueOrNull())
      for (const auto& rate : *list)
        if (rate.id == *entry.rateId) chosen = rate;
    if (!chosen) return;
  }
  TotalsModel::chooseRate(*bill, chosen);
  // The model wrote straight to the bill and not through changeOpenBill, so the page has to be
  // told here.
  page_.touch();
}

void TotalsBlock::showPoints(const BillDraft& bill, const TotalsModel::View& view) {
  const auto& t = TextScope::of(this);
  // Kept in a member because the click handler below needs the figures after this call has
  // returned. While the line is hidden the old figures stay, but they are not shown.
  if (view.pointsShown) pointsNow_ = model_.points(bill);
  const TotalsModel::Points& points = pointsNow_;
  const QString label =
      !view.pointsShown ? QString()
      : points.used     ? q(t.pointsUsed(bill.pointsRedeemed))
                    : q(t.pointsBalance(points.available, Money(points.availableValue).format()));
  // A new box holds neither button, so both pointers are cleared and the two keepPart calls below
  // fill it again.
  if (keepLine(points_, pointsRow, view.pointsShown, label, [this] {
        auto* box = holder();
        box->setObjectName(QStringLiteral("bp-points"));
        return box;
      })) {
    usePoints_ = nullptr;
    undoPoints_ = nullptr;
  }
  if (!view.pointsShown) {
    usePoints_ = nullptr;
    undoPoints_ = nullptr;
    return;
  }
  QWidget* box = points_.value;
  // Whether points are used decides which button the box holds: one to use points before, one to
  // undo it after.
  keepPart(usePoints_, !points.used, [this, box] {
    auto* use = new QPushButton(box);
    use->setObjectName(QStringLiteral("bp-use-points"));
    connect(use, &QPushButton::clicked, this, [this] {
      // The settings are read once for each click and go both to the dialog and to usePoints, so a
      // count is checked and valued on the same terms even if the settings change while the dialog
      // is open.
      const LoyaltySettings settings = model_.loyalty();
      askPoints(this, pointsNow_.most, pointsNow_.available, settings,
                [this, settings](std::int64_t count) {
                  changeOpenBill(page_, shown_, [count, settings](BillDraft& b) {
                    TotalsModel::usePoints(b, count, settings);
                  });
                });
    });
    box->layout()->addWidget(use);
    return use;
  });
  keepPart(undoPoints_, points.used, [this, box] {
    auto* undo = new QPushButton(box);
    undo->setObjectName(QStringLiteral("bp-points-undo"));
    connect(undo, &QPushButton::clicked, this, [this] {
      changeOpenBill(page_, shown_, [](BillDraft& b) { TotalsModel::undoPoints(b); });
    });
    box->layout()->addWidget(undo);
    return undo;
  });
  if (usePoints_) {
    showText(usePoints_, q(t.usePoints()));
    if (usePoints_->isEnabled() != points.canUse) usePoints_->setEnabled(points.canUse);
  }
  if (undoPoints_) {
    showText(undoPoints_, QStringLiteral("\u2212 ") + moneyText(bill.pointsPaise));
    // The button should be enabled exactly when the points are not kept, so equal values mean its
    // state is wrong: enabled and kept gives a change to disabled.
    if (undoPoints_->isEnabled() == points.kept) undoPoints_->setEnabled(!points.kept);
  }
}

void TotalsBlock::showCommission(const TotalsModel::View& view) {
  const auto& t = TextScope::of(this);
  keepLine(commission_, commissionRow, view.commissionShown, q(t.commissionTo(view.referrerName)),
           [this] {
             auto* commission = new QPushButton(this);
             commission->setObjectName(QStringLiteral("bp-commission"));
             commission->setFlat(true);
             commission->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
             connect(commission, &QPushButton::clicked, this, [this] {
               // The handler reads commissionPaise_ at the click, so the dialog opens with the
               // amount of the latest refresh and not with that of the pass that made the button.
               askAmount(this, TextScope::of(this).commissionTo(std::string()), commissionPaise_,
                         [this](std::int64_t paise) {
                           changeOpenBill(page_, shown_,
                                          [paise](BillDraft& b) { b.commissionPaise = paise; });
                         });
             });
             return commission;
           });
  // There is no value widget while the line is hidden, so the text must not be set past this
  // point.
  if (!view.commissionShown) return;
  commissionPaise_ = view.commission;
  showText(static_cast<QPushButton*>(commission_.value), moneyText(view.commission));
}

void TotalsBlock::showMargin(const TotalsModel::View& view) {
  // The bar is made when a margin is first shown and then only given the new margin.
  if (keepPart(margin_, view.margin.has_value(), [&] {
        auto* bar = new BillMarginBar(*view.margin, this);
        grid_->addWidget(bar, marginRow, 0, 1, 2);
        return bar;
      }))
    return;
  // Relies on keepPart leaving margin_ null when the view has no margin, because the margin is
  // read here without a check of its own.
  if (margin_) margin_->setMargin(*view.margin);
}

// Shows what was paid in one of three forms: a box with the balance, a split sum with the balance,
// or a cash box with what is pending or to be given back. The view has one form at a time, so the
// lines of the others are withdrawn.
void TotalsBlock::showPaid(const BillDraft& bill, const TotalsModel::View& view, bool otherBill) {
  const auto& t = TextScope::of(this);
  const bool box = view.paid == TotalsModel::Paid::box;
  const bool split = view.paid == TotalsModel::Paid::split;
  const QString paidLabel = q(bill.kind == "purchase" ? t.bpPaidNow() : t.bpReceived());
  // Serves the plain box and the cash box alike. Both write receivedText, so a typed amount
  // carries over when the bill goes from one form to the other.
  const auto receivedBox = [this](const QString& key) {
    auto* received = moneyBox(this, key, kRupee, false);
    typed(received, [](BillDraft& b, const std::string& s) { b.receivedText = s; });
    return received;
  };
  keepLine(received_, receivedRow, box, paidLabel,
           [&] { return receivedBox(QStringLiteral("bp-received")); });
  if (box) showTyped(static_cast<QLineEdit*>(received_.value), bill.receivedText, otherBill);
  keepLine(receivedSplit_, receivedSplitRow, split, paidLabel,
           [this] { return valueLabel(this, QStringLiteral("bp-received-split")); });
  // The sum of a split payment is a label and cannot be typed over here.
  if (split) showText(static_cast<QLabel*>(receivedSplit_.value), moneyText(view.paidNow));
  keepLine(balance_, balanceRow, box || split, q(t.bpBalance()),
           [this] { return valueLabel(this, QStringLiteral("bp-balance")); });
  if (box || split) showText(static_cast<QLabel*>(balance_.value), moneyText(view.balance));

  const bool cash = view.paid == TotalsModel::Paid::cashBox;
  keepLine(cashGiven_, cashGivenRow, cash, q(t.bpCashReceived()),
           [&] { return receivedBox(QStringLiteral("bp-cash-given")); });
  if (cash) showTyped(static_cast<QLineEdit*>(cashGiven_.value), bill.receivedText, otherBill);
  // The tone belongs to the line and not to the amount, so it is set once when the label is made.
  const auto coloured = [this](Line& line, int row, const std::optional<std::int64_t>& paise,
                               const QString& label, const QString& key, MoneyTone tone) {
    const bool shown = paise.has_value();
    keepLine(line, row, shown, label, [&] {
      auto* value = valueLabel(this, key);
      setFontWeight(value, QFont::Bold);
      setMoneyTone(*value, tone);
      return value;
    });
    if (shown) showText(static_cast<QLabel*>(line.value), moneyText(*paise));
  };
  // Outside the cash form none is passed whatever the view holds, which takes both lines away
  // along with the cash box.
  coloured(pending_, pendingRow, cash ? view.pending : std::nullopt, q(t.bpPending()),
           QStringLiteral("bp-pending"), MoneyTone::loss);
  coloured(change_, changeRow, cash ? view.change : std::nullopt, q(t.bpChangeToGive()),
           QStringLiteral("bp-change"), MoneyTone::gain);
}

// Opens the rate dialog, reads the new rate in the background and then puts it on the bill the
// dialog was opened for, even if another tab is on screen by then.
void TotalsBlock::addRate(const BillDraftPtr& bill) {
  // The drop-down goes back to the bill's entry until the new rate is the bill's.
  refresh_.schedule();
  const std::string kind = TotalsModel::withholdKind(*bill);
  // The dialog and the background read can both finish after the block is gone, so each callback
  // checks this pointer before it touches a member.
  QPointer<TotalsBlock> self(this);
  showTdsTcsRateDialog(this, container_, kind, [self, bill](std::optional<std::string> id) {
    if (!self || !id) return;
    try {
      // Fetched before the work is handed over, so the background task holds what it needs and
      // does not reach into the block.
      auto queries = self->container_.read(queriesProvider);
      self->container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [queries, id = *id]() -> std::optional<TdsTcsRate> {
                // The dialog gives back an id alone, so the whole rate is found again by it; none
                // is returned when no rate has that id.
                for (auto& rate : queries->tdsTcsRates().now())
                  if (rate.id == id) return rate;
                return std::nullopt;
              },
              [self, bill](BackgroundResult<std::optional<TdsTcsRate>>& result) {
                if (!self || !result.ok()) {
                  result.error();
                  return;
                }
                // The bill may have been closed while the rate was read. It is then left alone, as
                // it is when the rate was not found.
                if (!result.value() || !self->page_.bills().isOpen(*bill)) return;
                TotalsModel::chooseRate(*bill, result.value());
                self->page_.touch();
              });
    } catch (...) {
      // The choice stays as it was when the new rate cannot be read.
    }
  });
}

// Asks for one amount, starting from the given one, and returns at once. done is called just for
// an amount that can be read.
QDialog* askAmount(QWidget* context, const std::string& title, std::int64_t paise,
                   std::function<void(std::int64_t)> done) {
  auto* dialog = pageDialog(context, QStringLiteral("amount-dialog"), title);
  auto* column = new QVBoxLayout(dialog);
  auto* box = plainMoneyBox(dialog, QStringLiteral("amount-input"),
                            q(TotalsModel::amountText(paise)), kRupee, false);
  column->addWidget(box);
  auto* ok = cancelAndDone(dialog, column, QStringLiteral("amount"));
  // Shared by the button and the Enter key. Text that cannot be read closes the dialog without
  // calling done, so the earlier amount stays in force.
  auto finish = [dialog, box, done = std::move(done)] {
    const auto typed = Money::parsePaise(box->text().toStdString());
    if (typed && done) done(*typed);
    dialog->accept();
  };
  QObject::connect(ok, &QPushButton::clicked, dialog, finish);
  QObject::connect(box, &QLineEdit::returnPressed, dialog, finish);
  box->setFocus();
  // The old amount is selected, so the first key typed replaces it.
  box->selectAll();
  dialog->open();
  return dialog;
}

// Asks how many points to use, starting from the most that may be used. The limits are those given
// at opening and are not read again while the dialog is open.
QDialog* askPoints(QWidget* context, std::int64_t most, std::int64_t available,
                   const LoyaltySettings& settings, std::function<void(std::int64_t)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("points-dialog"), t.usePoints());
  auto* column = new QVBoxLayout(dialog);
  auto* box = new QLineEdit(QString::number(most), dialog);
  box->setObjectName(QStringLiteral("points-input"));
  column->addWidget(box);
  // A balance below 0 is worth nothing: the count is shown as it is, but its value is worked out
  // from 0. With 250 points at 40 paise the value is 10000 paise.
  const QString hint = q(t.pointsAvailable(
      available, Money(IntMath::mul(std::max<std::int64_t>(available, 0), settings.pointValuePaise))
                     .format()));
  auto* note = new QLabel(hint, dialog);
  note->setObjectName(QStringLiteral("points-hint"));
  column->addWidget(note);
  auto* ok = cancelAndDone(dialog, column, QStringLiteral("points"));
  // The message for a wrong count is made up front, as its limits do not change while the dialog
  // is open.
  QObject::connect(ok, &QPushButton::clicked, dialog,
                   [dialog, box, note, most, settings, done = std::move(done),
                    bad = q(t.pointsInvalid(settings.minPoints, most))] {
                     const auto count =
                         TotalsModel::checkPoints(box->text().toStdString(), most, settings);
                     // Unlike askAmount, a wrong entry keeps the dialog open: the message takes
                     // the place of the hint, in the loss tone, and the count can be corrected.
                     if (!count) {
                       note->setText(bad);
                       setMoneyTone(*note, MoneyTone::loss);
                       return;
                     }
                     if (done) done(*count);
                     dialog->accept();
                   });
  box->setFocus();
  dialog->open();
  return dialog;
}

}  // namespace morvane
