// Every control writes the open bill through TotalsModel and touches the page; the block
// holds nothing but its model's loyalty balances.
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
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/open_bills.h"
#include "features/invoices/margin_view.h"
#include "features/invoices/warning_icon.h"
#include "features/tds_tcs/tds_tcs_rate_dialog.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kValueWidth = 270;

QLineEdit* moneyBox(QWidget* parent, const QString& key, const std::string& text,
                    const QString& affix, bool suffix) {
  auto* box = new QLineEdit(q(text), parent);
  box->setObjectName(key);
  box->setAlignment(Qt::AlignRight);
  box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  box->setPlaceholderText(suffix ? QStringLiteral("0 ") + affix : affix + QStringLiteral("0"));
  box->setToolTip(affix.trimmed());
  return box;
}

QLabel* valueLabel(QWidget* parent, const QString& key, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(key);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

TotalsBlock::TotalsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      model_(container, page),
      rebuild_(this, [this](QWidget* content) { build(content); }) {
  setObjectName(QStringLiteral("bp-totals-block"));
  model_.setOnChanged([this] { rebuild_.schedule(); });
  rebuild_.follow(container_.listen(openBillsProvider, [this] { rebuild_.schedule(); }));
  rebuild_.follow(container_.listen(businessProvider, [this] { rebuild_.schedule(); }));
  rebuild_.follow(container_.listen(taxRatesProvider, [this] { rebuild_.schedule(); }));
  rebuild_.now();
}

void TotalsBlock::build(QWidget* content) {
  auto bill = page_.draft();
  if (!bill) return;
  const auto& t = TextScope::of(this);
  model_.charges(*bill);
  const BillFigures figures = billFigures(page_, *bill, t);
  const TotalsModel::View view = model_.view(*bill, figures.lines, figures.result);

  auto* grid = new QGridLayout();
  grid->setColumnStretch(0, 1);
  grid->setColumnMinimumWidth(1, kValueWidth);
  static_cast<QVBoxLayout*>(content->layout())->addLayout(grid);
  int row = 0;
  const auto line = [&](const QString& label, QWidget* value) {
    grid->addWidget(new QLabel(label, content), row, 0);
    grid->addWidget(value, row, 1, Qt::AlignRight);
    ++row;
  };
  const auto pair = [&](QWidget* a, QWidget* b) {
    auto* box = new QWidget(content);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    if (b) h->addWidget(b);
    return box;
  };
  const auto edited = [this, bill](QLineEdit* box, std::function<void(const std::string&)> set) {
    connect(box, &QLineEdit::textEdited, this, [this, bill, set](const QString& text) {
      if (!page_.bills().isOpen(*bill)) return;
      set(text.toStdString());
      page_.touch();
    });
  };
  const auto act = [this, bill](auto change) {
    return [this, bill, change] {
      if (!page_.bills().isOpen(*bill)) return;
      change(*bill);
      page_.touch();
    };
  };

  // Discount.
  auto* percent = moneyBox(content, QStringLiteral("bp-bill-discount-percent"),
                           bill->discountPctText, QStringLiteral("%"), true);
  auto* amount = moneyBox(content, QStringLiteral("bp-bill-discount"), bill->discountText,
                          QStringLiteral("\u20B9 "), false);
  edited(percent, [bill](const std::string& s) { TotalsModel::setDiscountPercent(*bill, s); });
  edited(amount, [bill](const std::string& s) { TotalsModel::setDiscountAmount(*bill, s); });
  line(q(t.discount()), pair(percent, amount));

  // Shipping.
  if (model_.shippingOn()) {
    auto* shipping = moneyBox(content, QStringLiteral("bp-shipping"), bill->shippingText,
                              QStringLiteral("\u20B9 "), false);
    edited(shipping, [bill](const std::string& s) { TotalsModel::setShipping(*bill, s); });
    QComboBox* rate = nullptr;
    if (view.gstShown) {
      rate = new QComboBox(content);
      rate->setObjectName(QStringLiteral("bp-shipping-gst"));
      for (const auto& choice : model_.shippingRates(t)) {
        rate->addItem(q(choice.label), QVariant::fromValue<qint64>(choice.rateBp));
        if (choice.rateBp == bill->shippingTaxBp) rate->setCurrentIndex(rate->count() - 1);
      }
      connect(rate, &QComboBox::activated, this, [this, bill, rate](int index) {
        if (!page_.bills().isOpen(*bill)) return;
        bill->shippingTaxBp = index < 0 ? 0 : rate->itemData(index).toLongLong();
        page_.touch();
      });
    }
    line(q(t.bpShipping()), pair(shipping, rate));
  }

  // Additional charges.
  for (std::size_t i = 0; i < bill->charges.size(); ++i) {
    const DraftCharge& charge = bill->charges[i];
    auto* box =
        moneyBox(content, QStringLiteral("bp-charge-%1").arg(i), charge.amount,
                 charge.percent ? QStringLiteral("%") : QStringLiteral("\u20B9 "), charge.percent);
    edited(box, [bill, i](const std::string& s) {
      if (i < bill->charges.size()) TotalsModel::setChargeValue(*bill, i, s);
    });
    QLabel* comes = nullptr;
    if (charge.percent)
      comes = valueLabel(content, QStringLiteral("bp-charge-amount-%1").arg(i),
                         moneyText(TotalsModel::chargeAmount(*bill, charge)));
    line(q(TotalsModel::chargeLabel(t, charge, view.gstShown)), pair(box, comes));
  }

  // Taxes, round off and the total.
  if (view.cgst) {
    line(q(t.cgst()), valueLabel(content, QStringLiteral("bp-cgst"), moneyText(*view.cgst)));
    line(q(view.sgstLabel), valueLabel(content, QStringLiteral("bp-sgst"), moneyText(*view.sgst)));
  }
  if (view.igst)
    line(q(t.igst()), valueLabel(content, QStringLiteral("bp-igst"), moneyText(*view.igst)));
  auto* roundValue = valueLabel(content, QStringLiteral("bp-round-off-value"),
                                view.roundOff ? moneyText(*view.roundOff) : QString());
  auto* round = new QCheckBox(content);
  round->setObjectName(QStringLiteral("bp-round-off"));
  round->setChecked(bill->roundOff);
  connect(round, &QCheckBox::toggled, this,
          [act](bool on) { act([on](BillDraft& b) { b.roundOff = on; })(); });
  line(q(t.bpRoundOff()), pair(roundValue, round));
  auto* divider = new QFrame(content);
  divider->setFrameShape(QFrame::HLine);
  grid->addWidget(divider, row++, 0, 1, 2);
  auto* total = valueLabel(content, QStringLiteral("bill-total"), moneyText(view.total));
  QFont big = total->font();
  big.setPixelSize(22);
  big.setBold(true);
  total->setFont(big);
  line(q(t.total()), total);

  // TDS/TCS.
  if (view.withholdShown) {
    const QString kind = q(view.withholdKind);
    const std::string title = view.withholdKind == "tcs" ? t.ttTcsOnBill() : t.ttTdsOnBill();
    auto* rates = new QComboBox(content);
    rates->setObjectName(QStringLiteral("bp-%1-rate").arg(kind));
    const auto entries = model_.rateEntries(t, *bill);
    for (const auto& entry : entries) rates->addItem(q(entry.label));
    rates->setCurrentIndex(static_cast<int>(TotalsModel::shownEntry(*bill, entries)));
    rates->setEnabled(view.withholdOn);
    connect(rates, &QComboBox::activated, this, [this, bill, entries](int index) {
      if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return;
      if (!page_.bills().isOpen(*bill)) return;
      const auto& entry = entries[static_cast<std::size_t>(index)];
      if (entry.addRate) {
        addRate(bill);
        return;
      }
      std::optional<TdsTcsRate> chosen;
      if (entry.rateId) {
        const auto value =
            container_.read(activeTdsTcsRatesProvider(TotalsModel::withholdKind(*bill)));
        if (const auto* list = value.valueOrNull())
          for (const auto& rate : *list)
            if (rate.id == *entry.rateId) chosen = rate;
        if (!chosen) return;
      }
      TotalsModel::chooseRate(*bill, chosen);
      page_.touch();
    });
    auto* withheld = new QPushButton(moneyText(view.withheld), content);
    withheld->setObjectName(QStringLiteral("bp-%1-amount").arg(kind));
    withheld->setFlat(true);
    withheld->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    withheld->setEnabled(view.withholdOn);
    connect(withheld, &QPushButton::clicked, this, [this, bill, title, current = view.withheld] {
      askAmount(this, title, current, [this, bill](std::int64_t paise) {
        if (!page_.bills().isOpen(*bill)) return;
        TotalsModel::setWithheld(*bill, paise);
        page_.touch();
      });
    });
    line(q(title), pair(rates, withheld));
    if (view.withheld > 0) {
      auto* owed =
          valueLabel(content, QStringLiteral("bp-%1-owed").arg(kind), moneyText(view.owed));
      QFont semi = owed->font();
      semi.setWeight(QFont::DemiBold);
      owed->setFont(semi);
      line(q(view.withholdKind == "tcs" ? t.ttYouWillPay() : t.ttCustomerWillPay()), owed);
    }
  }

  // Loyalty points.
  if (view.pointsShown) {
    const auto points = model_.points(*bill);
    const LoyaltySettings settings = model_.loyalty();
    auto* holder = new QWidget(content);
    holder->setObjectName(QStringLiteral("bp-points"));
    auto* h = new QHBoxLayout(holder);
    h->setContentsMargins(0, 0, 0, 0);
    QString label;
    if (!points.used) {
      label = q(t.pointsBalance(points.available, Money(points.availableValue).format()));
      auto* use = new QPushButton(q(t.usePoints()), holder);
      use->setObjectName(QStringLiteral("bp-use-points"));
      use->setEnabled(points.canUse);
      connect(use, &QPushButton::clicked, this,
              [this, bill, most = points.most, available = points.available, settings] {
                askPoints(this, most, available, settings,
                          [this, bill, settings](std::int64_t count) {
                            if (!page_.bills().isOpen(*bill)) return;
                            TotalsModel::usePoints(*bill, count, settings);
                            page_.touch();
                          });
              });
      h->addWidget(use);
    } else {
      label = q(t.pointsUsed(bill->pointsRedeemed));
      auto* undo =
          new QPushButton(QStringLiteral("\u2212 ") + moneyText(bill->pointsPaise), holder);
      undo->setObjectName(QStringLiteral("bp-points-undo"));
      undo->setEnabled(!points.kept);
      connect(undo, &QPushButton::clicked, this,
              act([](BillDraft& b) { TotalsModel::undoPoints(b); }));
      h->addWidget(undo);
    }
    line(label, holder);
  }

  // Commission.
  if (view.commissionShown) {
    const std::string title = t.commissionTo(view.referrerName);
    auto* commission = new QPushButton(moneyText(view.commission), content);
    commission->setObjectName(QStringLiteral("bp-commission"));
    commission->setFlat(true);
    commission->setIcon(QIcon::fromTheme(QStringLiteral("document-edit")));
    connect(commission, &QPushButton::clicked, this,
            [this, bill, title = t.commissionTo(std::string()), current = view.commission] {
              askAmount(this, title, current, [this, bill](std::int64_t paise) {
                if (!page_.bills().isOpen(*bill)) return;
                bill->commissionPaise = paise;
                page_.touch();
              });
            });
    line(q(title), commission);
  }

  if (view.margin) {
    grid->addWidget(new BillMarginBar(*view.margin, content), row++, 0, 1, 2);
  }

  // Paid now and the balance.
  if (view.paid == TotalsModel::Paid::box || view.paid == TotalsModel::Paid::split) {
    const QString label = q(bill->kind == "purchase" ? t.bpPaidNow() : t.bpReceived());
    if (view.paid == TotalsModel::Paid::box) {
      auto* received = moneyBox(content, QStringLiteral("bp-received"), bill->receivedText,
                                QStringLiteral("\u20B9 "), false);
      edited(received, [bill](const std::string& s) { bill->receivedText = s; });
      line(label, received);
    } else {
      line(label,
           valueLabel(content, QStringLiteral("bp-received-split"), moneyText(view.paidNow)));
    }
    line(q(t.bpBalance()),
         valueLabel(content, QStringLiteral("bp-balance"), moneyText(view.balance)));
  }
  if (view.paid == TotalsModel::Paid::cashBox) {
    auto* given = moneyBox(content, QStringLiteral("bp-cash-given"), bill->receivedText,
                           QStringLiteral("\u20B9 "), false);
    edited(given, [bill](const std::string& s) { bill->receivedText = s; });
    line(q(t.bpCashReceived()), given);
    const auto coloured = [&](const QString& key, std::int64_t paise, const QColor& colour) {
      auto* label = valueLabel(content, key, moneyText(paise));
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
      label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
      return label;
    };
    if (view.pending)
      line(q(t.bpPending()), coloured(QStringLiteral("bp-pending"), *view.pending, lossRed()));
    if (view.change)
      line(q(t.bpChangeToGive()),
           coloured(QStringLiteral("bp-change"), *view.change, profitGreen()));
  }
}

void TotalsBlock::addRate(const BillDraftPtr& bill) {
  // The dropdown shows the entry picked until the block is built again.
  rebuild_.schedule();
  const std::string kind = TotalsModel::withholdKind(*bill);
  QPointer<TotalsBlock> self(this);
  showTdsTcsRateDialog(this, container_, kind, [self, bill](std::optional<std::string> id) {
    if (!self || !id) return;
    try {
      auto queries = self->container_.read(queriesProvider);
      self->container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [queries, id = *id]() -> std::optional<TdsTcsRate> {
                for (auto& rate : queries->tdsTcsRates().now())
                  if (rate.id == id) return rate;
                return std::nullopt;
              },
              [self, bill](BackgroundResult<std::optional<TdsTcsRate>>& result) {
                if (!self || !result.ok()) {
                  result.error();
                  return;
                }
                if (!result.value() || !self->page_.bills().isOpen(*bill)) return;
                TotalsModel::chooseRate(*bill, result.value());
                self->page_.touch();
              });
    } catch (...) {
      // The choice stays as it was when the new rate cannot be read.
    }
  });
}

QDialog* askAmount(QWidget* context, const std::string& title, std::int64_t paise,
                   std::function<void(std::int64_t)> done) {
  auto* dialog = pageDialog(context, QStringLiteral("amount-dialog"), title);
  auto* column = new QVBoxLayout(dialog);
  auto* box = moneyBox(dialog, QStringLiteral("amount-input"), TotalsModel::amountText(paise),
                       QStringLiteral("\u20B9 "), false);
  column->addWidget(box);
  auto* ok = cancelAndDone(dialog, column, QStringLiteral("amount"));
  auto finish = [dialog, box, done = std::move(done)] {
    const auto typed = Money::parsePaise(box->text().toStdString());
    if (typed && done) done(*typed);
    dialog->accept();
  };
  QObject::connect(ok, &QPushButton::clicked, dialog, finish);
  QObject::connect(box, &QLineEdit::returnPressed, dialog, finish);
  box->setFocus();
  box->selectAll();
  dialog->open();
  return dialog;
}

QDialog* askPoints(QWidget* context, std::int64_t most, std::int64_t available,
                   const LoyaltySettings& settings, std::function<void(std::int64_t)> done) {
  const auto& t = TextScope::of(context);
  auto* dialog = pageDialog(context, QStringLiteral("points-dialog"), t.usePoints());
  auto* column = new QVBoxLayout(dialog);
  auto* box = new QLineEdit(QString::number(most), dialog);
  box->setObjectName(QStringLiteral("points-input"));
  column->addWidget(box);
  const QString hint = q(t.pointsAvailable(
      available, Money(IntMath::mul(std::max<std::int64_t>(available, 0), settings.pointValuePaise))
                     .format()));
  auto* note = new QLabel(hint, dialog);
  note->setObjectName(QStringLiteral("points-hint"));
  column->addWidget(note);
  auto* ok = cancelAndDone(dialog, column, QStringLiteral("points"));
  QObject::connect(ok, &QPushButton::clicked, dialog,
                   [dialog, box, note, most, settings, done = std::move(done),
                    bad = q(t.pointsInvalid(settings.minPoints, most))] {
                     const auto count =
                         TotalsModel::checkPoints(box->text().toStdString(), most, settings);
                     if (!count) {
                       note->setText(bad);
                       note->setStyleSheet(QStringLiteral("color: %1;").arg(lossRed().name()));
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
