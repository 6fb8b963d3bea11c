// Tiles, custom field rows and the save of the product settings panel.
#include "features/settings/product_settings_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "app/background/background_runner.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/party_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Builds the product settings form from a ProductSettingsModel and saves it off the UI thread.
// load fills the model from the stored switches and the user's rights, then buildForm makes the
// widgets once with starting values taken from the model. From then on data runs from the widgets
// to the model: an edit handler writes its value there, and a switch that governs other rows also
// calls showTiles, which reads visibility back from the model. save takes one change out of the
// model, writes it through the repository and reports the outcome. The screen class puts the same
// panel under a title in a centred column.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Left margin of an indented tile, shared by the warning-days row so that both line up.
constexpr int kIndent = 32;
constexpr int kPageWidth = 640;
constexpr int kFieldNameMax = 30;

// The words of one tile; an empty subtitle means that switchTile adds no second label.
struct TileText {
  std::string title;
  std::string subtitle;
};

// Maps a switch key of the model to its words. A key without a branch here still gets a tile,
// titled with the raw key, so a new switch in the model needs a line here as well.
TileText tileText(const AppLocalizations& t, const std::string& key) {
  if (key == "services") return {t.psServices(), t.psServicesHint()};
  if (key == "purchase_price") return {t.psPurchasePrice(), t.psPurchasePriceHint()};
  if (key == "mrp") return {t.psMrp(), t.psMrpHint()};
  if (key == "mrp_on_stickers") return {t.psMrpOnStickers(), {}};
  if (key == "sale_discount") return {t.psSaleDiscount(), t.psSaleDiscountHint()};
  if (key == "wholesale") return {t.psWholesale(), t.psWholesaleHint()};
  if (key == "second_unit") return {t.secondaryUnitLabel(), t.psSecondUnitHint()};
  if (key == "granular_unit") return {t.granularUnitLabel(), t.psGranularUnitHint()};
  if (key == "description") return {t.descriptionLabel(), {}};
  if (key == "location") return {t.locationLabel(), {}};
  if (key == "batches") return {t.psBatches(), t.psBatchesHint()};
  if (key == "batch_oldest_first") return {t.psBatchOldestFirst(), t.psBatchOldestFirstHint()};
  if (key == "serials") return {t.psSerials(), t.psSerialsHint()};
  if (key == "customer_prices") return {t.psCustomerPrices(), t.psCustomerPricesHint()};
  if (key == "party_prices") return {t.psPartyPrices(), t.psPartyPricesHint()};
  if (key == "medicines") return {t.psMedicines(), t.psMedicinesHint()};
  if (key == "containers") return {t.psContainers(), t.psContainersHint()};
  if (key == "variants") return {t.psVariants(), t.psVariantsHint()};
  if (key == "custom_fields") return {t.psCustomFields(), t.psCustomFieldsHint()};
  return {key, {}};
}

// Example name shown in an empty slot. The index counts from 0, so the sixth slot is 5 and takes
// the default branch, as would any higher index.
std::string slotHint(const AppLocalizations& t, std::size_t index) {
  switch (index) {
    case 0:
      return t.psColour();
    case 1:
      return t.cfHintMaterial();
    case 2:
      return t.variantSize();
    case 3:
      return t.brand();
    case 4:
      return t.cfHintStyle();
    default:
      return t.cfHintModel();
  }
}

QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

// A switch tile: title and subtitle on the left, the switch on the right.
QCheckBox* switchTile(QWidget* parent, QVBoxLayout* into, const std::string& key,
                      const TileText& text, bool indented, bool on, bool editable) {
  auto* tile = new QWidget(parent);
  // The row and its switch carry different object names, such as "tile-mrp" and "mrp", so a lookup
  // by name can tell them apart.
  tile->setObjectName(q("tile-" + key));
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(indented ? kIndent : 0, 4, 0, 4);
  auto* words = new QVBoxLayout();
  words->addWidget(new QLabel(q(text.title), tile));
  if (!text.subtitle.empty()) {
    auto* sub = new QLabel(q(text.subtitle), tile);
    sub->setWordWrap(true);
    sub->setProperty("role", "small");
    words->addWidget(sub);
  }
  row->addLayout(words, 1);
  // The switch must stay a direct child of tile: buildTiles takes toggle->parentWidget() as the
  // whole row to show or hide.
  auto* toggle = new QCheckBox(tile);
  toggle->setObjectName(q(key));
  // Set before the caller connects toggled, so the starting value does not run the handlers and
  // write back to the model.
  toggle->setChecked(on);
  toggle->setEnabled(editable);
  row->addWidget(toggle);
  into->addWidget(tile);
  return toggle;
}

}  // namespace

ProductSettingsPanel::ProductSettingsPanel(ProviderContainer& container,
                                           std::function<void()> onSaved, QWidget* parent)
    : BusinessRowPage(container, parent), onSaved_(std::move(onSaved)) {
  setObjectName("productSettingsPanel");
  // Comes last, when onSaved_ and the other members exist. A virtual call made from here reaches
  // this class's load, which it would not do from the base constructor.
  start();
}

// The business row itself is not used; the form's data comes from the providers read here.
QWidget* ProductSettingsPanel::load(const BusinessData&) {
  const auto rights = container_.read(rightsProvider);
  auto has = [&rights](const char* right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
  };
  // Editing needs both the write permission of this computer and the "settings" right. With either
  // one missing the form still shows, but its fields are disabled and it has no save button.
  model_.load(container_.read(savedProductSettingsProvider), container_.read(partyPricesOnProvider),
              container_.read(canWriteProvider) && has("settings"), has("purchases"));
  return buildForm();
}

QWidget* ProductSettingsPanel::buildForm() {
  const auto& t = TextScope::of(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  form_ = new QWidget(scroll);
  auto* column = new QVBoxLayout(form_);
  auto* hint = new QLabel(q(t.productSettingsHint()), form_);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* printed = new QLabel(QStringLiteral("🖨 ") + q(t.psPrintedHint()), form_);
  printed->setWordWrap(true);
  printed->setProperty("role", "small");
  column->addWidget(printed);
  auto* costing = new QLabel(q(t.psCosting()) + QStringLiteral(": ") + q(t.psCostingFifo()), form_);
  costing->setProperty("role", "title");
  column->addWidget(costing);
  auto* fifo = new QLabel(q(t.psCostingFifoHint()), form_);
  fifo->setWordWrap(true);
  column->addWidget(fifo);
  column->addWidget(divider(form_));
  auto* tilesBox = new QWidget(form_);
  auto* tiles = new QVBoxLayout(tilesBox);
  tiles->setContentsMargins(0, 0, 0, 0);
  buildTiles(tilesBox, tiles);
  column->addWidget(tilesBox);
  column->addWidget(divider(form_));
  auto* customBox = new QWidget(form_);
  auto* customColumn = new QVBoxLayout(customBox);
  customColumn->setContentsMargins(0, 0, 0, 0);
  // This switch is built apart from buildTiles and is not in tiles_, so showTiles hides the rows
  // under it but leaves the switch itself in view.
  customSwitch_ = switchTile(customBox, customColumn, "custom_fields", tileText(t, "custom_fields"),
                             false, model_.on("custom_fields"), model_.editable());
  connect(customSwitch_, &QCheckBox::toggled, this, [this](bool on) {
    model_.set("custom_fields", on);
    showTiles();
  });
  customRows_ = new QWidget(customBox);
  auto* rows = new QVBoxLayout(customRows_);
  rows->setContentsMargins(0, 0, 0, 0);
  // names() is read with the index of fieldSlots(), so it must hold at least as many entries.
  // Object names count from 1 while the model counts from 0: the row with i = 0 is
  // "customFieldName1" and calls setName(0, ...).
  for (std::size_t i = 0; i < model_.fieldSlots().size(); ++i) {
    auto* line = new QHBoxLayout();
    line->addWidget(
        new QLabel(q(t.customFieldName(static_cast<std::int64_t>(i + 1))), customRows_));
    auto* name = new QLineEdit(q(model_.names()[i]), customRows_);
    name->setObjectName(QStringLiteral("customFieldName%1").arg(i + 1));
    name->setPlaceholderText(q(slotHint(t, i)));
    name->setMaxLength(kFieldNameMax);
    name->setEnabled(model_.editable());
    // textEdited fires for the user's typing and not for setText, so filling the field from code
    // does not reach the model.
    connect(name, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { model_.setName(i, text.toStdString()); });
    line->addWidget(name, 1);
    auto* use = new QCheckBox(customRows_);
    use->setObjectName(QStringLiteral("customFieldUse%1").arg(i + 1));
    use->setToolTip(q(t.customFieldUse()));
    use->setChecked(model_.fieldSlots()[i].on);
    use->setEnabled(model_.editable());
    connect(use, &QCheckBox::toggled, this, [this, i](bool on) { model_.setSlotOn(i, on); });
    line->addWidget(use);
    rows->addLayout(line);
  }
  customColumn->addWidget(customRows_);
  column->addWidget(customBox);
  // save_ stays null when the form is read-only, which is why setSaving tests it first.
  if (model_.editable()) {
    save_ = new QPushButton(q(t.save()), form_);
    save_->setObjectName("save");
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(save_, 0, Qt::AlignLeft);
  }
  column->addStretch(1);
  scroll->setWidget(form_);
  // Needs customRows_ and tiles_ to be filled, since it uses customRows_ without a null check; it
  // gives the new widgets their first visibility.
  showTiles();
  return scroll;
}

void ProductSettingsPanel::buildTiles(QWidget* box, QVBoxLayout* column) {
  const auto& t = TextScope::of(this);
  // Makes a widget for every possible tile, also those hidden for now, so that a later switch only
  // changes visibility and no widget is rebuilt under the user's focus.
  for (const ProductTile& tile : model_.possibleTiles()) {
    // The warning-days row has no key of its own in the list, so it is placed just before this
    // tile. If the list lacks the tile, warningField_ stays null.
    if (tile.key == "batch_oldest_first") {
      warningField_ = new QWidget(box);
      auto* row = new QHBoxLayout(warningField_);
      row->setContentsMargins(kIndent, 4, 0, 4);
      row->addWidget(new QLabel(q(t.batchWarningDays()), warningField_), 1);
      warningDays_ = new QLineEdit(q(model_.warningDaysText()), warningField_);
      warningDays_->setObjectName("batchWarningDays");
      // Only a hint for on-screen keyboards: other characters can still be entered, and the model
      // has to cope with text that is not a number.
      warningDays_->setInputMethodHints(Qt::ImhDigitsOnly);
      warningDays_->setMaximumWidth(80);
      warningDays_->setEnabled(model_.editable());
      connect(warningDays_, &QLineEdit::textEdited, this,
              [this](const QString& text) { model_.setWarningDaysText(text.toStdString()); });
      row->addWidget(warningDays_);
      column->addWidget(warningField_);
    }
    auto* toggle = switchTile(box, column, tile.key, tileText(t, tile.key), tile.indented,
                              model_.on(tile.key), model_.editable());
    // The key is copied into the handler because tile refers into a temporary list that is gone
    // after the loop.
    connect(toggle, &QCheckBox::toggled, this, [this, key = tile.key](bool on) {
      model_.set(key, on);
      showTiles();
    });
    tiles_.emplace_back(tile.key, toggle->parentWidget());
  }
}

// Compares the rows that were built with the model's current list by key. With "batches" switched
// off, for example, warningDaysShown() turns false and the days row disappears, while its typed
// text stays in the field.
void ProductSettingsPanel::showTiles() {
  const std::vector<ProductTile> shown = model_.tiles();
  for (const auto& [key, tile] : tiles_) {
    tile->setVisible(std::any_of(shown.begin(), shown.end(),
                                 [&key](const ProductTile& t) { return t.key == key; }));
  }
  if (warningField_) warningField_->setVisible(model_.warningDaysShown());
  customRows_->setVisible(model_.customFieldsShown());
}

void ProductSettingsPanel::save() {
  // save is public and can be called without the button, so it checks for itself; a call during a
  // running save does nothing.
  if (!model_.editable() || model_.saving()) return;
  setSaving(true);
  // Taken on the UI thread and copied into the task, so the background write never reads the model
  // and later typing does not alter it.
  const ProductSettingsChange change = model_.change();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, change] { repository->saveProductSettings(change); },
                          [this](BackgroundResult<void>& result) {
                            // Released before the outcome is looked at, so the user can try again
                            // after a failure as well.
                            setSaving(false);
                            try {
                              // value() throws when the write failed; the return below then skips
                              // both the "Saved" message and onSaved_.
                              result.value();
                            } catch (...) {
                              showError(this, std::current_exception());
                              return;
                            }
                            showMessage(this, q(TextScope::of(this).saved()));
                            if (onSaved_) onSaved_();
                          },
                          this);
  } catch (...) {
    // Reading a provider or starting the task can throw before there is any callback. Without this
    // reset the saving flag would stay set and block every later save.
    setSaving(false);
    showError(this, std::current_exception());
  }
}

// The model's flag is what save() tests; the button only mirrors it.
void ProductSettingsPanel::setSaving(bool saving) {
  model_.setSaving(saving);
  if (save_) save_->setEnabled(!saving);
}

ProductSettingsScreen::ProductSettingsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent) {
  setObjectName("ProductSettingsScreen");
  auto* outer = new QHBoxLayout(this);
  auto* column = new QVBoxLayout();
  title_ = new QLabel(this);
  title_->setProperty("role", "headline");
  column->addWidget(title_);
  // The empty callback means that a save on this page ends with the message alone.
  auto* panel = new ProductSettingsPanel(container, {}, this);
  panel->setMaximumWidth(kPageWidth);
  column->addWidget(panel, 1);
  // Stretches of 1, 4 and 1 centre the column and give it about two thirds of the width, roughly
  // 600 of 900 before margins and spacing.
  outer->addStretch(1);
  outer->addLayout(column, 4);
  outer->addStretch(1);
}

void ProductSettingsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The title is set on each show, not in the constructor, so it takes its words from the text
  // scope in force at that moment.
  title_->setText(q(TextScope::of(this).productSettings()));
}

}  // namespace morvane
