// The form's fields write straight into the model and are made once; a change that
// reshapes the form (a switch, the kind, the units, a level, a setting saved in the side
// panel or arriving by sync) only shows, hides and refills them, so the box being typed
// in keeps its text, cursor and selection. Only another language makes them anew.
#include "features/items/item_form_screen.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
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
#include "app/router/leave_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/navigation/leave_question.h"
#include "core/ui/views/error_view.h"
#include "core/ui/views/narrow.h"
#include "core/ui/views/spinner.h"
#include "core/ui/widgets/retire_later.h"
#include "domain/tax/tax_switches.h"
#include "features/items/hsn_suggestions.h"
#include "features/items/item_form_fields.h"
#include "features/items/price_row.h"
#include "features/items/unit_picker.h"

namespace morvane {

namespace {

// The domain keeps UTF-8 std::string while Qt takes QString, so each text shown passes through
// here.
QString q(const std::string& s) { return QString::fromStdString(s); }

// The list a provider holds, or an empty one while it has no value, so callers can loop without
// checking for loading or failure. It returns a copy: callers pass the result of a read straight
// in, and a reference into that argument could dangle during the loop.
template <class T>
std::vector<T> listOr(const AsyncValue<std::vector<T>>& value) {
  const auto* v = value.valueOrNull();
  return v ? *v : std::vector<T>{};
}

}  // namespace

// Builds the frame (title bar, page stack, optional side panel), subscribes to the data that can
// change the form, then either opens a new product at once or starts loading the stored one. The
// fields themselves are made later, by build(), once ready_ is set.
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
    // Hidden at first, because which actions apply depends on settings, rights and hooks;
    // reshape() decides that once the form is ready.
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

  // Settings and visible rights are kept as copies. The listeners below compare against them, and
  // sections() and context() use them, so the form is drawn and saved by the same values.
  settings_ = container_.read(productSettingsProvider);
  rights_ = container_.read(rightsProvider);
  // Refreshes the two business facts the form depends on and tells whether either changed. With no
  // business row yet, both count as true. If the mode moves from "regular" to another one, regular
  // becomes false while gstRegular_ is still true, so the result is true and the listener below
  // redraws.
  const auto readBusiness = [this] {
    const auto business = container_.read(businessProvider);
    const auto* row = business.valueOrNull();
    bool regular = true, hsn = true;
    if (row && *row) {
      regular = (*row)->gstMode == "regular";
      // Working out the tax switches can throw; the HSN field is then asked for, so a bad setting
      // does not stop the form from opening.
      try {
        hsn = TaxSwitches::of((*row)->gstMode, (*row)->taxSettings).hsn();
      } catch (...) {
        hsn = true;
      }
    }
    // The comparison must come before the two assignments, which overwrite the old values.
    const bool changed = regular != gstRegular_ || hsn != asksHsn_;
    gstRegular_ = regular;
    asksHsn_ = hsn;
    return changed;
  };
  readBusiness();
  // A new product takes its tax-inclusive defaults from the business: true in "regular" mode,
  // false in another. An edit is left alone here, since its values come from the stored row. This
  // runs once, before the listener is added, so a later change of mode does not flip a choice
  // already made on the form.
  if (!model_.editing()) {
    model_.priceIncludesTax = model_.wholesaleIncludesTax = gstRegular_;
  }

  // An equal value is ignored, so a provider that notifies without a real change does not reshape
  // the form under the person typing.
  watches_.push_back(container_.listen(productSettingsProvider, [this] {
    auto next = container_.read(productSettingsProvider);
    if (next == settings_) return;
    settings_ = std::move(next);
    reshape();
  }));
  watches_.push_back(container_.listen(rightsProvider, [this] {
    auto next = container_.read(rightsProvider);
    if (next == rights_) return;
    rights_ = std::move(next);
    reshape();
  }));
  watches_.push_back(container_.listen(businessProvider, [this, readBusiness] {
    if (readBusiness()) reshape();
  }));
  watches_.push_back(container_.listen(taxRatesProvider, [this] {
    if (!fields_) return;
    // Rates arriving may choose the default rate: that is not the person's work.
    const bool untouched = ready_ && !holdsWork();
    // holdsWork() has to be asked before this call: afterwards a default rate filled in by it
    // would already look like a typed change.
    fields_->fillRates();
    // Moves the starting point to include the new default. When the person had already typed
    // something, the old start is kept, so that work still counts.
    if (untouched) start_ = model_.snapshot(context());
    follow();
  }));
  watches_.push_back(container_.listen(itemsProvider(std::string()), [this] {
    if (fields_) fields_->fillContainers();
  }));
  watches_.push_back(container_.listen(categoriesProvider(std::string("items")), [this] {
    if (fields_) fields_->fillCategories();
  }));
  watches_.push_back(container_.listen(brandsProvider, [this] {
    if (fields_) fields_->fillBrands();
  }));

  // The panel is made here or not at all: a "settings" right that arrives later does not create
  // it, and reshape() keeps the gear hidden while panel_ is null.
  if (std::find(rights_.begin(), rights_.end(), "settings") != rights_.end() &&
      hooks_.settingsPanel) {
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("item-settings-panel"));
    panel_->setFixedWidth(440);
    auto* panelLayout = new QVBoxLayout(panel_);
    // The closing callback is handed to the hook's widget, so it holds a guarded pointer that
    // turns null if the panel is destroyed first.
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
  // The background task gets its own copies of the store pointer and the id, so it never reads the
  // model, which belongs to the UI thread. The spinner page stays up until the result is handled.
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [store = store_, id = *model_.itemId()] { return ItemFormModel::load(*store, id); },
          [this](BackgroundResult<ItemFormLoad>& result) {
            // A failed load or a row that cannot be applied ends on the error page. ready_ then
            // stays false, which makes build(), reshape(), follow() and save() return early.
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

// While a stored product is still loading, build() does nothing and drawnLanguage_ keeps its old
// value, so just the bar is relabelled; loaded() then builds the fields in the language current at
// that time.
void ItemFormScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) {
    relabel();
    build();
  }
  // A form pushed over another page is made before it shows, and the focus it was given
  // then stays with the page it covers.
  focusNameOnce();
}

void ItemFormScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Only a new language redraws, so typed field messages stay.
  if (event->type() == QEvent::LanguageChange && parentWidget() &&
      TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) {
    relabel();
    build();
  }
}

// Opens the form for a new or a stored product. The order matters: build() refuses to run until
// ready_ is set, and the snapshot follows build() so that defaults the fields settle in the model
// count as the opening state, not as typed work.
void ItemFormScreen::loaded() {
  ready_ = true;
  build();
  start_ = model_.snapshot(context());
  stack_->setCurrentWidget(scroll_);
  nameAwaitsFocus_ = !model_.editing() && fields_;
  // If the page is not showing yet, the flag stays set and showEvent() gives the focus instead.
  if (isVisible()) focusNameOnce();
}

// Clearing the flag first makes this a one-time act, so showing the page again later does not pull
// the cursor back to the name.
void ItemFormScreen::focusNameOnce() {
  if (!nameAwaitsFocus_ || !fields_) return;
  nameAwaitsFocus_ = false;
  fields_->focusName();
}

// False before the form is ready, when there is no start to compare with, and during a save, when
// the values are already on their way to the store.
bool ItemFormScreen::holdsWork() const {
  return ready_ && !saving_ && model_.holdsWorkSince(start_, context());
}

// Runs next through the shared leave helper, which is told whether there is work to lose.
void ItemFormScreen::leaveThen(std::function<void()> next) {
  leaveFormThen(container_, this, holdsWork(), QStringLiteral("item-form-leave"), std::move(next));
}

ItemFormSections ItemFormScreen::sections() const {
  return ItemFormSections::of(model_, settings_, rights_, gstRegular_, asksHsn_);
}

// Edit rights are read afresh on each call, unlike the copied settings and visible rights, so a
// save uses those in force at that moment.
ItemFormContext ItemFormScreen::context() const {
  return {settings_, rights_, container_.read(editRightsProvider)};
}

// Resizing arrives in many small steps, so the form is reshaped just when the width crosses the
// limit. A width equal to kNarrowBelow counts as wide.
void ItemFormScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool narrow = event->size().width() < PriceRow::kNarrowBelow;
  if (narrow == narrow_) return;
  narrow_ = narrow;
  reshape();
}

// Makes the fields anew, as a new language needs. What was typed survives because it lives in the
// model; focus and scroll position live in the widgets, so they are noted before the old ones go
// and put back at the end.
void ItemFormScreen::build() {
  if (!ready_) return;
  QString focused;
  // Remembered by object name, since the focused widget itself is replaced; its successor carries
  // the same name.
  if (QWidget* f = QApplication::focusWidget(); f && fields_ && fields_->isAncestorOf(f))
    focused = f->objectName();
  const int scrolled = scroll_->verticalScrollBar()->value();
  retireLater(scroll_->takeWidget(), *scroll_);
  drawnLanguage_ = TextScope::ofOrEnglish(this).localeCode();

  ItemFormFields::Actions actions;
  actions.reshape = [this] { reshape(); };
  actions.follow = [this] { follow(); };
  actions.save = [this] { save(); };
  actions.pickUnits = [this] { pickUnits(); };
  actions.findHsn = [this] { findHsn(); };
  actions.makeBarcode = [this] { makeBarcode(); };
  if (hooks_.adjustStock)
    actions.adjustStock = [this] {
      // A new product has no loaded row, and an edit has none when its id matched no row.
      if (model_.loaded())
        hooks_.adjustStock(this, container_, *model_.loaded(), model_.units().stockUnit());
    };
  // Under the page while it is made, so its parts find the page's text scope.
  fields_ = new ItemFormFields(container_, model_, std::move(actions), this);
  // A language change during a save makes new fields, which must start in the saving state too.
  fields_->setSaving(saving_);
  reshape();
  scroll_->setWidget(new Narrow(fields_, 640));
  scroll_->verticalScrollBar()->setValue(scrolled);
  if (!focused.isEmpty())
    if (auto* again = fields_->findChild<QWidget*>(focused)) again->setFocus();
}

// The full pass, for changes that alter which parts are shown. It refits the existing fields and
// the bar's buttons without making anything anew.
void ItemFormScreen::reshape() {
  if (!ready_ || !fields_) return;
  const ItemFormSections s = sections();
  fields_->reshape(s, settings_, narrow_);
  gear_->setVisible(s.settingsGear && panel_);
  delete_->setVisible(model_.editing() && hooks_.canDelete && hooks_.canDelete(container_));
  sticker_->setVisible(s.printSticker && hooks_.printStickers);
}

// The light pass, for changes in values. It leaves the gear, the delete button and the layout
// untouched, so a change that affects those needs reshape().
void ItemFormScreen::follow() {
  if (!ready_ || !fields_) return;
  const ItemFormSections s = sections();
  sticker_->setVisible(s.printSticker && hooks_.printStickers);
  fields_->follow(s);
}

void ItemFormScreen::pickUnits() {
  showUnitPicker(this, model_.units(), settings_, [this](std::optional<ProductUnits> units) {
    // No value means the picker was closed without a choice, and the units stay as they were.
    if (!units) return;
    model_.changeUnits(*units);
    reshape();
  });
}

void ItemFormScreen::findHsn() {
  showHsnSearch(this, container_, q(model_.name), model_.kind == "service",
                [self = QPointer<ItemFormScreen>(this)](std::optional<std::string> code) {
                  // The code goes in through the field, which may have been replaced while the
                  // search was open; hence fields_ is looked up now and not captured.
                  if (self && code && self->fields_) self->fields_->setHsn(*code);
                });
}

void ItemFormScreen::makeBarcode() {
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store = store_] { return store->nextInStoreBarcode(); },
                        [this](BackgroundResult<std::string>& result) {
                          try {
                            const std::string code = result.value();
                            if (fields_) fields_->setBarcode(code);
                          } catch (...) {
                            // The field stays as it was.
                          }
                        },
                        this);
}

// The hook wants the product with its stock, so the row is looked up in the live list by id.
// Nothing happens while that list is empty or lacks the product.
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
      // The answer can come after the page is gone, so the callback checks a guarded pointer
      // before touching it.
      QPointer<ItemFormScreen> self = this;
      hooks_.deleteProducts(this, container_, {stock.item}, [self](bool deleted) {
        if (!deleted || !self) return;
        if (auto router = self->container_.read(routerProvider)) router->go("/items");
      });
      return;
    }
}

// Checks and gathers on the UI thread, then writes in the background. A refusal before saving_ is
// set leaves the form open for correction; a second press during a save is ignored.
void ItemFormScreen::save() {
  if (saving_ || !ready_ || !fields_) return;
  ItemFormWrite write;
  // Gathering the values converts counts between units, which fails for a count too
  // large for its unit: that ends the save like any refusal.
  try {
    const auto& t = TextScope::ofOrEnglish(this);
    const ItemFormSections s = sections();
    if (!fields_->check(t, s)) return;
    if (fields_->mixedUnreadable(s)) {
      showMessage(this, q(t.invalidQuantity()));
      return;
    }
    write = model_.prepare(context());
  } catch (...) {
    showError(this, std::current_exception());
    return;
  }
  saving_ = true;
  fields_->setSaving(true);
  // The task owns its write, moved out of this function, so later changes to the model cannot
  // alter what is being stored.
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store = store_,
                         write = std::move(write)] { return ItemFormModel::write(*store, write); },
                        [this](BackgroundResult<ItemFormSaved>& result) {
                          ItemFormSaved saved;
                          // A failed write unlocks the form with everything still in it, so Save
                          // can be pressed again. finish() stands outside this try, so an
                          // exception there is not reported as a failed write.
                          try {
                            saved = result.value();
                          } catch (...) {
                            showError(this, std::current_exception());
                            saving_ = false;
                            if (fields_) fields_->setSaving(false);
                            return;
                          }
                          finish(saved);
                        },
                        this);
}

// Runs once the product is written. A later failure is shown but the page still closes: keeping a
// new product's form open would invite a second Save, which would add the product twice.
void ItemFormScreen::finish(const ItemFormSaved& saved) {
  if (saved.laterFailure) showError(this, saved.laterFailure);
  saving_ = false;
  // The parameter has the same name as the signal and hides it, hence this->.
  emit this->saved(saved.newId);
  auto router = container_.read(routerProvider);
  if (!router) return;
  // A new product's id is passed back as the page's result, for example to whoever opened the form
  // to pick it; an edit has no new id and closes without one.
  if (saved.newId) {
    closeShownPage(*router, this, *saved.newId);
  } else {
    closeShownPage(*router, this);
  }
}

}  // namespace morvane
