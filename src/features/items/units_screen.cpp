// The page is redrawn whole from its model whenever the settings, the write permission
// or the rights change, and when a save starts or ends. Old rows are detached before
// they are deleted, so a button may redraw the page from its own click.
#include "features/items/units_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/narrow.h"
#include "core/ui/widgets/retire_later.h"
#include "domain/units/standard_unit.h"
#include "features/items/shop_unit_dialogs.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

QWidget* heading(QWidget* parent, const std::string& title, QPushButton* action) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 12, 0, 4);
  auto* label = new QLabel(q(title), row);
  label->setProperty("textStyle", QStringLiteral("titleMedium"));
  line->addWidget(label, 1);
  if (action) {
    action->setParent(row);
    action->setIcon(QIcon::fromTheme(QStringLiteral("list-add"),
                                     row->style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
    line->addWidget(action);
  }
  return row;
}

QWidget* listRow(QWidget* parent, const QString& key, const std::string& text,
                 const std::string& trailing) {
  auto* row = new QWidget(parent);
  row->setObjectName(key);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 2, 0, 2);
  line->addWidget(new QLabel(q(text), row), 1);
  if (!trailing.empty()) line->addWidget(new QLabel(q(trailing), row));
  return row;
}
}  // namespace

UnitsScreen::UnitsScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
  setObjectName(QStringLiteral("units-screen"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  content_ = new QWidget();
  rows_ = new QVBoxLayout(content_);
  scroll->setWidget(new Narrow(content_, 640));
  page->addWidget(scroll);

  settingsWatch_ = container_.listen(productSettingsProvider, [this] { follow(); });
  writeWatch_ = container_.listen(canWriteProvider, [this] { follow(); });
  rightsWatch_ = container_.listen(rightsProvider, [this] { follow(); });
  model_.setSettings(container_.read(productSettingsProvider));
  follow();
}

void UnitsScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built before it sat under the window's text scope, the page may still be in English.
  if (TextScope::ofOrEnglish(this).localeCode() != drawnLanguage_) redraw();
}

void UnitsScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange && parentWidget()) redraw();
}

void UnitsScreen::follow() {
  model_.setSettings(container_.read(productSettingsProvider));
  const bool canWrite = container_.read(canWriteProvider);
  model_.setAccess(canWrite,
                   canWrite ? container_.read(rightsProvider) : std::vector<std::string>{});
  redraw();
}

void UnitsScreen::redraw() {
  while (QLayoutItem* old = rows_->takeAt(0)) {
    retireLater(old->widget());
    delete old;
  }
  const AppLocalizations t = TextScope::ofOrEnglish(this);
  drawnLanguage_ = t.localeCode();
  const bool editable = model_.editable();
  const bool enabled = model_.canChange();
  auto button = [&](const char* key, const std::string& text) -> QPushButton* {
    if (!editable) return nullptr;
    auto* b = dialogButton(content_, QLatin1String(key), q(text), "text");
    b->setEnabled(enabled);
    return b;
  };
  auto removeButton = [&](QWidget* row, std::function<void()> remove) {
    if (!editable) return;
    auto* b = new QToolButton(row);
    b->setObjectName(row->objectName() + QStringLiteral("-remove"));
    b->setToolTip(q(t.remove()));
    b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    b->setAutoRaise(true);
    b->setEnabled(enabled);
    connect(b, &QToolButton::clicked, this, std::move(remove));
    row->layout()->addWidget(b);
  };

  auto* title = new QLabel(q(t.units()), content_);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  rows_->addWidget(title);

  auto* addUnit = button("add-unit", t.addUnit());
  rows_->addWidget(heading(content_, t.yourUnits(), addUnit));
  if (addUnit) {
    connect(addUnit, &QPushButton::clicked, this, [this] {
      if (!model_.canChange()) return;
      // The dialog is modal; nothing else changes the lists until it ends.
      setSaving(true);
      addShopUnit(this, container_, [this](std::optional<ShopUnitAdded> added) {
        if (added) model_.adopt(added->saved.units, added->saved.conversions);
        setSaving(false);
      });
    });
  }
  for (const auto& unit : model_.unitRows()) {
    auto* row = listRow(content_, q(unit.key), unit.name, unit.shortName);
    removeButton(row, [this, shortName = unit.shortName] {
      if (!model_.canChange()) return;
      ProductSettingsChange change;
      change.units = model_.withoutUnit(shortName);
      save(change);
    });
    rows_->addWidget(row);
  }

  auto* addConversionButton = button("add-conversion", t.addConversion());
  rows_->addWidget(heading(content_, t.conversions(), addConversionButton));
  if (addConversionButton)
    connect(addConversionButton, &QPushButton::clicked, this, [this] { addConversion(); });
  auto* hint = new QLabel(q(t.conversionsHint()), content_);
  hint->setProperty("textStyle", QStringLiteral("bodySmall"));
  QFont small = hint->font();
  small = scaledFont(small, 0.85);
  hint->setFont(small);
  rows_->addWidget(hint);
  const auto conversions = model_.conversionRows(t);
  for (std::size_t i = 0; i < conversions.size(); ++i) {
    auto* row = listRow(content_, q(conversions[i].key), conversions[i].text, {});
    removeButton(row, [this, i] {
      if (!model_.canChange()) return;
      ProductSettingsChange change;
      change.conversions = model_.withoutConversion(i);
      save(change);
    });
    rows_->addWidget(row);
  }

  rows_->addWidget(heading(content_, t.standardUnits(), nullptr));
  for (const auto& unit : standardUnits()) {
    auto* row = listRow(content_, QStringLiteral("standard-") + q(unit.shortName), unit.plural,
                        unit.shortName);
    row->layout()->setContentsMargins(0, 0, 0, 0);
    rows_->addWidget(row);
  }
  rows_->addStretch(1);
}

void UnitsScreen::addConversion() {
  if (!model_.canChange()) return;
  auto* dialog = new ConversionDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &ConversionDialog::closedWith, this,
          [this](std::optional<UnitConversionRule> rule) {
            if (!rule || !model_.canChange()) return;
            ProductSettingsChange change;
            change.conversions = model_.withConversion(*rule);
            save(change);
          });
  dialog->open();
}

void UnitsScreen::save(const ProductSettingsChange& change) {
  setSaving(true);
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, change] { repository->saveProductSettings(change); },
                          [this, change](BackgroundResult<void>& result) {
                            try {
                              result.value();
                              model_.adopt(change.units, change.conversions);
                            } catch (...) {
                              showError(this, std::current_exception());
                            }
                            setSaving(false);
                          },
                          this);
  } catch (...) {
    showError(this, std::current_exception());
    setSaving(false);
  }
}

void UnitsScreen::setSaving(bool saving) {
  model_.setSaving(saving);
  redraw();
}

}  // namespace morvane
