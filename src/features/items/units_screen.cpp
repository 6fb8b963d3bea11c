// The page is made once; whenever the settings, the write permission or the rights
// change, and when a save starts or ends, its texts, buttons and rows are set in place.
// A row whose unit or conversion has gone is retired later, so its own remove button may
// be the one being clicked.
#include "features/items/units_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/kept_widgets.h"
#include "core/ui/views/narrow.h"
#include "domain/units/standard_unit.h"
#include "features/items/shop_unit_dialogs.h"
#include "features/items/unit_choices.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Adds a heading line to rows and returns its label, which has no text until redraw sets it. The
// action button sits at the right because the label takes the stretch; null gives a heading alone,
// as for the standard units.
QLabel* heading(QWidget* parent, QBoxLayout* rows, QPushButton* action) {
  auto* line = new QHBoxLayout();
  line->setContentsMargins(0, 12, 0, 4);
  auto* label = new QLabel(parent);
  label->setProperty("textStyle", QStringLiteral("titleMedium"));
  line->addWidget(label, 1);
  if (action) {
    // The standard icon is the fallback for a theme without a list-add icon.
    action->setIcon(QIcon::fromTheme(
        QStringLiteral("list-add"), parent->style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
    line->addWidget(action);
  }
  rows->addLayout(line);
  return label;
}

}  // namespace

// One row of a list: its text, the short name at its right and, for the shop's own
// units and conversions, the remove button.
class UnitsListRow : public QWidget {
 public:
  UnitsListRow(QWidget* parent, const std::string& key, std::function<void()> onRemove)
      : QWidget(parent) {
    setObjectName(q(key));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 2, 0, 2);
    text_ = new QLabel(this);
    line->addWidget(text_, 1);
    trailing_ = new QLabel(this);
    trailing_->hide();
    line->addWidget(trailing_);
    // Without a callback the row gets no button at all: remove_ stays null and setRemove does
    // nothing. The standard units' rows are made this way.
    if (!onRemove) return;
    remove_ = new QToolButton(this);
    remove_->setObjectName(objectName() + QStringLiteral("-remove"));
    remove_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    remove_->setAutoRaise(true);
    connect(remove_, &QToolButton::clicked, this, std::move(onRemove));
    line->addWidget(remove_);
  }

  void setTexts(const std::string& text, const std::string& trailing) {
    // The page is redrawn at the start and end of a save, so a label that already shows its text
    // is not set again.
    if (text_->text() != q(text)) text_->setText(q(text));
    if (trailing_->text() != q(trailing)) trailing_->setText(q(trailing));
    trailing_->setVisible(!trailing.empty());
  }
  void setRemove(const std::string& toolTip, bool shown, bool enabled) {
    if (!remove_) return;
    remove_->setToolTip(q(toolTip));
    remove_->setVisible(shown);
    remove_->setEnabled(enabled);
  }

 private:
  QLabel* text_ = nullptr;
  QLabel* trailing_ = nullptr;
  QToolButton* remove_ = nullptr;
};

// Builds the page with empty texts, then lets follow fill it in. The three watches share follow,
// which reads everything afresh, so it does not matter which of them fired.
UnitsScreen::UnitsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("units-screen"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget();
  build(new QVBoxLayout(content_));
  scroll->setWidget(new Narrow(content_, 640));
  page->addWidget(scroll);

  settingsWatch_ = container_.listen(productSettingsProvider, [this] { follow(); });
  writeWatch_ = container_.listen(canWriteProvider, [this] { follow(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { follow(); });
  model_.setSettings(container_.read(productSettingsProvider));
  follow();
}

// Defined here and not in the header, where KeptWidgets is only declared: the unique_ptr members
// need the full type to delete what they hold.
UnitsScreen::~UnitsScreen() = default;

void UnitsScreen::build(QVBoxLayout* rows) {
  title_ = new QLabel(content_);
  title_->setProperty("textStyle", QStringLiteral("titleLarge"));
  rows->addWidget(title_);

  addUnit_ = dialogButton(content_, QStringLiteral("add-unit"), QString(), "text");
  yourUnits_ = heading(content_, rows, addUnit_);
  connect(addUnit_, &QPushButton::clicked, this, [this] {
    if (!model_.canChange()) return;
    // The dialog is modal; nothing else changes the lists until it ends.
    setSaving(true);
    // The page counts as saving for as long as the dialog is open, which disables its add and
    // remove controls. The callback gets no value when nothing was added; either way it must end
    // in setSaving(false), or the controls would stay disabled. The lists are adopted before that
    // call because it redraws the page from the model.
    addShopUnit(this, container_, [this](std::optional<ShopUnitAdded> added) {
      if (added) model_.adopt(added->saved.units, added->saved.conversions);
      setSaving(false);
    });
  });
  auto* units = new QVBoxLayout();
  units->setContentsMargins(0, 0, 0, 0);
  rows->addLayout(units);
  units_ = std::make_unique<KeptWidgets<UnitsListRow>>(units);

  addConversion_ = dialogButton(content_, QStringLiteral("add-conversion"), QString(), "text");
  conversionsHeading_ = heading(content_, rows, addConversion_);
  connect(addConversion_, &QPushButton::clicked, this, [this] { addConversion(); });
  hint_ = new QLabel(content_);
  hint_->setProperty("textStyle", QStringLiteral("bodySmall"));
  hint_->setFont(scaledFont(hint_->font(), 0.85));
  rows->addWidget(hint_);
  auto* conversions = new QVBoxLayout();
  conversions->setContentsMargins(0, 0, 0, 0);
  rows->addLayout(conversions);
  conversions_ = std::make_unique<KeptWidgets<UnitsListRow>>(conversions);

  standardHeading_ = heading(content_, rows, nullptr);
  // These rows are made once and kept in the order of standardUnits(), since redraw pairs the two
  // by index.
  for (const auto& unit : standardUnits()) {
    auto* row = new UnitsListRow(content_, "standard-" + unit.shortName, {});
    row->layout()->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(row);
    standardRows_.push_back(row);
  }
  rows->addStretch(1);
}

// The language is compared with the one last drawn, so showing the page again in the same language
// costs no redraw.
void UnitsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void UnitsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A page with no parent is left as it is; showEvent catches up if the language differs by the
  // time the page is shown.
  if (event->type() == QEvent::LanguageChange && parentWidget()) redraw();
}

void UnitsScreen::follow() {
  model_.setSettings(container_.read(productSettingsProvider));
  // The rights are read only when this computer may write. Without that the page cannot be edited
  // whatever they are, and an empty list gives the same answer.
  const bool canWrite = container_.read(canWriteProvider);
  model_.setAccess(canWrite,
                   canWrite ? container_.read(rightsProvider) : std::vector<std::string>{});
  redraw();
}

// Sets every text and state in place; the rows of the shop's units and conversions are
// kept by key, so a remove button keeps the focus while the lists change around it.
void UnitsScreen::redraw() {
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  // The first decides whether the controls show, the second whether they work: during a save they
  // stay visible but disabled, so nothing moves on the page.
  const bool editable = model_.editable();
  const bool enabled = model_.canChange();
  title_->setText(q(t.units()));
  yourUnits_->setText(q(t.yourUnits()));
  conversionsHeading_->setText(q(t.conversions()));
  hint_->setText(q(t.conversionsHint()));
  standardHeading_->setText(q(t.standardUnits()));
  for (std::size_t i = 0; i < standardRows_.size(); ++i) {
    const StandardUnit& unit = standardUnits()[i];
    standardRows_[i]->setTexts(standardUnitName(t, unit), unit.shortName);
  }
  for (QPushButton* add : {addUnit_, addConversion_}) {
    add->setVisible(editable);
    add->setEnabled(enabled);
  }
  addUnit_->setText(q(t.addUnit()));
  addConversion_->setText(q(t.addConversion()));

  const auto unitRows = model_.unitRows();
  std::vector<std::string> keys;
  for (const auto& unit : unitRows) keys.push_back(unit.key);
  // The rows come back in the order of keys, which lets the loop below pair them with unitRows by
  // index. The key is copied into the remove callback because the callback outlives this list.
  const auto shownUnits = units_->show(keys, [&](const std::string& key) {
    return new UnitsListRow(content_, key, [this, key] { removeUnit(key); });
  });
  for (std::size_t i = 0; i < unitRows.size(); ++i) {
    shownUnits[i]->setTexts(unitRows[i].name, unitRows[i].shortName);
    shownUnits[i]->setRemove(t.remove(), editable, enabled);
  }

  const auto conversionRows = model_.conversionRows(t);
  keys.clear();
  for (const auto& conversion : conversionRows) keys.push_back(conversion.key);
  // A conversion's key holds its two units and not its size, so a rule that goes from 24 to 12
  // keeps its row and only gets a new text.
  const auto shownConversions = conversions_->show(keys, [&](const std::string& key) {
    return new UnitsListRow(content_, key, [this, key] { removeConversion(key); });
  });
  for (std::size_t i = 0; i < conversionRows.size(); ++i) {
    shownConversions[i]->setTexts(conversionRows[i].text, {});
    shownConversions[i]->setRemove(t.remove(), editable, enabled);
  }
}

// A unit or conversion is found by its key when its button is pressed: the list may
// have changed since its row was made.
void UnitsScreen::removeUnit(const std::string& key) {
  // Asked again here, so a click that arrives once a save has begun or the access has gone writes
  // nothing.
  if (!model_.canChange()) return;
  const auto rows = model_.unitRows();
  const auto found =
      std::find_if(rows.begin(), rows.end(), [&](const UnitRow& row) { return row.key == key; });
  if (found == rows.end()) return;
  ProductSettingsChange change;
  // The change carries the whole remaining list: with box and thl in the shop, removing "unit-thl"
  // writes a list of box alone.
  change.units = model_.withoutUnit(found->shortName);
  save(change);
}

void UnitsScreen::removeConversion(const std::string& key) {
  if (!model_.canChange()) return;
  const auto rows = model_.conversionRows(TextScope::ofOrEnglish(this));
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const ConversionRow& row) { return row.key == key; });
  if (found == rows.end()) return;
  ProductSettingsChange change;
  // conversionRows makes one row per rule in the rules' own order, so the position of the row
  // found is also the index of its rule.
  change.conversions = model_.withoutConversion(static_cast<std::size_t>(found - rows.begin()));
  save(change);
}

void UnitsScreen::addConversion() {
  if (!model_.canChange()) return;
  auto* dialog = new ConversionDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &ConversionDialog::closedWith, this,
          [this](std::optional<UnitConversionRule> rule) {
            // Unlike adding a unit, an open conversion dialog does not count as saving, so the
            // settings or the access may have changed by now. That is why canChange is asked again
            // and the new list is computed from the conversions held at this moment.
            if (!rule || !model_.canChange()) return;
            ProductSettingsChange change;
            change.conversions = model_.withConversion(*rule);
            save(change);
          });
  dialog->open();
}

// Marks the page as saving, writes off the UI thread, and takes the change into the model only
// once the write has succeeded, so a failed write leaves the old lists on the page. Each way out
// has to reach setSaving(false), or no further change could start.
void UnitsScreen::save(const ProductSettingsChange& change) {
  setSaving(true);
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, change] { repository->saveProductSettings(change); },
                          [this, change](BackgroundResult<void>& result) {
                            try {
                              // A failed write throws here, which skips adopt and leads to the
                              // error message. After a good one, adopt draws nothing itself;
                              // setSaving(false) below redraws with the new lists.
                              result.value();
                              model_.adopt(change.units, change.conversions);
                            } catch (...) {
                              showError(this, std::current_exception());
                            }
                            setSaving(false);
                          },
                          this);
  } catch (...) {
    // Reached when the write could not be started, for instance because reading a provider threw.
    // The callback cannot be counted on then, so the saving flag is cleared here.
    showError(this, std::current_exception());
    setSaving(false);
  }
}

void UnitsScreen::setSaving(bool saving) {
  // The flag is set before the redraw because redraw reads it through canChange.
  model_.setSaving(saving);
  redraw();
}

}  // namespace morvane
