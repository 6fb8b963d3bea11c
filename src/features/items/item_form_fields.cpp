/*
 * Builds the product form's widgets once and keeps them in step with an ItemFormModel, which holds
 * the values. An edit runs a handler that writes the model and, where other parts depend on the
 * value, asks the page through actions_ for a follow or a reshape. In the other direction,
 * reshape() shows and hides the sections and copies the model into the widgets, and it ends with
 * follow(), the lighter step that refreshes the chips, the worked-out price and the MRP warning.
 * Values copied from the model must not come back as edits, so signals are blocked or the handlers
 * listen to signals that only the user triggers. check() judges the texts and puts the errors
 * under their fields.
 */
#include "features/items/item_form_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/live/item_providers.h"
#include "app/live/setup_providers.h"
#include "core/ui/forms/category_field.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/anchored_panel.h"
#include "core/ui/widgets/combo_choices.h"
#include "core/ui/widgets/shown_values.h"
#include "core/ui/widgets/standard_icons.h"
#include "features/items/hsn_suggestions.h"
#include "features/items/opening_stock_block.h"
#include "features/items/price_row.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString optionalLabel(const AppLocalizations& t, const std::string& label) {
  return q(label) + QLatin1Char(' ') + q(t.optional());
}

// A value that is still loading or has failed reads as an empty list, so the combos fall back to
// their fixed first entry. The list is copied, so the result does not depend on the provider's
// value staying alive.
template <class T>
std::vector<T> listOr(const AsyncValue<std::vector<T>>& value) {
  const auto* v = value.valueOrNull();
  return v ? *v : std::vector<T>{};
}

QStringList qList(const std::vector<std::string>& list) {
  QStringList out;
  for (const auto& s : list) out << q(s);
  return out;
}

// Index 0 is the "none" entry of the combos filled below, so an unset id and an id that is not in
// the list both land there. With the entries none, "a", "b", the id "b" gives 2, while "c" and an
// unset id give 0. Callers must put the none entry first.
int indexOf(const std::vector<Choice>& entries, const std::optional<std::string>& id) {
  if (!id) return 0;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].data == QVariant(q(*id))) return static_cast<int>(i);
  return 0;
}

// The way back from indexOf(): the none entry carries an invalid QVariant and becomes nullopt, as
// does an index out of range such as -1, for which itemData() also returns an invalid value.
std::optional<std::string> comboId(const QComboBox* combo, int index) {
  const QVariant data = combo->itemData(index);
  if (!data.isValid() || data.isNull()) return std::nullopt;
  return data.toString().toStdString();
}

// Entry 0 means that the price includes tax, entry 1 that it does not. Signals are blocked so that
// showing the model's flag is not taken for a choice by the user.
void setTax(QComboBox* box, bool includesTax) {
  const int at = includesTax ? 0 : 1;
  if (box->currentIndex() == at) return;
  const QSignalBlocker quiet(box);
  box->setCurrentIndex(at);
}

// The box that holds a field with its label: shown and hidden as one.
QWidget* boxOf(QWidget* field) { return field->parentWidget(); }

// A segmented choice of checkable buttons, keyed key + "-" + value inside a box keyed key.
QWidget* segments(QWidget* parent, const QString& key,
                  const std::vector<std::pair<std::string, QString>>& entries,
                  std::function<void(const std::string&)> chosen) {
  auto* box = new QWidget(parent);
  box->setObjectName(key);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  for (const auto& [value, label] : entries) {
    auto* button = new QPushButton(label, box);
    button->setObjectName(key + QLatin1Char('-') + q(value));
    button->setProperty("segment", q(value));
    button->setCheckable(true);
    // clicked is sent for a press but not for setChecked(), so showSegments() can mark a button
    // without calling chosen. The buttons are in no exclusive group: a press toggles that one
    // button, and the other one stays checked until the reshape asked for by chosen sets the whole
    // row from the model.
    QObject::connect(button, &QPushButton::clicked, box, [chosen, value = value] {
      if (chosen) chosen(value);
    });
    line->addWidget(button);
  }
  line->addStretch(1);
  return box;
}

// Compares the "segment" property, not the label, so the translated texts play no part. A current
// value that matches no button leaves the row with nothing checked.
void showSegments(QWidget* box, const std::string& current, bool enabled) {
  for (auto* button : box->findChildren<QPushButton*>()) {
    button->setChecked(button->property("segment").toString() == q(current));
    button->setEnabled(enabled);
  }
}

}  // namespace

// The handlers made in build() keep references to strings and flags inside the model, so the model
// must outlive the form and those members must stay at their addresses.
ItemFormFields::ItemFormFields(ProviderContainer& container, ItemFormModel& model, Actions actions,
                               QWidget* parent)
    : QWidget(parent), container_(container), model_(model), actions_(std::move(actions)) {
  build();
}

void ItemFormFields::build() {
  // The texts read here are fixed into the widgets for good. reshape() reads the texts again, but
  // just for the labels it sets itself, such as the unit summary and the HSN/SAC title.
  const auto& t = TextScope::ofOrEnglish(parentWidget() ? parentWidget() : this);
  auto* form = new QVBoxLayout(this);
  form->setContentsMargins(16, 16, 16, 16);
  // The helper lambdas below capture form and parent by reference and put new widgets wherever the
  // two point at that moment; the details section redirects both for a while. These locals end
  // with build(), so a signal handler must copy what it needs and not capture them by reference.
  QWidget* parent = this;
  // Handlers keep a copy of this small lambda. The callback in actions_ is looked up when the
  // event happens, and an unset one is skipped.
  const auto follow = [this] {
    if (actions_.follow) actions_.follow();
  };
  const auto reshape = [this] {
    if (actions_.reshape) actions_.reshape();
  };

  // check() finds the label again by key, so the key here must be the one used there. An error
  // under a key without a label would still fail the check but show nothing.
  auto errorUnder = [&](QVBoxLayout* column, const QString& key) {
    auto* label = new QLabel(parent);
    label->setObjectName(key + QStringLiteral("-error"));
    label->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
    label->hide();
    column->addWidget(label);
    errors_[key] = label;
  };
  // A labelled text field writing into target; refresh: the page follows each change.
  auto textField = [&](const QString& key, const QString& label, std::string& target, int maxLength,
                       bool refresh, bool checked = false) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(label, box);
    column->addWidget(title);
    // The text is set before the connection is made, so filling the field does not count as an
    // edit. A maxLength of 0 leaves QLineEdit's own limit in place.
    auto* edit = new QLineEdit(q(target), box);
    edit->setObjectName(key);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    // target is itself a reference, so capturing it by reference binds the handler to the model's
    // string, which lives on after this call.
    connect(edit, &QLineEdit::textChanged, this, [&target, refresh, follow](const QString& text) {
      target = text.toStdString();
      if (refresh) follow();
    });
    // Pairs the line edit with a way to read its model value, for showValues(). A field left out
    // of shown_ would keep its old text when the model changes by some other way than typing.
    shown_.push_back({edit, [&target] { return target; }});
    column->addWidget(edit);
    if (checked) errorUnder(column, key);
    form->addWidget(box);
    return edit;
  };
  auto heading = [&](const std::string& text) {
    auto* label = new QLabel(q(text), parent);
    label->setProperty("textStyle", QStringLiteral("titleMedium"));
    label->setContentsMargins(0, 12, 0, 4);
    form->addWidget(label);
    return label;
  };
  // Binds a money field to the model through get and set but does not place it; the caller puts it
  // into a column or a PriceRow. get is called first and moved into shown_ last, because a
  // moved-from function can no longer be relied on.
  auto money = [&](const char* key, const QString& label, bool percent,
                   std::function<std::string()> get, std::function<void(const std::string&)> set) {
    auto* field = new MoneyField(QLatin1String(key), label, percent, parent);
    field->edit()->setText(q(get()));
    connect(field, &MoneyField::edited, this, [set = std::move(set), follow](const std::string& v) {
      set(v);
      follow();
    });
    shown_.push_back({field->edit(), std::move(get)});
    return field;
  };
  auto price = [&](const char* key, const QString& label, PriceKind kind) {
    return money(
        key, label, false, [this, kind] { return model_.prices.text(kind); },
        [this, kind](const std::string& v) { model_.prices.setText(kind, v); });
  };
  // Asks for a reshape and not a follow, because a new level can change what the price fields and
  // level boxes say, and follow() refreshes neither of them.
  auto level = [&](PriceKind kind) {
    return levelChoice(parent, kind, [this, kind, reshape](int at) {
      model_.prices.setLevel(kind, at);
      reshape();
    });
  };
  auto tax = [&](const char* key, bool& flag) {
    return taxChoice(parent, QLatin1String(key), t, flag, [&flag, follow](bool on) {
      flag = on;
      follow();
    });
  };
  // A switch, with its hint below; both sit in a box of their own.
  auto checkBox = [&](const char* key, const std::string& text, std::function<void(bool)> set,
                      const std::string& hint = {}) {
    // The check box starts unchecked whatever the model says; reshape() brings in the model's
    // value through showChecked(). Hiding must go through boxOf(), which returns this holder, or
    // the hint would stay behind. key may be null, and the box then gets no object name.
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* box = new QCheckBox(q(text), holder);
    if (key) box->setObjectName(QLatin1String(key));
    connect(box, &QCheckBox::toggled, this, [set = std::move(set)](bool on) { set(on); });
    column->addWidget(box);
    if (!hint.empty()) {
      auto* note = new QLabel(q(hint), holder);
      note->setProperty("textStyle", QStringLiteral("bodySmall"));
      note->setContentsMargins(24, 0, 0, 4);
      column->addWidget(note);
    }
    form->addWidget(holder);
    return box;
  };
  // A box of the model's choosing that the page shows or hides as one.
  auto holder = [&](QWidget* within, int top = 0) {
    // The box returned is in no layout yet: the caller must place it in the form, in a column or
    // in a PriceRow. top is the space above it, for instance 8 pixels for the unit and the GST
    // rate.
    auto* box = new QWidget(within);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, top, 0, 0);
    return std::pair{box, column};
  };

  // Kind.
  kind_ = segments(parent, QStringLiteral("item-kind"),
                   {{"product", q(t.colItem())}, {"service", q(t.kindService())}},
                   [this, reshape](const std::string& kind) {
                     model_.kind = kind;
                     reshape();
                   });
  kind_->layout()->setContentsMargins(0, 0, 0, 8);
  form->addWidget(kind_);

  // Name, description, custom fields.
  name_ = textField(QStringLiteral("item-name"), q(t.itemName()), model_.name, 0, true, true);
  description_ =
      boxOf(textField(QStringLiteral("item-description"), optionalLabel(t, t.descriptionLabel()),
                      model_.description, 500, false));
  // The boxes for all slots are made up front with empty labels. Which of them are in use, and
  // under what name, is known in reshape(), so a change of the settings needs no rebuilding.
  for (std::size_t i = 0; i < customBoxes_.size(); ++i) {
    auto* edit = textField(QStringLiteral("item-custom_") + QString::number(i + 1), QString(),
                           model_.custom[i], 100, false);
    customBoxes_[i] = boxOf(edit);
    // These fields are made without an error label, so the title is the one QLabel in the box and
    // findChild() cannot return another.
    customLabels_[i] = customBoxes_[i]->findChild<QLabel*>();
  }

  // Sale price: typed, or worked out from the MRP.
  heading(t.sectionPrice());
  {
    // The typed price and the read-only price worked out from the MRP share one column, and
    // reshape() shows one of the two by saleFromMrp. The level and tax boxes beside them serve
    // both.
    auto [main, column] = holder(parent);
    salePrice_ = price("item-price", q(t.salePrice()), PriceKind::sale);
    column->addWidget(salePrice_);
    auto [fromBox, fromColumn] = holder(main);
    fromColumn->addWidget(new QLabel(q(t.salePrice()), fromBox));
    fromMrp_ = new QLabel(fromBox);
    fromMrp_->setObjectName(QStringLiteral("item-price-from-mrp"));
    fromColumn->addWidget(fromMrp_);
    column->addWidget(fromBox);
    fromMrpBox_ = fromBox;
    saleLevel_ = level(PriceKind::sale);
    saleTax_ = tax("item-price-tax", model_.priceIncludesTax);
    form->addWidget(new PriceRow(main, {saleLevel_, saleTax_}, nullptr, parent));
  }

  // Unit.
  {
    auto [box, column] = holder(parent, 8);
    column->addWidget(new QLabel(q(t.unit()), box));
    auto* line = new QHBoxLayout();
    unitsSummary_ = new QLabel(box);
    unitsSummary_->setObjectName(QStringLiteral("item-units-summary"));
    line->addWidget(unitsSummary_, 1);
    pickUnits_ = new QPushButton(q(t.selectUnit()), box);
    pickUnits_->setObjectName(QStringLiteral("item-unit"));
    connect(pickUnits_, &QPushButton::clicked, this, [this] {
      if (actions_.pickUnits) actions_.pickUnits();
    });
    line->addWidget(pickUnits_);
    column->addLayout(line);
    unitsFixed_ = new QLabel(q(t.unitsFixed()), box);
    unitsFixed_->setWordWrap(true);
    column->addWidget(unitsFixed_);
    form->addWidget(box);
  }

  // MRP, and the sale price's % off it.
  {
    mrp_ = price("item-mrp", QStringLiteral("MRP"), PriceKind::mrp);
    mrpLevel_ = level(PriceKind::mrp);
    // The % off the MRP sits in the part of the row after the MRP. It is hidden by itself when the
    // sale price is typed, and together with the row when the MRP section is off.
    auto [after, column] = holder(parent);
    saleOff_ = money(
        "item-sale-mrp-off", q(t.mrpOffPercent()), true,
        [this] { return model_.prices.saleMrpOff; },
        [this](const std::string& v) { model_.prices.saleMrpOff = v; });
    column->addWidget(saleOff_);
    mrpRow_ = new PriceRow(mrp_, {mrpLevel_}, after, parent);
    form->addWidget(mrpRow_);
    saleFromMrp_ =
        checkBox("item-price-from-mrp-switch", t.priceFromMrp(), [this, reshape](bool on) {
          model_.prices.saleFromMrp = on;
          reshape();
        });
    aboveMrp_ = new QLabel(q(t.aboveMrp()), parent);
    aboveMrp_->setObjectName(QStringLiteral("above-mrp"));
    aboveMrp_->setWordWrap(true);
    aboveMrp_->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
    aboveMrp_->hide();
    form->addWidget(aboveMrp_);
  }

  // GST rate.
  {
    auto [box, column] = holder(parent, 8);
    column->addWidget(new QLabel(optionalLabel(t, t.colRate()), box));
    rate_ = new QComboBox(box);
    rate_->setObjectName(QStringLiteral("item-gst-rate"));
    // activated is sent when the user picks an entry, not when fillRates() sets the index. So
    // refilling the list cannot overwrite the product's rate, even while the rates are loading and
    // the list holds nothing but the no-GST entry.
    connect(rate_, &QComboBox::activated, this, [this, follow](int index) {
      model_.taxRateId = comboId(rate_, index);
      follow();
    });
    column->addWidget(rate_);
    gstOffHint_ = new QLabel(q(t.gstOffHint()), box);
    gstOffHint_->setObjectName(QStringLiteral("item-gst-off-hint"));
    gstOffHint_->setWordWrap(true);
    column->addWidget(gstOffHint_);
    form->addWidget(box);
  }

  // HSN/SAC.
  {
    auto [box, column] = holder(parent);
    hsnBox_ = box;
    hsnLabel_ = new QLabel(box);
    column->addWidget(hsnLabel_);
    auto* line = new QHBoxLayout();
    hsn_ = new QLineEdit(q(model_.hsnSac), box);
    hsn_->setObjectName(QStringLiteral("item-hsn"));
    // The hint chooses the on-screen keyboard but does not stop other characters from a real one
    // or from a paste, so the text still has to pass check().
    hsn_->setInputMethodHints(Qt::ImhDigitsOnly);
    // This also runs when setHsn() sets the text, so a code picked from a chip goes the same way
    // as a typed one: into the model, then a follow.
    connect(hsn_, &QLineEdit::textChanged, this, [this, follow](const QString& text) {
      model_.hsnSac = text.toStdString();
      follow();
    });
    shown_.push_back({hsn_, [this] { return model_.hsnSac; }});
    line->addWidget(hsn_, 1);
    auto* find = new QToolButton(box);
    find->setObjectName(QStringLiteral("hsn-find"));
    find->setToolTip(q(t.hsnFind()));
    find->setIcon(standardIcon(*this, QStyle::SP_FileDialogContentsView));
    connect(find, &QToolButton::clicked, this, [this] {
      if (actions_.findHsn) actions_.findHsn();
    });
    line->addWidget(find);
    column->addLayout(line);
    errorUnder(column, QStringLiteral("item-hsn"));
    form->addWidget(box);
    // The chips float over the form under the field, so nothing below them moves when
    // they come or change while a name is typed.
    suggestions_ =
        new HsnSuggestions(container_, [this](const std::string& code) { setHsn(code); });
    new AnchoredPanel(suggestions_, hsn_, this, box);
  }

  // Discount.
  {
    // Made as a percent field; reshape() switches it to the kind held in discountKind, so the true
    // given here lasts until the first reshape.
    discount_ = money(
        "item-discount", q(t.saleDiscountLabel()), true, [this] { return model_.discountText; },
        [this](const std::string& v) { model_.discountText = v; });
    discountKind_ = segments(parent, QStringLiteral("item-discount-kind"),
                             {{"percent", QStringLiteral("%")}, {"amount", QStringLiteral("₹")}},
                             [this, reshape](const std::string& k) {
                               model_.discountKind = k;
                               reshape();
                             });
    discountRow_ = new PriceRow(discount_, {discountKind_}, nullptr, parent);
    form->addWidget(discountRow_);
  }

  // Wholesale: typed, or a % off the MRP; from how many base units.
  {
    // As with the sale price, the % off the MRP and the typed price share one column and reshape()
    // shows one of them. The smallest quantity comes after the price in the same row and is hidden
    // with it.
    auto [main, column] = holder(parent);
    wholesaleOff_ = money(
        "item-wholesale-mrp-off", q(t.psWholesale() + ": " + t.mrpOffPercent()), true,
        [this] { return model_.prices.wholesaleMrpOff; },
        [this](const std::string& v) { model_.prices.wholesaleMrpOff = v; });
    column->addWidget(wholesaleOff_);
    wholesale_ = price("item-wholesale", q(t.psWholesale()), PriceKind::wholesale);
    column->addWidget(wholesale_);
    wholesaleLevel_ = level(PriceKind::wholesale);
    wholesaleTax_ = tax("item-wholesale-tax", model_.wholesaleIncludesTax);
    auto [after, afterColumn] = holder(parent);
    wholesaleFrom_ = new QLabel(after);
    afterColumn->addWidget(wholesaleFrom_);
    wholesaleMin_ = new QLineEdit(q(model_.wholesaleMinText), after);
    wholesaleMin_->setObjectName(QStringLiteral("item-wholesale-min"));
    wholesaleMin_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // No follow is asked for, since nothing that follow() refreshes is read from this quantity. It
    // is judged in check().
    connect(wholesaleMin_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.wholesaleMinText = text.toStdString(); });
    shown_.push_back({wholesaleMin_, [this] { return model_.wholesaleMinText; }});
    afterColumn->addWidget(wholesaleMin_);
    errorUnder(afterColumn, QStringLiteral("item-wholesale-min"));
    wholesaleRow_ = new PriceRow(main, {wholesaleLevel_, wholesaleTax_}, after, parent);
    form->addWidget(wholesaleRow_);
    wholesaleFromMrp_ = checkBox(nullptr, t.priceFromMrp(), [this, reshape](bool on) {
      model_.prices.wholesaleFromMrp = on;
      reshape();
    });
  }

  // Purchase price.
  purchase_ = price("item-purchase-price", q(t.purchasePriceLabel()), PriceKind::purchase);
  purchaseLevel_ = level(PriceKind::purchase);
  purchaseTax_ = tax("item-purchase-tax", model_.purchaseIncludesTax);
  purchaseRow_ = new PriceRow(purchase_, {purchaseLevel_, purchaseTax_}, nullptr, parent);
  form->addWidget(purchaseRow_);

  // Stock.
  stockHeading_ = heading(t.colStock());
  trackStock_ = checkBox("item-track-stock", t.trackStock(), [this, reshape](bool on) {
    model_.trackStock = on;
    reshape();
  });
  trackBatches_ = checkBox(
      "item-track-batches", t.trackBatches(),
      [this, reshape](bool on) {
        model_.trackBatches = on;
        // Batch tracking starts with one blank row, added before the reshape so that the opening
        // stock block is refreshed with it. Rows left from an earlier switch-on are kept: with two
        // rows present, ticking the box again adds none.
        if (on && model_.opening.batchRows.empty()) model_.opening.batchRows.emplace_back();
        reshape();
      },
      t.trackBatchesHint());
  trackSerials_ = checkBox(
      "item-track-serials", t.trackSerials(),
      [this, reshape](bool on) {
        model_.trackSerials = on;
        reshape();
      },
      t.trackSerialsHint());
  modelNo_ = boxOf(textField(QStringLiteral("item-model-no"), optionalLabel(t, t.colModel()),
                             model_.modelNo, 100, false));
  // Only a new product counts its opening stock.
  if (!model_.editing()) {
    // opening_ stays null for a product being edited, which is why reshape(), check() and
    // mixedUnreadable() test the pointer first.
    opening_ = new OpeningStockBlock(container_, model_, follow, parent);
    form->addWidget(opening_);
  }
  // The button is made only if the action was given when the form was built, so its handler can
  // call the action without a test. adjust_ is null otherwise.
  if (actions_.adjustStock) {
    adjust_ = new QPushButton(q(t.adjustStock()), parent);
    adjust_->setObjectName(QStringLiteral("item-adjust-stock"));
    connect(adjust_, &QPushButton::clicked, this, [this] { actions_.adjustStock(); });
    form->addWidget(adjust_, 0, Qt::AlignLeft);
  }
  location_ = boxOf(textField(QStringLiteral("item-location"), optionalLabel(t, t.locationLabel()),
                              model_.location, 100, false));

  // More details, behind a button until asked for.
  more_ = new QPushButton(q(t.moreDetails()), parent);
  more_->setObjectName(QStringLiteral("item-more"));
  more_->setIcon(standardIcon(*this, QStyle::SP_ArrowDown));
  // Opens the details for good as far as the form goes: the flag is set here and no handler of the
  // form clears it. reshape() then hides this button and shows the box.
  connect(more_, &QPushButton::clicked, this, [this, reshape] {
    model_.more = true;
    reshape();
  });
  form->addWidget(more_, 0, Qt::AlignLeft);
  {
    details_ = new QWidget(parent);
    auto* column = new QVBoxLayout(details_);
    column->setContentsMargins(0, 0, 0, 0);
    // The fields of the details, made inside its box.
    QVBoxLayout* outer = form;
    // From here the helpers put their widgets into the details box. Both variables must be set
    // back after its last field, or the save button would land inside a box that reshape() hides
    // while the details are closed.
    form = column;
    parent = details_;

    category_ = new CategoryField(t, {}, std::nullopt, QStringLiteral("category"), 50, parent);
    category_->lineEdit()->setText(q(model_.category));
    connect(category_->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.category = text.toStdString(); });
    shown_.push_back({category_->lineEdit(), [this] { return model_.category; }});
    column->addWidget(category_);

    {
      auto [box, boxColumn] = holder(parent);
      scheduleBox_ = box;
      boxColumn->addWidget(new QLabel(q(t.drugSchedule()), box));
      schedule_ = new QComboBox(box);
      schedule_->setObjectName(QStringLiteral("item-schedule"));
      // The none entry has a null value, which comboId() turns into nullopt. It must stay first,
      // because reshape() falls back to index 0 for a missing or unknown schedule.
      schedule_->addItem(q(t.drugScheduleNone()), QVariant());
      for (const char* code : {"H", "H1", "X", "G"})
        schedule_->addItem(QStringLiteral("Schedule ") + QLatin1String(code), QLatin1String(code));
      schedule_->addItem(QStringLiteral("Narcotic"), QStringLiteral("N"));
      connect(schedule_, &QComboBox::activated, this,
              [this](int index) { model_.drugSchedule = comboId(schedule_, index); });
      boxColumn->addWidget(schedule_);
      column->addWidget(box);
    }
    returnable_ = checkBox(
        "item-returnable", t.returnableContainer(),
        [this, reshape](bool on) {
          model_.returnable = on;
          reshape();
        },
        t.returnableHint());
    {
      auto [box, boxColumn] = holder(parent);
      containerBox_ = box;
      boxColumn->addWidget(new QLabel(q(t.goesOutIn()), box));
      containerItem_ = new QComboBox(box);
      containerItem_->setObjectName(QStringLiteral("item-container"));
      connect(containerItem_, &QComboBox::activated, this,
              [this](int index) { model_.containerItemId = comboId(containerItem_, index); });
      boxColumn->addWidget(containerItem_);
      column->addWidget(box);
    }
    {
      auto* line = new QHBoxLayout();
      // Builds a number field with its unit text and error label and adds it to the shared line
      // with a stretch of 1, so the warranty and service fields get equal width. The same key
      // names the edit and finds the error label in check().
      auto numberField = [&](const char* key, const std::string& label, const std::string& suffix,
                             std::string& target) {
        auto [box, boxColumn] = holder(parent);
        boxColumn->addWidget(new QLabel(optionalLabel(t, label), box));
        auto* row = new QHBoxLayout();
        auto* edit = new QLineEdit(q(target), box);
        edit->setObjectName(QLatin1String(key));
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(edit, &QLineEdit::textChanged, this,
                [&target](const QString& text) { target = text.toStdString(); });
        shown_.push_back({edit, [&target] { return target; }});
        row->addWidget(edit, 1);
        row->addWidget(new QLabel(q(suffix), box));
        boxColumn->addLayout(row);
        errorUnder(boxColumn, QLatin1String(key));
        line->addWidget(box, 1);
      };
      numberField("item-warranty", t.warrantyMonths(), t.monthsShort(), model_.warrantyText);
      numberField("item-service", t.serviceEvery(), t.daysShort(), model_.serviceDaysText);
      column->addLayout(line);
    }
    brand_ = new CategoryField(t, {}, q(t.brand()), QStringLiteral("item-brand"), 60, parent);
    brand_->lineEdit()->setText(q(model_.brand));
    connect(brand_->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.brand = text.toStdString(); });
    shown_.push_back({brand_->lineEdit(), [this] { return model_.brand; }});
    column->addWidget(brand_);
    {
      auto [box, boxColumn] = holder(parent);
      boxColumn->addWidget(new QLabel(optionalLabel(t, t.barcode()), box));
      auto* line = new QHBoxLayout();
      barcode_ = new QLineEdit(q(model_.barcode), box);
      barcode_->setObjectName(QStringLiteral("item-barcode"));
      barcode_->setPlaceholderText(q(t.scanOrType()));
      barcode_->addAction(standardIcon(*this, QStyle::SP_FileDialogDetailedView),
                          QLineEdit::LeadingPosition);
      // A follow is asked for because follow() decides whether the button that makes a barcode is
      // on show.
      connect(barcode_, &QLineEdit::textChanged, this, [this, follow](const QString& text) {
        model_.barcode = text.toStdString();
        follow();
      });
      shown_.push_back({barcode_, [this] { return model_.barcode; }});
      line->addWidget(barcode_, 1);
      generate_ = new QPushButton(q(t.generateBarcode()), box);
      generate_->setObjectName(QStringLiteral("generate-barcode"));
      connect(generate_, &QPushButton::clicked, this, [this] {
        if (actions_.makeBarcode) actions_.makeBarcode();
      });
      line->addWidget(generate_);
      boxColumn->addLayout(line);
      errorUnder(boxColumn, QStringLiteral("item-barcode"));
      column->addWidget(box);
    }
    {
      auto [box, boxColumn] = holder(parent);
      lowStockBox_ = box;
      boxColumn->addWidget(new QLabel(optionalLabel(t, t.lowStockLevel()), box));
      auto* row = new QHBoxLayout();
      auto* low = new QLineEdit(q(model_.lowStockText), box);
      low->setObjectName(QStringLiteral("item-low-stock"));
      low->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      connect(low, &QLineEdit::textChanged, this,
              [this](const QString& text) { model_.lowStockText = text.toStdString(); });
      shown_.push_back({low, [this] { return model_.lowStockText; }});
      row->addWidget(low, 1);
      lowStockUnit_ = new QLabel(box);
      row->addWidget(lowStockUnit_);
      boxColumn->addLayout(row);
      auto* hint = new QLabel(q(t.lowStockHint()), box);
      hint->setProperty("textStyle", QStringLiteral("bodySmall"));
      boxColumn->addWidget(hint);
      column->addWidget(box);
    }
    form = outer;
    parent = this;
    form->addWidget(details_);
  }

  save_ = new QPushButton(q(t.save()), parent);
  save_->setObjectName(QStringLiteral("save-item"));
  save_->setDefault(true);
  connect(save_, &QPushButton::clicked, this, [this] {
    if (actions_.save) actions_.save();
  });
  form->addSpacing(12);
  form->addWidget(save_, 0, Qt::AlignRight);
  form->addStretch(1);

  // The fill methods use the widgets made above, so they come last. They read the lists as they
  // are now and keep no subscription; a list that arrives or changes later shows up when its fill
  // method is called again.
  fillRates();
  fillContainers();
  fillCategories();
  fillBrands();
}

// Can be called again and again: it sets the state of existing widgets from s and the model and
// makes no new fields itself. It is reached from the widgets' own handlers, so a value set here
// that went out as an edit could start another round.
void ItemFormFields::reshape(const ItemFormSections& s, const ProductSettings& settings,
                             bool narrow) {
  const auto& t = TextScope::ofOrEnglish(this);
  const auto levels = model_.prices.levels();
  const auto showLevel = [&](QComboBox* box, PriceKind kind) {
    showLevels(box, levels, model_.prices.level(kind), s.mayEdit);
  };
  const bool fromMrp = model_.prices.saleFromMrp;

  kind_->setVisible(s.kind);
  showSegments(kind_, model_.kind, s.mayEdit);
  description_->setVisible(s.description);
  for (std::size_t i = 0; i < customBoxes_.size(); ++i) {
    // Slots count from 1 and the boxes from 0, so a custom field with slot 3 is shown in
    // customBoxes_[2]. A box whose slot has no field is hidden, but its text stays in the model.
    const auto field = std::find_if(s.customFields.begin(), s.customFields.end(),
                                    [&](const CustomField& f) { return f.slot == int(i) + 1; });
    customBoxes_[i]->setVisible(field != s.customFields.end());
    if (field != s.customFields.end()) customLabels_[i]->setText(q(field->name));
  }

  salePrice_->setVisible(!fromMrp);
  fromMrpBox_->setVisible(fromMrp);
  showLevel(saleLevel_, PriceKind::sale);
  setTax(saleTax_, model_.priceIncludesTax);

  unitsSummary_->setText(q(model_.units().summary(t)));
  // An unknown answer counts as moved, so the units stay locked until it is certain that no stock
  // movement depends on them.
  const bool moved = model_.hasStockMovements().value_or(true);
  pickUnits_->setEnabled(!moved && s.mayEdit);
  unitsFixed_->setVisible(moved && model_.editing());

  mrpRow_->setVisible(s.mrp);
  showLevel(mrpLevel_, PriceKind::mrp);
  saleOff_->setVisible(fromMrp);
  boxOf(saleFromMrp_)->setVisible(s.mrp);
  showChecked(saleFromMrp_, fromMrp);
  saleFromMrp_->setEnabled(s.mayEdit);

  gstOffHint_->setVisible(s.gstOffHint);
  hsnBox_->setVisible(s.hsn);
  hsnLabel_->setText(optionalLabel(t, s.service ? std::string("SAC") : t.hsn()));

  discountRow_->setVisible(s.saleDiscount);
  discount_->setPercent(model_.discountKind == "percent");
  showSegments(discountKind_, model_.discountKind, true);

  // The model's flag can still be set when the section does not offer the MRP way, and the typed
  // price is shown then. shownMoney() makes the same test; the two must agree, or check() would
  // judge a field that is hidden.
  const bool wholesaleOff = model_.prices.wholesaleFromMrp && s.wholesaleFromMrp;
  wholesaleRow_->setVisible(s.wholesale);
  wholesaleOff_->setVisible(wholesaleOff);
  wholesale_->setVisible(!wholesaleOff);
  showLevel(wholesaleLevel_, PriceKind::wholesale);
  // Must come after showLevel(), which works on the same box, so that hiding has the last word.
  // The level belongs to the typed price, which is hidden in this case.
  if (wholesaleOff) wholesaleLevel_->hide();
  setTax(wholesaleTax_, model_.wholesaleIncludesTax);
  wholesaleFrom_->setText(q(t.wholesaleFrom() + " (" + model_.units().base + ")"));
  boxOf(wholesaleFromMrp_)->setVisible(s.wholesale && s.wholesaleFromMrp);
  showChecked(wholesaleFromMrp_, model_.prices.wholesaleFromMrp);
  wholesaleFromMrp_->setEnabled(s.mayEdit);

  purchaseRow_->setVisible(s.purchase);
  showLevel(purchaseLevel_, PriceKind::purchase);
  setTax(purchaseTax_, model_.purchaseIncludesTax);

  stockHeading_->setVisible(s.stock);
  boxOf(trackStock_)->setVisible(s.stock);
  showChecked(trackStock_, model_.trackStock);
  boxOf(trackBatches_)->setVisible(s.stock && s.trackBatches);
  showChecked(trackBatches_, model_.trackBatches);
  trackBatches_->setEnabled(s.mayEdit);
  boxOf(trackSerials_)->setVisible(s.stock && s.trackSerials);
  showChecked(trackSerials_, model_.trackSerials);
  trackSerials_->setEnabled(s.mayEdit);
  modelNo_->setVisible(s.stock && s.modelNo);
  if (opening_) {
    const bool opening = s.stock && s.opening;
    opening_->setVisible(opening);
    // A hidden block is not refreshed and may lag behind the model; the reshape that shows it
    // again brings it up to date.
    if (opening) opening_->refresh(s, settings, narrow);
  }
  if (adjust_) adjust_->setVisible(s.stock && !s.opening && s.adjustStock && model_.loaded());
  location_->setVisible(s.location);

  more_->setVisible(!model_.more);
  details_->setVisible(model_.more);
  scheduleBox_->setVisible(s.drugSchedule);
  // findData() gives -1 for a code that is not in the list, and std::max turns that into 0, the
  // none entry. "H1" is at index 2 and "N" at 5. The model keeps an unknown code, since the index
  // is changed with signals blocked.
  if (const int at = model_.drugSchedule ? schedule_->findData(q(*model_.drugSchedule)) : 0;
      schedule_->currentIndex() != std::max(at, 0)) {
    const QSignalBlocker quiet(schedule_);
    schedule_->setCurrentIndex(std::max(at, 0));
  }
  boxOf(returnable_)->setVisible(s.containers);
  showChecked(returnable_, model_.returnable);
  containerBox_->setVisible(s.containers && s.containerChoice);
  lowStockBox_->setVisible(s.lowStock);
  lowStockUnit_->setText(q(model_.units().base));

  save_->setVisible(s.save);
  // The order matters for fillContainers(): it does nothing while its box is hidden, so the
  // visibility of the box and of the details has to be settled above first.
  showValues();
  fillContainers();
  follow(s);
}

void ItemFormFields::showValues() {
  for (const auto& [edit, value] : shown_) {
    const QString text = q(value());
    // Setting the text of a QLineEdit moves the cursor to the end and clears its undo history, so
    // a field that already says the right thing is left alone. That keeps the cursor in place in
    // the field being typed in.
    if (edit->text() == text) continue;
    const QSignalBlocker quiet(edit);
    edit->setText(text);
  }
}

// Run after each edit that asks for it, so it touches just the parts that depend on typed values
// and leaves the fields themselves and the layout of the sections alone.
void ItemFormFields::follow(const ItemFormSections& s) {
  generate_->setVisible(s.generateBarcode);
  if (!s.hsnSuggestions) {
    suggestions_->hide();
  } else {
    // This is the name the product was loaded with, not the one being typed, because the shop's
    // codes are listed under the stored name. Renaming "Rice" to "Rice 5 kg" still leaves out the
    // entry "Rice". A new product has no own entry to leave out.
    const std::optional<std::string> ownName =
        model_.loaded() ? std::optional<std::string>(model_.loaded()->name) : std::nullopt;
    suggestions_->show(model_.name, s.service, ownName);
  }
  // Skipped when the price is typed, since reshape() hides the label then. A price that cannot be
  // worked out shows as "₹ -".
  if (model_.prices.saleFromMrp) {
    const auto price = model_.prices.salePrice();
    fromMrp_->setText(QStringLiteral("₹ ") + (price
                                                  ? q(model_.prices.shown(PriceKind::sale, *price))
                                                  : QStringLiteral("-")));
  }
  // The test depends on the GST rate and on the tax flag as well as on the prices, which is why
  // the rate and tax boxes also ask for a follow. Rates that have not loaded count as an empty
  // list.
  aboveMrp_->setVisible(s.mrp && model_.prices.aboveMrp(listOr(container_.read(taxRatesProvider)),
                                                        model_.taxRateId, model_.priceIncludesTax));
}

// An inactive rate is offered only when the product already has it, so opening an old product does
// not lose its rate. If the model's rate is not in the list, the box shows the no-GST entry while
// the model keeps the id, and a later call can select it again.
void ItemFormFields::fillRates() {
  const auto& t = TextScope::ofOrEnglish(this);
  std::vector<Choice> entries{{q(t.noGst()), QVariant()}};
  for (const auto& rate : listOr(container_.read(taxRatesProvider)))
    if (rate.isActive || rate.id == model_.taxRateId)
      entries.push_back({q(rate.label), q(rate.id)});
  showChoices(rate_, entries, indexOf(entries, model_.taxRateId));
}

void ItemFormFields::fillContainers() {
  // isVisibleTo() asks whether the box would show if the form did, so this works before the window
  // is open. It is false when the section is off or the details are closed, and the product list
  // is not walked for a box nobody sees; the reshape that shows the box fills it.
  if (!containerBox_->isVisibleTo(this)) return;
  const auto& t = TextScope::ofOrEnglish(this);
  std::vector<Item> products;
  for (const auto& stock : listOr(container_.read(itemsProvider(std::string()))))
    products.push_back(stock.item);
  std::vector<Choice> entries{{q(t.noContainer()), QVariant()}};
  for (const auto& item : containerChoices(products, model_.itemId()))
    entries.push_back({q(item.name), q(item.id)});
  showChoices(containerItem_, entries, indexOf(entries, model_.containerItemId));
}

void ItemFormFields::fillCategories() {
  category_->setSuggestions(
      qList(listOr(container_.read(categoriesProvider(std::string("items"))))));
}

void ItemFormFields::fillBrands() {
  brand_->setSuggestions(qList(listOr(container_.read(brandsProvider))));
}

// A code that arrives while the HSN section is hidden is dropped, so the model's code does not
// change out of sight. Otherwise setText() runs the field's handler, which writes the model and
// asks for a follow; a code equal to the text changes nothing.
void ItemFormFields::setHsn(const std::string& code) {
  if (hsnBox_->isVisibleTo(this)) hsn_->setText(q(code));
}

// Goes through the field and its textChanged handler, so the model is written and the page follows
// as if the barcode had been typed.
void ItemFormFields::setBarcode(const std::string& code) { barcode_->setText(q(code)); }

// A disabled button sends no clicks, so a second save cannot be started from it while one is
// running.
void ItemFormFields::setSaving(bool saving) { save_->setEnabled(!saving); }

void ItemFormFields::focusName() { name_->setFocus(); }

// Lists the money fields that reshape() shows for the same sections, from the top of the form
// down. With saleFromMrp on and the MRP section shown it starts with the MRP and the % off it;
// with it off, with the typed sale price. The fields still belong to the form.
std::vector<MoneyField*> ItemFormFields::shownMoney(const ItemFormSections& s) const {
  std::vector<MoneyField*> shown;
  const bool fromMrp = model_.prices.saleFromMrp;
  if (!fromMrp) shown.push_back(salePrice_);
  if (s.mrp) shown.push_back(mrp_);
  if (s.mrp && fromMrp) shown.push_back(saleOff_);
  if (s.saleDiscount) shown.push_back(discount_);
  if (s.wholesale)
    shown.push_back(model_.prices.wholesaleFromMrp && s.wholesaleFromMrp ? wholesaleOff_
                                                                         : wholesale_);
  if (s.purchase) shown.push_back(purchase_);
  return shown;
}

// Goes through all the checks without stopping at the first failure, so the user sees every error
// at once. Fields in sections that are off are left out where a hidden error would block saving
// with nothing to see, as for the HSN code and the wholesale quantity.
bool ItemFormFields::check(const AppLocalizations& t, const ItemFormSections& s) {
  bool ok = true;
  // Also called with no error, which clears and hides a message left from an earlier check. The
  // result is lowered even when no label is found for the key.
  auto show = [&](const QString& key, const std::optional<std::string>& error) {
    if (auto it = errors_.find(key); it != errors_.end()) {
      it->second->setText(q(error.value_or("")));
      it->second->setVisible(error.has_value());
    }
    ok = ok && !error;
  };
  show(QStringLiteral("item-name"), ItemFormChecks::name(t, model_.name));
  if (s.hsn) show(QStringLiteral("item-hsn"), ItemFormChecks::hsn(t, model_.hsnSac));
  show(QStringLiteral("item-barcode"), ItemFormChecks::barcode(t, model_.barcode));
  show(QStringLiteral("item-warranty"), ItemFormChecks::warranty(t, model_.warrantyText));
  show(QStringLiteral("item-service"), ItemFormChecks::serviceDays(t, model_.serviceDaysText));
  if (s.wholesale) {
    // An empty text is fine when qtyError() accepts it: the smallest quantity is optional. A text
    // that passes must also convert to a stock quantity above zero, so one that comes to 0 is
    // refused with the invalid quantity message.
    std::optional<std::string> error = OpeningStock::qtyError(t, model_.wholesaleMinText);
    if (!error && !model_.wholesaleMinText.empty()) {
      const auto milli = model_.stockMilli(model_.wholesaleMinText);
      if (!milli || *milli <= 0) error = t.invalidQuantity();
    }
    show(QStringLiteral("item-wholesale-min"), error);
  }
  const bool fromMrp = model_.prices.saleFromMrp;
  for (auto* field : shownMoney(s)) {
    // A typed sale price is required. When it is worked out from the MRP, the MRP and the % off it
    // are required in its place, since the price needs both. The discount, wholesale and purchase
    // fields may stay empty.
    const bool required = field == salePrice_ || (fromMrp && (field == mrp_ || field == saleOff_));
    // The call stands to the left of &&, so it runs even when ok is already false and the field
    // can still show its own error. The opening stock check below keeps the same order.
    ok = field->check(t, required) && ok;
  }
  if (opening_ && s.stock && s.opening) ok = opening_->check(t) && ok;
  return ok;
}

// Asks the opening stock block under the same conditions that reshape() uses to show it, so a
// block that is missing or hidden answers false.
bool ItemFormFields::mixedUnreadable(const ItemFormSections& s) const {
  return opening_ && s.stock && s.opening && opening_->mixedUnreadable();
}

}  // namespace morvane
