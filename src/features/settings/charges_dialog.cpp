/*
 * Builds the widgets for the three charge slots and copies what the user enters into form_ through
 * their signals, so the form, and not the widgets, holds the state that gets saved. A change of
 * the master switch or of a taxed box runs showState, which enables, shows and hides widgets. A
 * change of the tax rates runs showRates, which refills the rate boxes and ends in showState.
 * Saving asks the form for a problem first and then hands a built copy to the write.
 */
#include "features/settings/charges_dialog.h"

#include "app/business/business_row_providers.h"
#include "app/live/setup_providers.h"
#include "data/repositories/billing_repository.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/settings_write.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Gives nothing both while the provider has no value and when that value holds no row, so the
// caller has one empty case to handle.
std::optional<std::string> settingsOf(ProviderContainer& container) {
  const auto row = container.read(businessProvider);
  const auto* value = row.valueOrNull();
  if (!value || !*value) return std::nullopt;
  return (*value)->transactionSettings;
}

QString problemText(const AppLocalizations& t, ChargesProblem problem) {
  switch (problem) {
    case ChargesProblem::nameNeeded:
      return q(t.chargesNameNeeded());
    case ChargesProblem::badSac:
      return q(t.chargesBadSac());
    // Leaves the switch for the return below it, so the function returns a text on every path.
    case ChargesProblem::rateNeeded:
      break;
  }
  return q(t.chargesRateNeeded());
}

}  // namespace

ChargesDialog::ChargesDialog(ProviderContainer& container, bool mayEdit, QWidget* parent)
    : QDialog(parent), container_(container), mayEdit_(mayEdit), form_([&] {
        // The form's constructor takes a view into this local string, which stays alive until the
        // form has been built.
        const auto settings = settingsOf(container);
        return ChargesForm(settings ? std::optional<std::string_view>(*settings) : std::nullopt);
      }()) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("chargesTitle"));
  setWindowTitle(q(t.chargesTitle()));
  setMinimumWidth(760);
  auto* column = new QVBoxLayout(this);
  master_ = new QCheckBox(q(t.chargesEnable()), this);
  master_->setObjectName(QStringLiteral("chargesEnable"));
  // Checked before the signal is connected: the handler runs showState, which would reach slot
  // widgets that do not exist yet.
  master_->setChecked(form_.charges().on);
  connect(master_, &QCheckBox::toggled, this, [this](bool on) {
    form_.setOn(on);
    showState();
  });
  column->addWidget(master_);
  auto* hint = new QLabel(q(t.chargesHint()), this);
  hint->setWordWrap(true);
  column->addWidget(hint);

  auto* body = addScrollingBody(this, column);
  auto* grid = new QGridLayout(body);
  for (int i = 0; i < 3; ++i) {
    Slot& s = slots_[std::size_t(i)];
    const AdditionalCharge& charge = form_.charges().list[std::size_t(i)];
    // Object names count from 1 while the slots count from 0, so slot 0 owns "charge-on-1".
    const QString n = QString::number(i + 1);
    s.on = new QCheckBox(body);
    s.on->setObjectName("charge-on-" + n);
    s.on->setChecked(charge.on);
    connect(s.on, &QCheckBox::toggled, this, [this, i](bool on) { form_.setSlotOn(i, on); });
    auto* nameColumn = new QVBoxLayout();
    nameColumn->addWidget(new QLabel(q(t.chargeName(i + 1)), body));
    s.name = new QLineEdit(q(form_.name(i)), body);
    s.name->setObjectName("charge-name-" + n);
    s.name->setMaxLength(30);
    connect(s.name, &QLineEdit::textChanged, this,
            [this, i](const QString& text) { form_.setName(i, text.toStdString()); });
    nameColumn->addWidget(s.name);
    s.kind = new QComboBox(body);
    s.kind->setObjectName("charge-kind-" + n);
    s.kind->addItem(q(t.chargeAmount()));
    s.kind->addItem(q(t.chargeOfGoods()));
    // Index 0 is the amount and index 1 the percentage; this and the handler below depend on the
    // order of the two addItem calls.
    s.kind->setCurrentIndex(charge.percent ? 1 : 0);
    connect(s.kind, &QComboBox::currentIndexChanged, this,
            [this, i](int index) { form_.setPercent(i, index == 1); });
    nameColumn->addWidget(s.kind);
    auto* sacColumn = new QVBoxLayout();
    sacColumn->addWidget(new QLabel(q(t.chargeSac()), body));
    s.sac = new QLineEdit(q(form_.sac(i)), body);
    s.sac->setObjectName("charge-sac-" + n);
    s.sac->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(s.sac, &QLineEdit::textChanged, this,
            [this, i](const QString& text) { form_.setSac(i, text.toStdString()); });
    sacColumn->addWidget(s.sac);
    sacColumn->addWidget(new QLabel(q(t.chargeSacHint()), body));
    auto* taxColumn = new QVBoxLayout();
    s.taxed = new QCheckBox(q(t.chargeTaxed()), body);
    s.taxed->setObjectName("charge-taxed-" + n);
    s.taxed->setChecked(charge.taxed);
    connect(s.taxed, &QCheckBox::toggled, this, [this, i](bool on) {
      form_.setTaxed(i, on);
      showState();
    });
    taxColumn->addWidget(s.taxed);
    s.rate = new QComboBox(body);
    s.rate->setObjectName("charge-rate-" + n);
    s.rate->setPlaceholderText(q(t.actTaxRate()));
    // activated reports a choice by the user and stays silent when showRates clears and refills
    // the box, so a refill cannot overwrite the rate id held in the form.
    connect(s.rate, &QComboBox::activated, this, [this, i](int index) {
      const QVariant id = slots_[std::size_t(i)].rate->itemData(index);
      if (id.isValid()) form_.setRate(i, id.toString().toStdString());
    });
    taxColumn->addWidget(s.rate);
    grid->addWidget(s.on, i, 0, Qt::AlignTop);
    grid->addLayout(nameColumn, i, 1);
    grid->addLayout(sacColumn, i, 2);
    grid->addLayout(taxColumn, i, 3);
  }
  QPushButton* ok = addCancelAndSave(this, column, t, [this] { save(); });
  ok->setEnabled(mayEdit_);

  ratesWatch_ = container_.listen(taxRatesProvider, [this] { showRates(); });
  showRates();
}

// Rates without a value yet count as an empty list. The form keeps its rate id even while the box
// cannot show it, so the selection returns when a later list offers that id again.
void ChargesDialog::showRates() {
  const auto rates = container_.read(taxRatesProvider);
  offered_ = ChargesForm::offeredRates(rates.hasValue() ? rates.value() : std::vector<TaxRate>{});
  for (int i = 0; i < 3; ++i) {
    QComboBox* box = slots_[std::size_t(i)].rate;
    box->clear();
    for (const auto& r : offered_) box->addItem(q(r.label), q(r.id));
    const auto shown = form_.shownRate(i, offered_);
    // Index -1 selects nothing, which leaves the placeholder text showing.
    box->setCurrentIndex(shown ? box->findData(q(*shown)) : -1);
  }
  showState();
}

// The master switch depends on the edit flag alone; if it followed rowsEditable like the slots, it
// could not be turned on again once off.
void ChargesDialog::showState() {
  master_->setEnabled(mayEdit_);
  const bool rows = form_.rowsEditable(mayEdit_);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& s = slots_[i];
    for (QWidget* w : std::initializer_list<QWidget*>{s.on, s.name, s.kind, s.sac, s.taxed, s.rate})
      w->setEnabled(rows);
    s.rate->setVisible(form_.charges().list[i].taxed);
  }
}

void ChargesDialog::save() {
  if (const auto problem = form_.problem()) {
    showMessage(this, problemText(TextScope::ofOrEnglish(this), *problem));
    return;
  }
  // The write captures its own copy of the charges and does not depend on form_ while it runs.
  const AdditionalCharges charges = form_.built();
  runSettingsWrite(
      container_, this,
      [charges](BillingRepository& repository) { repository.saveCharges(charges); },
      [this] { accept(); });
}

}  // namespace morvane
