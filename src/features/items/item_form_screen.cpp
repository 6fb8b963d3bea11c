// The form's controls write straight into the model. A change that reshapes the form (a
// switch, the kind, the units, a level, a setting saved in the side panel) builds the
// content anew from the model, keeping the focused control and the scroll place; typing
// only refreshes what follows it. Old content is detached and deleted later, so a control
// may rebuild the form from its own signal.
#include "features/items/item_form_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/background/preference_writes_provider.h"
#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/setup_providers.h"
#include "app/router/close_shown_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/category_field.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/retire_later.h"
#include "domain/tax/tax_switches.h"
#include "features/items/hsn_suggestions.h"
#include "features/items/opening_stock_block.h"
#include "features/items/price_row.h"
#include "features/items/unit_picker.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QString optionalLabel(const AppLocalizations& t, const std::string& label) {
  return q(label) + QLatin1Char(' ') + q(t.optional());
}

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

void setComboTo(QComboBox* combo, const std::optional<std::string>& id) {
  const int at = id ? combo->findData(q(*id)) : 0;
  combo->setCurrentIndex(at < 0 ? 0 : at);
}

std::optional<std::string> comboId(const QComboBox* combo, int index) {
  const QVariant data = combo->itemData(index);
  if (!data.isValid() || data.isNull()) return std::nullopt;
  return data.toString().toStdString();
}

// A segmented choice of checkable buttons, keyed key + "-" + value inside a box keyed key.
QWidget* segments(QWidget* parent, const QString& key,
                  const std::vector<std::pair<std::string, QString>>& entries,
                  const std::string& current, bool enabled,
                  std::function<void(const std::string&)> chosen) {
  auto* box = new QWidget(parent);
  box->setObjectName(key);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  for (const auto& [value, label] : entries) {
    auto* button = new QPushButton(label, box);
    button->setObjectName(key + QLatin1Char('-') + q(value));
    button->setCheckable(true);
    button->setChecked(value == current);
    button->setEnabled(enabled);
    QObject::connect(button, &QPushButton::clicked, box, [chosen, value = value] {
      if (chosen) chosen(value);
    });
    line->addWidget(button);
  }
  line->addStretch(1);
  return box;
}

}  // namespace

ItemFormScreen::ItemFormScreen(ProviderContainer& container, std::optional<std::string> itemId,
                               std::optional<std::string> barcode, std::optional<std::string> name,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      model_(std::move(itemId), container.read(preferencesStoreProvider), std::move(barcode),
             std::move(name)),
      store_(container.read(itemFormStoreProvider)),
      hooks_(container.read(itemFormHooksProvider)) {
  setObjectName(QStringLiteral("item-form-screen"));
  model_.prices.writeLevelsThrough(container.read(preferenceWritesProvider));
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* main = new QWidget(this);
  auto* column = new QVBoxLayout(main);
  column->setContentsMargins(0, 0, 0, 0);

  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(16, 8, 8, 0);
  title_ = new QLabel(main);
  title_->setObjectName(QStringLiteral("item-form-title"));
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  bar->addWidget(title_, 1);
  auto action = [&](const char* key, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(main);
    button->setObjectName(QLatin1String(key));
    button->setIcon(style()->standardIcon(icon));
    button->hide();
    bar->addWidget(button);
    return button;
  };
  sticker_ = action("print-sticker", QStyle::SP_FileDialogDetailedView);
  delete_ = action("delete-item", QStyle::SP_TrashIcon);
  gear_ = action("product-settings-gear", QStyle::SP_FileDialogListView);
  relabel();
  connect(sticker_, &QToolButton::clicked, this, [this] { printSticker(); });
  connect(delete_, &QToolButton::clicked, this, [this] { deleteProduct(); });
  connect(gear_, &QToolButton::clicked, this, [this] {
    if (panel_) panel_->setVisible(!panel_->isVisible());
  });
  column->addLayout(bar);

  stack_ = new QStackedWidget(main);
  auto* spinnerPage = new QWidget(stack_);
  auto* spinnerLayout = new QVBoxLayout(spinnerPage);
  auto* spinner = new Spinner(spinnerPage);
  spinner->setObjectName(QStringLiteral("item-form-loading"));
  spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
  stack_->addWidget(spinnerPage);
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("item-form"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  stack_->addWidget(scroll_);
  column->addWidget(stack_, 1);
  root->addWidget(main, 1);

  settings_ = container_.read(productSettingsProvider);
  rights_ = container_.read(rightsProvider);
  const auto readBusiness = [this] {
    const auto business = container_.read(businessProvider);
    const auto* row = business.valueOrNull();
    bool regular = true, hsn = true;
    if (row && *row) {
      regular = (*row)->gstMode == "regular";
      try {
        hsn = TaxSwitches::of((*row)->gstMode, (*row)->taxSettings).hsn();
      } catch (...) {
        hsn = true;
      }
    }
    const bool changed = regular != gstRegular_ || hsn != asksHsn_;
    gstRegular_ = regular;
    asksHsn_ = hsn;
    return changed;
  };
  readBusiness();
  if (!model_.editing()) {
    model_.priceIncludesTax = model_.wholesaleIncludesTax = gstRegular_;
  }

  watches_.push_back(container_.listen(productSettingsProvider, [this] {
    auto next = container_.read(productSettingsProvider);
    if (next == settings_) return;
    settings_ = std::move(next);
    rebuild();
  }));
  watches_.push_back(container_.listen(rightsProvider, [this] {
    auto next = container_.read(rightsProvider);
    if (next == rights_) return;
    rights_ = std::move(next);
    rebuild();
  }));
  watches_.push_back(container_.listen(businessProvider, [this, readBusiness] {
    if (readBusiness()) rebuild();
  }));
  watches_.push_back(container_.listen(taxRatesProvider, [this] { fillRates(); }));
  watches_.push_back(container_.listen(itemsProvider(std::string()), [this] {
    fillContainers();
    follow();
  }));
  watches_.push_back(container_.listen(categoriesProvider(std::string("items")), [this] {
    if (category_)
      category_->setSuggestions(
          qList(listOr(container_.read(categoriesProvider(std::string("items"))))));
  }));
  watches_.push_back(container_.listen(brandsProvider, [this] {
    if (brand_) brand_->setSuggestions(qList(listOr(container_.read(brandsProvider))));
  }));

  if (std::find(rights_.begin(), rights_.end(), "settings") != rights_.end() &&
      hooks_.settingsPanel) {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("item-settings-panel"));
    panel_->setFixedWidth(440);
    auto* panelLayout = new QVBoxLayout(panel_);
    QPointer<QWidget> panel = panel_;
    panelLayout->addWidget(hooks_.settingsPanel(
        container_,
        [panel] {
          if (panel) panel->hide();
        },
        panel_));
    panel_->hide();
    root->addWidget(panel_);
  }

  if (!model_.editing()) {
    loaded();
    return;
  }
  stack_->setCurrentIndex(0);
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [store = store_, id = *model_.itemId()] { return ItemFormModel::load(*store, id); },
          [this](BackgroundResult<ItemFormLoad>& result) {
            try {
              model_.apply(result.value());
            } catch (...) {
              auto* error = new ErrorView(std::current_exception(), {}, stack_);
              error->setObjectName(QStringLiteral("item-form-error"));
              stack_->addWidget(error);
              stack_->setCurrentWidget(error);
              return;
            }
            loaded();
          },
          this);
}

void ItemFormScreen::relabel() {
  const auto& t = TextScope::ofOrEnglish(this);
  title_->setText(q(model_.editing() ? t.editItem() : t.addItem()));
  sticker_->setToolTip(q(t.printSticker()));
  delete_->setToolTip(q(t.delete_()));
  gear_->setToolTip(q(t.productSettings()));
}

void ItemFormScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) {
    relabel();
    rebuild();
  }
}

void ItemFormScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a new language redraws, so typed field messages stay.
  if (event->type() == QEvent::LanguageChange && parentWidget() &&
      TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) {
    relabel();
    rebuild();
  }
}

void ItemFormScreen::loaded() {
  ready_ = true;
  rebuild();
  stack_->setCurrentWidget(scroll_);
  if (!model_.editing() && name_) name_->setFocus();
}

ItemFormSections ItemFormScreen::sections() const {
  return ItemFormSections::of(model_, settings_, rights_, gstRegular_, asksHsn_);
}

ItemFormContext ItemFormScreen::context() const {
  return {settings_, rights_, container_.read(editRightsProvider)};
}

void ItemFormScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool narrow = event->size().width() < PriceRow::kNarrowBelow;
  if (narrow == narrow_) return;
  narrow_ = narrow;
  if (opening_) opening_->refresh(sections(), settings_, narrow_);
}

void ItemFormScreen::rebuild() {
  if (!ready_) return;
  const auto& t = TextScope::ofOrEnglish(this);
  const ItemFormSections s = sections();

  QString focused;
  if (QWidget* f = QApplication::focusWidget(); f && content_ && content_->isAncestorOf(f))
    focused = f->objectName();
  const int scrolled = scroll_->verticalScrollBar()->value();
  retireLater(scroll_->takeWidget(), *scroll_);
  errors_.clear();
  moneyFields_.clear();
  name_ = hsn_ = barcode_ = wholesaleMin_ = warranty_ = service_ = nullptr;
  generate_ = nullptr;
  fromMrp_ = aboveMrp_ = nullptr;
  rate_ = container_item_ = nullptr;
  category_ = brand_ = nullptr;
  suggestions_ = nullptr;
  opening_ = nullptr;
  salePrice_ = mrp_ = saleOff_ = nullptr;

  drawnLanguage_ = t.localeCode();
  // Under the page while it is built, so its parts find the page's text scope.
  content_ = new QWidget(this);
  auto* form = new QVBoxLayout(content_);
  form->setContentsMargins(16, 16, 16, 16);
  QWidget* parent = content_;

  auto errorUnder = [&](QVBoxLayout* column, const QString& key) {
    auto* label = new QLabel(parent);
    label->setObjectName(key + QStringLiteral("-error"));
    label->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
    label->hide();
    column->addWidget(label);
    errors_[key] = label;
  };
  // A labelled text field writing into target; refresh: follow the page on each change.
  auto textField = [&](const char* key, const QString& label, std::string& target, int maxLength,
                       bool refresh, bool checked = false) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (!label.isEmpty()) column->addWidget(new QLabel(label, box));
    auto* edit = new QLineEdit(q(target), box);
    edit->setObjectName(QLatin1String(key));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    connect(edit, &QLineEdit::textChanged, this, [this, &target, refresh](const QString& text) {
      target = text.toStdString();
      if (refresh) follow();
    });
    column->addWidget(edit);
    if (checked) errorUnder(column, QLatin1String(key));
    form->addWidget(box);
    return edit;
  };
  auto heading = [&](const std::string& text) {
    auto* label = new QLabel(q(text), parent);
    label->setProperty("textStyle", QStringLiteral("titleMedium"));
    label->setContentsMargins(0, 12, 0, 4);
    form->addWidget(label);
  };
  auto money = [&](const char* key, const QString& label, bool percent, std::string text,
                   std::function<void(const std::string&)> set) {
    auto* field = new MoneyField(QLatin1String(key), label, percent, parent);
    field->edit()->setText(q(text));
    connect(field, &MoneyField::edited, this, [this, set = std::move(set)](const std::string& v) {
      set(v);
      follow();
    });
    moneyFields_.push_back(field);
    return field;
  };
  auto level = [&](PriceKind kind) {
    return levelChoice(parent, kind, model_.prices.levels(), model_.prices.level(kind), s.mayEdit,
                       [this, kind](int at) {
                         model_.prices.setLevel(kind, at);
                         rebuild();
                       });
  };
  auto tax = [&](const char* key, bool& flag) {
    return taxChoice(parent, QLatin1String(key), t, flag, [this, &flag](bool on) {
      flag = on;
      follow();
    });
  };
  auto checkBox = [&](const char* key, const std::string& text, bool value, bool enabled,
                      std::function<void(bool)> set, const std::string& hint = {}) {
    auto* box = new QCheckBox(q(text), parent);
    if (key) box->setObjectName(QLatin1String(key));
    box->setChecked(value);
    box->setEnabled(enabled);
    connect(box, &QCheckBox::toggled, this, [set = std::move(set)](bool on) { set(on); });
    form->addWidget(box);
    if (!hint.empty()) {
      auto* note = new QLabel(q(hint), parent);
      note->setProperty("textStyle", QStringLiteral("bodySmall"));
      note->setContentsMargins(24, 0, 0, 4);
      form->addWidget(note);
    }
    return box;
  };

  // Kind.
  if (s.kind) {
    form->addWidget(segments(parent, QStringLiteral("item-kind"),
                             {{"product", q(t.colItem())}, {"service", q(t.kindService())}},
                             model_.kind, s.mayEdit, [this](const std::string& kind) {
                               model_.kind = kind;
                               rebuild();
                             }));
    form->addSpacing(8);
  }
  // Name, description, custom fields.
  name_ = textField("item-name", q(t.itemName()), model_.name, 0, true, true);
  if (s.description)
    textField("item-description", optionalLabel(t, t.descriptionLabel()), model_.description, 500,
              false);
  for (const auto& field : s.customFields) {
    const std::string key = "item-custom_" + std::to_string(field.slot);
    auto* edit = textField("", q(field.name),
                           model_.custom[static_cast<std::size_t>(field.slot - 1)], 100, false);
    edit->setObjectName(q(key));
  }

  // Sale price.
  heading(t.sectionPrice());
  {
    QWidget* main = nullptr;
    if (model_.prices.saleFromMrp) {
      auto* box = new QWidget(parent);
      auto* column = new QVBoxLayout(box);
      column->setContentsMargins(0, 0, 0, 0);
      column->addWidget(new QLabel(q(t.salePrice()), box));
      fromMrp_ = new QLabel(box);
      fromMrp_->setObjectName(QStringLiteral("item-price-from-mrp"));
      column->addWidget(fromMrp_);
      main = box;
    } else {
      salePrice_ =
          money("item-price", q(t.salePrice()), false, model_.prices.text(PriceKind::sale),
                [this](const std::string& v) { model_.prices.setText(PriceKind::sale, v); });
      main = salePrice_;
    }
    std::vector<QWidget*> extras;
    if (auto* l = level(PriceKind::sale)) extras.push_back(l);
    extras.push_back(tax("item-price-tax", model_.priceIncludesTax));
    form->addWidget(new PriceRow(main, extras, nullptr, parent));
  }

  // Unit.
  {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(new QLabel(q(t.unit()), box));
    auto* line = new QHBoxLayout();
    auto* summary = new QLabel(q(model_.units().summary(t)), box);
    summary->setObjectName(QStringLiteral("item-units-summary"));
    line->addWidget(summary, 1);
    auto* pick = new QPushButton(q(t.selectUnit()), box);
    pick->setObjectName(QStringLiteral("item-unit"));
    const bool moved = model_.hasStockMovements().value_or(true);
    pick->setEnabled(!moved && s.mayEdit);
    connect(pick, &QPushButton::clicked, this, [this] { pickUnits(); });
    line->addWidget(pick);
    column->addLayout(line);
    if (moved && model_.editing()) {
      auto* note = new QLabel(q(t.unitsFixed()), box);
      note->setWordWrap(true);
      column->addWidget(note);
    }
    form->addWidget(box);
  }

  // MRP.
  if (s.mrp) {
    auto* mrp = money("item-mrp", QStringLiteral("MRP"), false, model_.prices.text(PriceKind::mrp),
                      [this](const std::string& v) { model_.prices.setText(PriceKind::mrp, v); });
    std::vector<QWidget*> extras;
    if (auto* l = level(PriceKind::mrp)) extras.push_back(l);
    QWidget* after = nullptr;
    if (model_.prices.saleFromMrp) {
      after = money("item-sale-mrp-off", q(t.mrpOffPercent()), true, model_.prices.saleMrpOff,
                    [this](const std::string& v) { model_.prices.saleMrpOff = v; });
    } else {
      after = new QWidget(parent);
    }
    mrp_ = mrp;
    if (model_.prices.saleFromMrp) saleOff_ = static_cast<MoneyField*>(after);
    form->addWidget(new PriceRow(mrp, extras, after, parent));
    checkBox("item-price-from-mrp-switch", t.priceFromMrp(), model_.prices.saleFromMrp, s.mayEdit,
             [this](bool on) {
               model_.prices.saleFromMrp = on;
               rebuild();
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
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(new QLabel(optionalLabel(t, t.colRate()), box));
    rate_ = new QComboBox(box);
    rate_->setObjectName(QStringLiteral("item-gst-rate"));
    connect(rate_, &QComboBox::activated, this, [this](int index) {
      model_.taxRateId = comboId(rate_, index);
      follow();
    });
    column->addWidget(rate_);
    if (s.gstOffHint) {
      auto* hint = new QLabel(q(t.gstOffHint()), box);
      hint->setObjectName(QStringLiteral("item-gst-off-hint"));
      hint->setWordWrap(true);
      column->addWidget(hint);
    }
    form->addWidget(box);
    fillRates();
  }

  // HSN/SAC.
  if (s.hsn) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const std::string label = s.service ? std::string("SAC") : t.hsn();
    column->addWidget(new QLabel(optionalLabel(t, label), box));
    auto* line = new QHBoxLayout();
    hsn_ = new QLineEdit(q(model_.hsnSac), box);
    hsn_->setObjectName(QStringLiteral("item-hsn"));
    hsn_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(hsn_, &QLineEdit::textChanged, this, [this](const QString& text) {
      model_.hsnSac = text.toStdString();
      follow();
    });
    line->addWidget(hsn_, 1);
    auto* find = new QToolButton(box);
    find->setObjectName(QStringLiteral("hsn-find"));
    find->setToolTip(q(t.hsnFind()));
    find->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    connect(find, &QToolButton::clicked, this, [this] { findHsn(); });
    line->addWidget(find);
    column->addLayout(line);
    errorUnder(column, QStringLiteral("item-hsn"));
    suggestions_ = new HsnSuggestions(
        container_,
        [this](const std::string& code) {
          if (hsn_) hsn_->setText(q(code));
        },
        box);
    column->addWidget(suggestions_);
    form->addWidget(box);
  }

  // Discount.
  if (s.saleDiscount) {
    const bool percent = model_.discountKind == "percent";
    auto* discount = money("item-discount", q(t.saleDiscountLabel()), percent, model_.discountText,
                           [this](const std::string& v) { model_.discountText = v; });
    auto* kind = segments(parent, QStringLiteral("item-discount-kind"),
                          {{"percent", QStringLiteral("%")}, {"amount", QStringLiteral("₹")}},
                          model_.discountKind, true, [this](const std::string& k) {
                            model_.discountKind = k;
                            rebuild();
                          });
    form->addWidget(new PriceRow(discount, {kind}, nullptr, parent));
  }

  // Wholesale.
  if (s.wholesale) {
    QWidget* main = nullptr;
    std::vector<QWidget*> extras;
    if (model_.prices.wholesaleFromMrp && s.wholesaleFromMrp) {
      main = money("item-wholesale-mrp-off", q(t.psWholesale() + ": " + t.mrpOffPercent()), true,
                   model_.prices.wholesaleMrpOff,
                   [this](const std::string& v) { model_.prices.wholesaleMrpOff = v; });
    } else {
      main = money(
          "item-wholesale", q(t.psWholesale()), false, model_.prices.text(PriceKind::wholesale),
          [this](const std::string& v) { model_.prices.setText(PriceKind::wholesale, v); });
      if (auto* l = level(PriceKind::wholesale)) extras.push_back(l);
    }
    extras.push_back(tax("item-wholesale-tax", model_.wholesaleIncludesTax));
    auto* after = new QWidget(parent);
    auto* afterColumn = new QVBoxLayout(after);
    afterColumn->setContentsMargins(0, 0, 0, 0);
    afterColumn->addWidget(
        new QLabel(q(t.wholesaleFrom() + " (" + model_.units().base + ")"), after));
    wholesaleMin_ = new QLineEdit(q(model_.wholesaleMinText), after);
    wholesaleMin_->setObjectName(QStringLiteral("item-wholesale-min"));
    wholesaleMin_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(wholesaleMin_, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.wholesaleMinText = text.toStdString(); });
    afterColumn->addWidget(wholesaleMin_);
    auto* minError = new QLabel(after);
    minError->setObjectName(QStringLiteral("item-wholesale-min-error"));
    minError->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
    minError->hide();
    afterColumn->addWidget(minError);
    errors_[QStringLiteral("item-wholesale-min")] = minError;
    form->addWidget(new PriceRow(main, extras, after, parent));
    if (s.wholesaleFromMrp)
      checkBox(nullptr, t.priceFromMrp(), model_.prices.wholesaleFromMrp, s.mayEdit,
               [this](bool on) {
                 model_.prices.wholesaleFromMrp = on;
                 rebuild();
               });
  }

  // Purchase price.
  if (s.purchase) {
    auto* purchase = money("item-purchase-price", q(t.purchasePriceLabel()), false,
                           model_.prices.text(PriceKind::purchase), [this](const std::string& v) {
                             model_.prices.setText(PriceKind::purchase, v);
                           });
    std::vector<QWidget*> extras;
    if (auto* l = level(PriceKind::purchase)) extras.push_back(l);
    extras.push_back(tax("item-purchase-tax", model_.purchaseIncludesTax));
    form->addWidget(new PriceRow(purchase, extras, nullptr, parent));
  }

  // Stock.
  if (s.stock) {
    heading(t.colStock());
    checkBox("item-track-stock", t.trackStock(), model_.trackStock, true, [this](bool on) {
      model_.trackStock = on;
      rebuild();
    });
    if (s.trackBatches)
      checkBox(
          "item-track-batches", t.trackBatches(), model_.trackBatches, s.mayEdit,
          [this](bool on) {
            model_.trackBatches = on;
            if (on && model_.opening.batchRows.empty()) model_.opening.batchRows.emplace_back();
            rebuild();
          },
          t.trackBatchesHint());
    if (s.trackSerials)
      checkBox(
          "item-track-serials", t.trackSerials(), model_.trackSerials, s.mayEdit,
          [this](bool on) {
            model_.trackSerials = on;
            rebuild();
          },
          t.trackSerialsHint());
    if (s.modelNo)
      textField("item-model-no", optionalLabel(t, t.colModel()), model_.modelNo, 100, false);
    if (s.opening) {
      opening_ = new OpeningStockBlock(
          container_, model_, [this] { follow(); }, parent);
      form->addWidget(opening_);
      opening_->refresh(s, settings_, narrow_);
    } else if (s.adjustStock && hooks_.adjustStock && model_.loaded()) {
      auto* adjust = new QPushButton(q(t.adjustStock()), parent);
      adjust->setObjectName(QStringLiteral("item-adjust-stock"));
      connect(adjust, &QPushButton::clicked, this, [this] {
        hooks_.adjustStock(this, container_, *model_.loaded(), model_.units().stockUnit());
      });
      form->addWidget(adjust, 0, Qt::AlignLeft);
    }
  }

  if (s.location)
    textField("item-location", optionalLabel(t, t.locationLabel()), model_.location, 100, false);

  // More details.
  if (!model_.more) {
    auto* more = new QPushButton(q(t.moreDetails()), parent);
    more->setObjectName(QStringLiteral("item-more"));
    more->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(more, &QPushButton::clicked, this, [this] {
      model_.more = true;
      rebuild();
    });
    form->addWidget(more, 0, Qt::AlignLeft);
  } else {
    category_ = new CategoryField(
        t, qList(listOr(container_.read(categoriesProvider(std::string("items"))))), std::nullopt,
        QStringLiteral("category"), 50, parent);
    category_->lineEdit()->setText(q(model_.category));
    connect(category_->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.category = text.toStdString(); });
    form->addWidget(category_);
    if (s.drugSchedule) {
      form->addWidget(new QLabel(q(t.drugSchedule()), parent));
      auto* schedule = new QComboBox(parent);
      schedule->setObjectName(QStringLiteral("item-schedule"));
      schedule->addItem(q(t.drugScheduleNone()), QVariant());
      for (const char* code : {"H", "H1", "X", "G"})
        schedule->addItem(QStringLiteral("Schedule ") + QLatin1String(code), QLatin1String(code));
      schedule->addItem(QStringLiteral("Narcotic"), QStringLiteral("N"));
      setComboTo(schedule, model_.drugSchedule);
      connect(schedule, &QComboBox::activated, this,
              [this, schedule](int index) { model_.drugSchedule = comboId(schedule, index); });
      form->addWidget(schedule);
    }
    if (s.containers) {
      checkBox(
          "item-returnable", t.returnableContainer(), model_.returnable, true,
          [this](bool on) {
            model_.returnable = on;
            rebuild();
          },
          t.returnableHint());
      if (s.containerChoice) {
        form->addWidget(new QLabel(q(t.goesOutIn()), parent));
        container_item_ = new QComboBox(parent);
        container_item_->setObjectName(QStringLiteral("item-container"));
        connect(container_item_, &QComboBox::activated, this,
                [this](int index) { model_.containerItemId = comboId(container_item_, index); });
        form->addWidget(container_item_);
        fillContainers();
      }
    }
    {
      auto* line = new QHBoxLayout();
      auto numberField = [&](const char* key, const std::string& label, const std::string& suffix,
                             std::string& target) {
        auto* box = new QWidget(parent);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new QLabel(optionalLabel(t, label), box));
        auto* row = new QHBoxLayout();
        auto* edit = new QLineEdit(q(target), box);
        edit->setObjectName(QLatin1String(key));
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
        connect(edit, &QLineEdit::textChanged, this,
                [&target](const QString& text) { target = text.toStdString(); });
        row->addWidget(edit, 1);
        row->addWidget(new QLabel(q(suffix), box));
        column->addLayout(row);
        errorUnder(column, QLatin1String(key));
        line->addWidget(box, 1);
        return edit;
      };
      warranty_ =
          numberField("item-warranty", t.warrantyMonths(), t.monthsShort(), model_.warrantyText);
      service_ =
          numberField("item-service", t.serviceEvery(), t.daysShort(), model_.serviceDaysText);
      form->addLayout(line);
    }
    brand_ = new CategoryField(t, qList(listOr(container_.read(brandsProvider))), q(t.brand()),
                               QStringLiteral("item-brand"), 60, parent);
    brand_->lineEdit()->setText(q(model_.brand));
    connect(brand_->lineEdit(), &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.brand = text.toStdString(); });
    form->addWidget(brand_);
    {
      auto* box = new QWidget(parent);
      auto* column = new QVBoxLayout(box);
      column->setContentsMargins(0, 0, 0, 0);
      column->addWidget(new QLabel(optionalLabel(t, t.barcode()), box));
      auto* line = new QHBoxLayout();
      barcode_ = new QLineEdit(q(model_.barcode), box);
      barcode_->setObjectName(QStringLiteral("item-barcode"));
      barcode_->setPlaceholderText(q(t.scanOrType()));
      barcode_->addAction(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                          QLineEdit::LeadingPosition);
      connect(barcode_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.barcode = text.toStdString();
        follow();
      });
      line->addWidget(barcode_, 1);
      generate_ = new QPushButton(q(t.generateBarcode()), box);
      generate_->setObjectName(QStringLiteral("generate-barcode"));
      connect(generate_, &QPushButton::clicked, this, [this] { makeBarcode(); });
      line->addWidget(generate_);
      column->addLayout(line);
      errorUnder(column, QStringLiteral("item-barcode"));
      form->addWidget(box);
    }
    if (s.lowStock) {
      auto* box = new QWidget(parent);
      auto* column = new QVBoxLayout(box);
      column->setContentsMargins(0, 0, 0, 0);
      column->addWidget(new QLabel(optionalLabel(t, t.lowStockLevel()), box));
      auto* row = new QHBoxLayout();
      auto* low = new QLineEdit(q(model_.lowStockText), box);
      low->setObjectName(QStringLiteral("item-low-stock"));
      low->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
      connect(low, &QLineEdit::textChanged, this,
              [this](const QString& text) { model_.lowStockText = text.toStdString(); });
      row->addWidget(low, 1);
      row->addWidget(new QLabel(q(model_.units().base), box));
      column->addLayout(row);
      auto* hint = new QLabel(q(t.lowStockHint()), box);
      hint->setProperty("textStyle", QStringLiteral("bodySmall"));
      column->addWidget(hint);
      form->addWidget(box);
    }
  }

  if (s.save) {
    save_ = new QPushButton(q(t.save()), parent);
    save_->setObjectName(QStringLiteral("save-item"));
    save_->setDefault(true);
    save_->setEnabled(!saving_);
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    form->addSpacing(12);
    form->addWidget(save_, 0, Qt::AlignRight);
  } else {
    save_ = nullptr;
  }
  form->addStretch(1);

  scroll_->setWidget(new Narrow(content_, 640));
  scroll_->verticalScrollBar()->setValue(scrolled);
  if (!focused.isEmpty())
    if (auto* again = content_->findChild<QWidget*>(focused)) again->setFocus();
  gear_->setVisible(s.settingsGear && panel_);
  delete_->setVisible(model_.editing() && hooks_.canDelete && hooks_.canDelete(container_));
  follow();
}

void ItemFormScreen::follow() {
  if (!ready_) return;
  const ItemFormSections s = sections();
  sticker_->setVisible(s.printSticker && hooks_.printStickers);
  if (generate_) generate_->setVisible(s.generateBarcode);
  if (suggestions_) {
    suggestions_->setVisible(s.hsnSuggestions);
    if (s.hsnSuggestions) {
      const std::optional<std::string> ownName =
          model_.loaded() ? std::optional<std::string>(model_.loaded()->name) : std::nullopt;
      suggestions_->show(model_.name, s.service, ownName);
    }
  }
  if (fromMrp_) {
    const auto price = model_.prices.salePrice();
    fromMrp_->setText(QStringLiteral("₹ ") + (price
                                                  ? q(model_.prices.shown(PriceKind::sale, *price))
                                                  : QStringLiteral("-")));
  }
  if (aboveMrp_) {
    aboveMrp_->setVisible(model_.prices.aboveMrp(listOr(container_.read(taxRatesProvider)),
                                                 model_.taxRateId, model_.priceIncludesTax));
  }
}

void ItemFormScreen::fillRates() {
  if (!rate_) return;
  const auto& t = TextScope::ofOrEnglish(this);
  rate_->clear();
  rate_->addItem(q(t.noGst()), QVariant());
  for (const auto& rate : listOr(container_.read(taxRatesProvider)))
    if (rate.isActive || rate.id == model_.taxRateId) rate_->addItem(q(rate.label), q(rate.id));
  setComboTo(rate_, model_.taxRateId);
  follow();
}

void ItemFormScreen::fillContainers() {
  if (!container_item_) return;
  const auto& t = TextScope::ofOrEnglish(this);
  std::vector<Item> products;
  for (const auto& stock : listOr(container_.read(itemsProvider(std::string()))))
    products.push_back(stock.item);
  container_item_->clear();
  container_item_->addItem(q(t.noContainer()), QVariant());
  for (const auto& item : containerChoices(products, model_.itemId()))
    container_item_->addItem(q(item.name), q(item.id));
  setComboTo(container_item_, model_.containerItemId);
}

void ItemFormScreen::pickUnits() {
  showUnitPicker(this, model_.units(), settings_, [this](std::optional<ProductUnits> units) {
    if (!units) return;
    model_.changeUnits(*units);
    rebuild();
  });
}

void ItemFormScreen::findHsn() {
  showHsnSearch(this, container_, q(model_.name), model_.kind == "service",
                [self = QPointer<ItemFormScreen>(this)](std::optional<std::string> code) {
                  if (self && code && self->hsn_) self->hsn_->setText(q(*code));
                });
}

void ItemFormScreen::makeBarcode() {
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store = store_] { return store->nextInStoreBarcode(); },
                        [this](BackgroundResult<std::string>& result) {
                          try {
                            const std::string code = result.value();
                            if (barcode_) barcode_->setText(q(code));
                          } catch (...) {
                            // The field stays as it was.
                          }
                        },
                        this);
}

void ItemFormScreen::printSticker() {
  if (!hooks_.printStickers || !model_.itemId()) return;
  for (const auto& stock : listOr(container_.read(itemsProvider(std::string()))))
    if (stock.item.id == *model_.itemId()) {
      hooks_.printStickers(this, container_, {stock});
      return;
    }
}

void ItemFormScreen::deleteProduct() {
  if (!hooks_.deleteProducts || !model_.itemId()) return;
  for (const auto& stock : listOr(container_.read(itemsProvider(std::string()))))
    if (stock.item.id == *model_.itemId()) {
      QPointer<ItemFormScreen> self = this;
      hooks_.deleteProducts(this, container_, {stock.item}, [self](bool deleted) {
        if (!deleted || !self) return;
        if (auto router = self->container_.read(routerProvider)) router->go("/items");
      });
      return;
    }
}

bool ItemFormScreen::check() {
  const auto& t = TextScope::ofOrEnglish(this);
  bool ok = true;
  auto show = [&](const QString& key, const std::optional<std::string>& error) {
    if (auto it = errors_.find(key); it != errors_.end()) {
      it->second->setText(q(error.value_or("")));
      it->second->setVisible(error.has_value());
    }
    ok = ok && !error;
  };
  show(QStringLiteral("item-name"), ItemFormChecks::name(t, model_.name));
  if (hsn_) show(QStringLiteral("item-hsn"), ItemFormChecks::hsn(t, model_.hsnSac));
  show(QStringLiteral("item-barcode"), ItemFormChecks::barcode(t, model_.barcode));
  show(QStringLiteral("item-warranty"), ItemFormChecks::warranty(t, model_.warrantyText));
  show(QStringLiteral("item-service"), ItemFormChecks::serviceDays(t, model_.serviceDaysText));
  if (wholesaleMin_) {
    std::optional<std::string> error = OpeningStock::qtyError(t, model_.wholesaleMinText);
    if (!error && !model_.wholesaleMinText.empty()) {
      const auto milli = model_.stockMilli(model_.wholesaleMinText);
      if (!milli || *milli <= 0) error = t.invalidQuantity();
    }
    show(QStringLiteral("item-wholesale-min"), error);
  }
  const bool fromMrp = model_.prices.saleFromMrp;
  for (auto* field : moneyFields_) {
    const bool required = field == salePrice_ || (fromMrp && (field == mrp_ || field == saleOff_));
    ok = field->check(t, required) && ok;
  }
  if (opening_) ok = opening_->check(t) && ok;
  return ok;
}

void ItemFormScreen::save() {
  if (saving_ || !ready_) return;
  ItemFormWrite write;
  // Gathering the values converts counts between units, which fails for a count too
  // large for its unit: that ends the save like any refusal.
  try {
    if (!check()) return;
    const auto& t = TextScope::ofOrEnglish(this);
    if (opening_ && opening_->mixedUnreadable()) {
      showMessage(this, q(t.invalidQuantity()));
      return;
    }
    write = model_.prepare(context());
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  saving_ = true;
  if (save_) save_->setEnabled(false);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store = store_,
                         write = std::move(write)] { return ItemFormModel::write(*store, write); },
                        [this](BackgroundResult<ItemFormSaved>& result) {
                          ItemFormSaved saved;
                          try {
                            saved = result.value();
                          } catch (...) {
                            showError(this, std::current_exception());
                            saving_ = false;
                            if (save_) save_->setEnabled(true);
                            return;
                          }
                          finish(saved);
                        },
                        this);
}

void ItemFormScreen::finish(const ItemFormSaved& saved) {
  if (saved.laterFailure) showError(this, saved.laterFailure);
  saving_ = false;
  emit this->saved(saved.newId);
  auto router = container_.read(routerProvider);
  if (!router) return;
  if (saved.newId) {
    closeShownPage(*router, this, *saved.newId);
  } else {
    closeShownPage(*router, this);
  }
}

}  // namespace morvane
