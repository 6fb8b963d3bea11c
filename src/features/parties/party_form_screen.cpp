// The stored row is read once, from the live row of the party: later changes of the
// party do not overwrite what is being typed. Field errors show only after Save.
#include "features/parties/party_form_screen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/leave_page.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/category_field.h"
#include "core/ui/forms/state_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/narrow.h"
#include "domain/tax/tds_tcs.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString optionalLabel(const AppLocalizations& t, const std::string& label) {
  return q(label) + QLatin1Char(' ') + q(t.optional());
}

QPlainTextEdit* twoLines(QWidget* parent, const char* key) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QLatin1String(key));
  // Tab moves on to the next field instead of putting a tab character into the address.
  edit->setTabChangesFocus(true);
  const int line = edit->fontMetrics().lineSpacing();
  // The height follows the font: with a line spacing of 18 pixels the box is 2 * 18 + 16 = 52
  // pixels high. Longer text scrolls inside it.
  edit->setFixedHeight(2 * line + 16);
  return edit;
}

void setComboTo(QComboBox* combo, const std::optional<std::string>& id) {
  // Row 0 is the "none" entry that refresh() adds first. An id that is not in the list gives -1,
  // which falls back to row 0, as setting -1 would leave the box without a selection.
  const int at = id ? combo->findData(q(*id)) : 0;
  combo->setCurrentIndex(at < 0 ? 0 : at);
}

std::optional<std::string> comboId(const QComboBox* combo) {
  const QVariant data = combo->currentData();
  // The "none" entry carries an empty QVariant, so choosing it gives no id rather than an id of
  // empty text.
  if (!data.isValid() || data.isNull()) return std::nullopt;
  return data.toString().toStdString();
}

}  // namespace

PartyFormScreen::PartyFormScreen(ProviderContainer& container, std::optional<std::string> id,
                                 std::optional<QString> name, Saved saved, QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::move(id), std::move(name)),
      saved_(std::move(saved)) {
  setObjectName(QStringLiteral("party-form"));
  if (model_.editing()) {
    auto provider = partyByIdProvider(*model_.id());
    // Runs for changes of the party until the model has an answer. A result that is still loading
    // returns without marking the model, so the next change tries again; after that the first
    // check makes later calls do nothing.
    auto take = [this, provider] {
      if (model_.loaded()) return;
      const auto row = container_.read(provider);
      if (row.isLoading()) return;
      if (row.hasError()) {
        // An unreadable row offers no Save, as a missing one does.
        showError(this, row.error());
        model_.load(std::nullopt);
      } else {
        model_.load(row.value());
      }
      // The starting point for holdsWork() is taken straight from the loaded values, before they
      // can be edited. If the widgets do not exist yet, fillFromModel() returns at once and
      // ensureBuilt() fills them later.
      start_ = model_.fields();
      fillFromModel();
    };
    partyWatch_ = container_.listen(provider, take);
    // Called directly as well, because the row may already be there, with no further change to
    // announce it.
    take();
  }
  // These listeners carry no values: refresh() and showCategories() read the providers again. Both
  // return at once until the widgets are built, so a notification that comes early does no harm.
  watches_.push_back(
      container_.listen(tdsTcsOnProvider(std::string("tds")), [this] { refresh(); }));
  watches_.push_back(
      container_.listen(tdsTcsOnProvider(std::string("tcs")), [this] { refresh(); }));
  watches_.push_back(
      container_.listen(activeTdsTcsRatesProvider(std::string("tds")), [this] { refresh(); }));
  watches_.push_back(container_.listen(priceListsProvider, [this] { refresh(); }));
  watches_.push_back(container_.listen(partyPricesEditProvider, [this] { refresh(); }));
  watches_.push_back(
      container_.listen(categoriesProvider(std::string("parties")), [this] { showCategories(); }));
  ensureBuilt();
}

bool PartyFormScreen::event(QEvent* event) {
  // The texts are found through the parents, so a page created without one cannot be built in its
  // constructor. Being placed under a new parent gives it another chance.
  if (event->type() == QEvent::ParentChange) ensureBuilt();
  return QWidget::event(event);
}

void PartyFormScreen::ensureBuilt() {
  // The widgets are built once. Without a text scope nothing happens, and a later parent change
  // can try again.
  if (built_ || !TextScope::find(this)) return;
  build();
  // Must be set before the two calls below, since both return early while it is false.
  built_ = true;
  showCategories();
  fillFromModel();
  // For an edit, start_ comes from the loaded row instead. A new party starts from the model's
  // initial fields, so a name handed in by the caller does not count as typed work.
  if (!model_.editing()) {
    start_ = model_.fields();
    name_->setFocus();
  }
}

bool PartyFormScreen::holdsWork() const {
  // False before there is a starting point and while a save is running. Typing something and then
  // restoring the old text also gives false, as the fields are compared by value.
  return start_ && model_.loaded() && !model_.saving() && model_.fields() != *start_;
}

void PartyFormScreen::leaveThen(std::function<void()> next) {
  leaveFormThen(container_, this, holdsWork(), QStringLiteral("party-form-leave"), std::move(next));
}

void PartyFormScreen::build() {
  const auto& t = TextScope::of(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);

  body_ = new QWidget();
  auto* column = new QVBoxLayout(body_);
  // Adds an optional caption, the input and a hidden error label below it. The label is filed in
  // errors_ under the key, where showErrors() looks it up. The input may be a whole row, as with
  // the phone and its "+91" prefix.
  auto field = [this](QVBoxLayout* into, QWidget* owner, const std::string& key,
                      const QString& label, QWidget* input) {
    if (!label.isEmpty()) into->addWidget(new QLabel(label, owner));
    into->addWidget(input);
    auto* error = new QLabel(owner);
    error->setObjectName(q(key) + QStringLiteral("-error"));
    error->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
    error->setWordWrap(true);
    error->hide();
    into->addWidget(error);
    errors_[key] = error;
  };

  title_ = new QLabel(q(model_.editing() ? t.editParty() : t.addParty()), body_);
  title_->setObjectName(QStringLiteral("party-form-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title_);

  name_ = new QLineEdit(body_);
  name_->setObjectName(QStringLiteral("party-name"));
  field(column, body_, "party-name", q(t.partyName()), name_);

  auto* phoneRow = new QWidget(body_);
  auto* phoneLine = new QHBoxLayout(phoneRow);
  phoneLine->setContentsMargins(0, 0, 0, 0);
  phoneLine->addWidget(new QLabel(QStringLiteral("+91 "), phoneRow));
  phone_ = new QLineEdit(phoneRow);
  phone_->setObjectName(QStringLiteral("party-phone"));
  phone_->setMaxLength(10);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // Typed or pasted text with anything but digits is refused, so the "+91" shown beside the field
  // cannot be entered a second time.
  phone_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), phone_));
  phoneLine->addWidget(phone_, 1);
  field(column, body_, "party-phone", optionalLabel(t, t.phone()), phoneRow);

  openingBlock_ = new QWidget(body_);
  auto* opening = new QVBoxLayout(openingBlock_);
  opening->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(q(t.openingBalance()), openingBlock_);
  heading->setProperty("textStyle", QStringLiteral("titleSmall"));
  opening->addWidget(heading);
  auto* choice = new QHBoxLayout();
  owesMe_ = new QRadioButton(q(t.openingGet()), openingBlock_);
  owesMe_->setObjectName(QStringLiteral("party-opening-get"));
  iOwe_ = new QRadioButton(q(t.openingGive()), openingBlock_);
  iOwe_->setObjectName(QStringLiteral("party-opening-give"));
  auto* direction = new QButtonGroup(openingBlock_);
  direction->addButton(owesMe_);
  direction->addButton(iOwe_);
  choice->addWidget(owesMe_);
  choice->addWidget(iOwe_);
  choice->addStretch(1);
  opening->addLayout(choice);
  auto* amountRow = new QWidget(openingBlock_);
  auto* amountLine = new QHBoxLayout(amountRow);
  amountLine->setContentsMargins(0, 0, 0, 0);
  amountLine->addWidget(new QLabel(QStringLiteral("₹ "), amountRow));
  opening_ = new QLineEdit(amountRow);
  opening_->setObjectName(QStringLiteral("party-opening"));
  opening_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  amountLine->addWidget(opening_, 1);
  field(opening, openingBlock_, "party-opening", optionalLabel(t, t.amount()), amountRow);
  column->addWidget(openingBlock_);

  moreDetails_ = new QPushButton(q(t.moreDetails()), body_);
  moreDetails_->setObjectName(QStringLiteral("party-more-details"));
  moreDetails_->setProperty("variant", QStringLiteral("text"));
  moreDetails_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  column->addWidget(moreDetails_, 0, Qt::AlignLeft);

  details_ = new QWidget(body_);
  details_->setObjectName(QStringLiteral("party-details"));
  auto* more = new QVBoxLayout(details_);
  more->setContentsMargins(0, 0, 0, 0);
  category_ = new CategoryField(t, {}, std::nullopt, QStringLiteral("category"), 50, details_);
  more->addWidget(category_);

  auto* limitRow = new QWidget(details_);
  auto* limitLine = new QHBoxLayout(limitRow);
  limitLine->setContentsMargins(0, 0, 0, 0);
  limitLine->addWidget(new QLabel(QStringLiteral("₹ "), limitRow));
  creditLimit_ = new QLineEdit(limitRow);
  creditLimit_->setObjectName(QStringLiteral("party-credit-limit"));
  creditLimit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  limitLine->addWidget(creditLimit_, 1);
  field(more, details_, "party-credit-limit", optionalLabel(t, t.creditLimit()), limitRow);
  auto* limitHint = new QLabel(q(t.creditLimitHint()), details_);
  limitHint->setProperty("textStyle", QStringLiteral("bodySmall"));
  more->addWidget(limitHint);

  priceListRow_ = new QWidget(details_);
  auto* listColumn = new QVBoxLayout(priceListRow_);
  listColumn->setContentsMargins(0, 0, 0, 0);
  listColumn->addWidget(new QLabel(q(t.priceListForCustomer()), priceListRow_));
  priceList_ = new QComboBox(priceListRow_);
  priceList_->setObjectName(QStringLiteral("party-price-list"));
  listColumn->addWidget(priceList_);
  more->addWidget(priceListRow_);

  commission_ = new QCheckBox(q(t.getsCommission()), details_);
  commission_->setObjectName(QStringLiteral("party-gets-commission"));
  commission_->setToolTip(q(t.getsCommissionHint()));
  more->addWidget(commission_);
  auto* commissionHint = new QLabel(q(t.getsCommissionHint()), details_);
  commissionHint->setProperty("textStyle", QStringLiteral("bodySmall"));
  more->addWidget(commissionHint);

  commissionRow_ = new QWidget(details_);
  auto* commissionColumn = new QVBoxLayout(commissionRow_);
  commissionColumn->setContentsMargins(0, 0, 0, 0);
  auto* commissionLine = new QHBoxLayout();
  commissionPercent_ = new QRadioButton(q(t.commissionPercent()), commissionRow_);
  commissionPercent_->setObjectName(QStringLiteral("party-commission-percent"));
  commissionAmount_ = new QRadioButton(q(t.commissionPerBill()), commissionRow_);
  commissionAmount_->setObjectName(QStringLiteral("party-commission-amount"));
  auto* kinds = new QButtonGroup(commissionRow_);
  kinds->addButton(commissionPercent_);
  kinds->addButton(commissionAmount_);
  commissionLine->addWidget(commissionPercent_);
  commissionLine->addWidget(commissionAmount_);
  commissionPrefix_ = new QLabel(QStringLiteral("₹ "), commissionRow_);
  commissionLine->addWidget(commissionPrefix_);
  commissionValue_ = new QLineEdit(commissionRow_);
  commissionValue_->setObjectName(QStringLiteral("party-commission"));
  commissionValue_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  commissionLine->addWidget(commissionValue_, 1);
  commissionSuffix_ = new QLabel(QStringLiteral("%"), commissionRow_);
  commissionLine->addWidget(commissionSuffix_);
  commissionColumn->addLayout(commissionLine);
  // The inputs already sit in the line above, so an empty widget stands in for the input here. The
  // call is made for its error label, which showErrors() needs under "party-commission".
  field(commissionColumn, commissionRow_, "party-commission", {}, new QWidget(commissionRow_));
  more->addWidget(commissionRow_);

  address_ = twoLines(details_, "party-address");
  field(more, details_, "party-address", optionalLabel(t, t.billingAddress()), address_);
  shipping_ = twoLines(details_, "party-shipping");
  field(more, details_, "party-shipping", optionalLabel(t, t.partyShippingAddress()), shipping_);
  gstAddress_ = twoLines(details_, "party-gst-address");
  field(more, details_, "party-gst-address", optionalLabel(t, t.gstAddress()), gstAddress_);

  pincode_ = new QLineEdit(details_);
  pincode_->setObjectName(QStringLiteral("party-pincode"));
  pincode_->setMaxLength(6);
  pincode_->setInputMethodHints(Qt::ImhDigitsOnly);
  field(more, details_, "party-pincode", optionalLabel(t, t.ifPincode()), pincode_);

  state_ = new StatePicker(
      t, std::nullopt,
      [this](const std::optional<QString>& code) { model_.fields().stateCode = code; }, true,
      details_);
  state_->setObjectName(QStringLiteral("party-state"));
  more->addWidget(state_);

  gstin_ = new QLineEdit(details_);
  gstin_->setObjectName(QStringLiteral("party-gstin"));
  gstin_->setMaxLength(15);
  field(more, details_, "party-gstin", optionalLabel(t, t.gstin()), gstin_);

  panRow_ = new QWidget(details_);
  auto* panColumn = new QVBoxLayout(panRow_);
  panColumn->setContentsMargins(0, 0, 0, 0);
  pan_ = new QLineEdit(panRow_);
  pan_->setObjectName(QStringLiteral("party-pan"));
  pan_->setMaxLength(10);
  field(panColumn, panRow_, "party-pan", optionalLabel(t, t.ttPan()), pan_);
  more->addWidget(panRow_);

  tdsRow_ = new QWidget(details_);
  auto* tdsColumn = new QVBoxLayout(tdsRow_);
  tdsColumn->setContentsMargins(0, 0, 0, 0);
  tdsColumn->addWidget(new QLabel(q(t.ttUsualTds()), tdsRow_));
  tdsRate_ = new QComboBox(tdsRow_);
  tdsRate_->setObjectName(QStringLiteral("party-tds-rate"));
  tdsColumn->addWidget(tdsRate_);
  more->addWidget(tdsRow_);
  column->addWidget(details_);

  save_ = new QPushButton(q(t.save()), body_);
  save_->setObjectName(QStringLiteral("party-save"));
  column->addWidget(save_, 0, Qt::AlignRight);
  column->addStretch(1);
  // The body is put into the scroll area last, once its layout is complete. The scroll area then
  // owns the wrapper around it.
  scroll->setWidget(new Narrow(body_, 640));

  // Input goes straight into the model; the page only mirrors what the model holds.
  auto typed = [this](QLineEdit* edit, QString PartyFormFields::*member) {
    connect(edit, &QLineEdit::textChanged, this, [this, member](const QString& text) {
      // textChanged fires for setText() too, so the flag keeps the page's own filling out of the
      // model. Without it, a stored pincode longer than the 6 characters the box accepts would be
      // cut and the cut text written back, making an untouched form look edited.
      if (!filling_) model_.fields().*member = text;
    });
  };
  typed(name_, &PartyFormFields::name);
  typed(phone_, &PartyFormFields::phone);
  typed(opening_, &PartyFormFields::opening);
  typed(category_->lineEdit(), &PartyFormFields::category);
  typed(creditLimit_, &PartyFormFields::creditLimit);
  typed(commissionValue_, &PartyFormFields::commissionValue);
  typed(pincode_, &PartyFormFields::pincode);
  auto lines = [this](QPlainTextEdit* edit, QString PartyFormFields::*member) {
    // This signal does not carry the text, so the handler reads it from the edit. The same flag
    // keeps filling apart from typing.
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, member] {
      if (!filling_) model_.fields().*member = edit->toPlainText();
    });
  };
  lines(address_, &PartyFormFields::address);
  lines(shipping_, &PartyFormFields::shippingAddress);
  lines(gstAddress_, &PartyFormFields::gstAddress);
  // textEdited fires for the user's typing but not for setText(), so putting the capitals back
  // does not call this handler again. refresh() follows because the visibility of the PAN row
  // depends on the text.
  connect(pan_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.fields().pan = text.toUpper();
    pan_->setText(model_.fields().pan);
    refresh();
  });
  // A GSTIN can also change the state and the PAN, so the whole form is filled from the model
  // again and not just this field.
  connect(gstin_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.setGstin(text.toUpper(), tdsOn() || tcsOn());
    fillFromModel();
  });
  // The two buttons are exclusive, so choosing the other one unchecks this one. Listening to one
  // button therefore covers both directions.
  connect(owesMe_, &QRadioButton::toggled, this,
          [this](bool on) { model_.fields().theyOweMe = on; });
  connect(moreDetails_, &QPushButton::clicked, this, [this] {
    model_.openDetails();
    refresh();
  });
  // clicked fires for the user and not for setChecked(), which refresh() calls. The page can
  // therefore mirror the model without changing it.
  connect(commission_, &QCheckBox::clicked, this, [this](bool on) {
    model_.setCommission(on);
    fillFromModel();
  });
  connect(commissionPercent_, &QRadioButton::clicked, this, [this] {
    model_.fields().commissionKind = "percent";
    refresh();
  });
  connect(commissionAmount_, &QRadioButton::clicked, this, [this] {
    model_.fields().commissionKind = "amount";
    refresh();
  });
  // activated reports the user's choice alone. refresh() clears and refills this list, and a
  // signal that also fired for those steps would replace the chosen id with none.
  connect(priceList_, &QComboBox::activated, this,
          [this] { model_.fields().priceListId = comboId(priceList_); });
  connect(tdsRate_, &QComboBox::activated, this,
          [this] { model_.fields().tdsRateId = comboId(tdsRate_); });
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
}

// Puts the model's values into the fields without feeding them back.
void PartyFormScreen::fillFromModel() {
  if (!built_) return;
  // The signals of setText() and setPlainText() are handled before those calls return, so a plain
  // flag held until the last field is filled is enough.
  filling_ = true;
  const PartyFormFields& f = model_.fields();
  auto set = [](QLineEdit* edit, const QString& text) {
    // An unchanged field is left alone, because setText() would drop its selection and undo
    // history.
    if (edit->text() == text) return;
    const int at = edit->cursorPosition();  // a capitalised letter keeps the typing place
    edit->setText(text);
    // setText() moves the cursor to the end, so the old place is restored, limited to the new
    // length: a cursor at 8 in a text that is now 5 long goes to 5.
    edit->setCursorPosition(std::min<int>(at, static_cast<int>(text.size())));
  };
  auto setLines = [](QPlainTextEdit* edit, const QString& text) {
    // The comparison keeps the cursor in the address where it is, since setPlainText() would send
    // it to the start.
    if (edit->toPlainText() != text) edit->setPlainText(text);
  };
  set(name_, f.name);
  set(phone_, f.phone);
  set(opening_, f.opening);
  set(category_->lineEdit(), f.category);
  set(creditLimit_, f.creditLimit);
  set(commissionValue_, f.commissionValue);
  set(pincode_, f.pincode);
  set(gstin_, f.gstin);
  set(pan_, f.pan);
  setLines(address_, f.address);
  setLines(shipping_, f.shippingAddress);
  setLines(gstAddress_, f.gstAddress);
  (f.theyOweMe ? owesMe_ : iOwe_)->setChecked(true);
  // No state, or a code that is not in the list, selects the first row.
  const int state = f.stateCode ? state_->comboBox()->findData(*f.stateCode) : 0;
  state_->comboBox()->setCurrentIndex(state < 0 ? 0 : state);
  filling_ = false;
  refresh();
}

void PartyFormScreen::showCategories() {
  if (!built_) return;
  const auto list = container_.read(categoriesProvider(std::string("parties")));
  QStringList names;
  // While the list is loading or could not be read there are no values, and the field simply gets
  // no suggestions.
  if (const auto* values = list.valueOrNull())
    for (const auto& v : *values) names.append(q(v));
  category_->setSuggestions(names);
}

bool PartyFormScreen::tdsOn() const {
  return container_.read(tdsTcsOnProvider(std::string("tds")));
}

bool PartyFormScreen::tcsOn() const {
  return container_.read(tdsTcsOnProvider(std::string("tcs")));
}

void PartyFormScreen::refresh() {
  if (!built_) return;
  const auto& t = TextScope::of(this);
  const PartyFormFields& f = model_.fields();
  // Separates three situations: an edit that is not loaded has a disabled body and no Save, one
  // whose party was not found has an enabled body but still no Save, and otherwise Save shows and
  // is merely disabled during a save.
  const bool usable = model_.loaded() && model_.canSave();
  body_->setEnabled(model_.loaded());
  save_->setVisible(usable);
  save_->setEnabled(usable && !model_.saving());
  openingBlock_->setVisible(!model_.editing());
  // The button and the section take turns: opening the details hides the button, and nothing on
  // the page closes them again.
  moreDetails_->setVisible(!model_.detailsOpen());
  details_->setVisible(model_.detailsOpen());

  commission_->setChecked(f.commissionKind.has_value());
  commissionRow_->setVisible(f.commissionKind.has_value());
  // With no kind chosen this is false, which is why the amount button below tests the kind as
  // well.
  const bool percent = f.commissionKind == std::optional<std::string>("percent");
  commissionPercent_->setChecked(percent);
  commissionAmount_->setChecked(f.commissionKind && !percent);
  commissionPrefix_->setVisible(!percent);
  commissionSuffix_->setVisible(percent);

  const auto lists = container_.read(priceListsProvider);
  const auto* priceLists = lists.valueOrNull();
  // The row needs the price setting to be on and at least one list to choose from. While it is
  // hidden the model keeps its price list, so saving does not drop it.
  const bool listsShown =
      container_.read(partyPricesEditProvider) && priceLists && !priceLists->empty();
  priceListRow_->setVisible(listsShown);
  if (listsShown) {
    // Rebuilt on each refresh so that new or renamed lists appear. The choice is then restored
    // from the model and not from the old row number, which may have moved.
    priceList_->clear();
    priceList_->addItem(q(t.priceListNoList()), QVariant());
    for (const auto& list : *priceLists) priceList_->addItem(q(list.name), q(list.id));
    setComboTo(priceList_, f.priceListId);
  }

  const bool tds = tdsOn();
  panRow_->setVisible(model_.panShown(tds, tcsOn()));
  const auto rates = container_.read(activeTdsTcsRatesProvider(std::string("tds")));
  const auto* active = rates.valueOrNull();
  // Both the tax setting and at least one active rate are needed. The null test comes before
  // empty() because the rates may not have been read yet.
  const bool ratesShown = tds && active && !active->empty();
  tdsRow_->setVisible(ratesShown);
  if (ratesShown) {
    tdsRate_->clear();
    tdsRate_->addItem(q(t.ttNoTds()), QVariant());
    for (const auto& rate : *active)
      tdsRate_->addItem(q(rate.name + " " + TdsTcs::percentLabel(rate.rateMilliPct) + "%"),
                        q(rate.id));
    // The model decides what to show, so an inactive rate appears as "no TDS" here while its id
    // stays in the fields.
    setComboTo(tdsRate_, model_.shownTdsRate(*active));
  }
}

void PartyFormScreen::showErrors(const PartyFormErrors& e) {
  // Pairs each message with the key its label was given in build(). The entries point into the
  // errors passed in, which outlive this call.
  const std::pair<const char*, const std::optional<QString>*> shown[] = {
      {"party-name", &e.name},
      {"party-phone", &e.phone},
      {"party-opening", &e.opening},
      {"party-credit-limit", &e.creditLimit},
      {"party-commission", &e.commissionValue},
      {"party-pincode", &e.pincode},
      {"party-gstin", &e.gstin},
      {"party-pan", &e.pan}};
  for (const auto& [key, error] : shown) {
    // at() throws for an unknown key, so a new entry in the table above also needs a field() call
    // in build().
    QLabel* label = errors_.at(key);
    label->setText(error->value_or(QString()));
    // Labels without a message are hidden again, so pressing Save a second time clears the errors
    // that have been put right.
    label->setVisible(error->has_value());
  }
}

void PartyFormScreen::save() {
  // Repeats the conditions behind the button's state, so a save cannot start twice or for a party
  // that was not found.
  if (model_.saving() || !model_.loaded() || !model_.canSave()) return;
  const auto errors = model_.check(TextScope::of(this));
  showErrors(errors);
  if (errors.any()) return;
  // Set before the work is handed over, so the button is already disabled while it runs. From here
  // on, each way out has to reach finishSave(), or Save would stay disabled.
  model_.setSaving(true);
  refresh();
  try {
    auto repository = container_.read(repositoryProvider);
    // Runs when the background work has finished, by which time the outer try may have been left,
    // so it needs a catch of its own. A failure is shown, and start_ keeps its old value so the
    // typed text still counts as unsaved.
    auto done = [this](BackgroundResult<std::string>& result) {
      try {
        const std::string id = result.value();
        // Saved: nothing typed is lost when the page goes now.
        start_ = model_.fields();
        // The page is put back in order before saved_ is called, since that callback may leave the
        // page.
        finishSave();
        if (saved_) saved_(id);
      } catch (...) {
        showError(this, std::current_exception());
        finishSave();
      }
    };
    // The payload is worked out while the task is being created and travels with it as a copy. The
    // background work therefore uses neither the model nor the widgets.
    if (model_.editing()) {
      const std::string id = *model_.id();
      container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [repository, id, changes = model_.changes()] {
                // An update gives back the id that was already known, so done receives the party's
                // id for an edit just as it does for a new party.
                repository->updateParty(id, changes);
                return id;
              },
              done, this);
    } else {
      container_.read(backgroundRunnerProvider)
          ->runInBackground(
              [repository, input = model_.creation()] { return repository->addParty(input); }, done,
              this);
    }
  } catch (...) {
    // Reached when the work could not be prepared or started. done will not clear the saving flag
    // in that case, so it is cleared here.
    showError(this, std::current_exception());
    finishSave();
  }
}

void PartyFormScreen::finishSave() {
  model_.setSaving(false);
  refresh();
}

}  // namespace morvane
