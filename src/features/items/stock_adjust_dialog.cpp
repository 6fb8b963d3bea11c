/*
 * Collects the answer of a stock adjustment while the user types. Each input writes its change
 * straight into answer_, so Save has only the godown left to settle before it closes the dialog.
 * The finished signal is the single way out: it sends answer_ if Save set saved_, and nothing
 * otherwise. The text of the quantity is passed on unparsed.
 */
#include "features/items/stock_adjust_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/segmented_switch.h"
#include "features/godowns/godown_dropdown.h"
#include "features/items/mixed_qty_row.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

StockAdjustDialog::StockAdjustDialog(ProviderContainer& container, const StockAdjustSetup& setup,
                                     QWidget* parent)
    : QDialog(parent), container_(container) {
  const auto& t = TextScope::of(parent);
  setObjectName(QStringLiteral("adjust-stock-dialog"));
  setWindowTitle(q(t.adjustStock()));
  // One empty text per level, in the order of setup.levels, because the reader of the answer
  // matches texts to levels by index.
  answer_.texts.assign(setup.levels.size(), std::string());
  // Set from the start so that the proposed godown stands if the dropdown is never touched or not
  // shown.
  answer_.godownId = setup.godownId;
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(q(t.adjustStock()), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  column->addWidget(title);

  auto* direction = new SegmentedSwitch(this);
  direction->setObjectName(QStringLiteral("adjust-direction"));
  direction->addSegment(q(t.stockAdded()), QStringLiteral("adjust-added"));
  direction->addSegment(q(t.stockRemoved()), QStringLiteral("adjust-removed"));
  // Index 0 is the first segment added above, so swapping the two addSegment calls would turn
  // additions into removals.
  connect(direction, &SegmentedSwitch::changed, this,
          [this](int index) { answer_.added = index == 0; });
  column->addWidget(direction);

  if (setup.levels.size() < 2) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(q(t.qty()), this));
    auto* field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("adjust-qty"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    connect(field, &QLineEdit::textChanged, this,
            [this](const QString& text) { answer_.texts.front() = text.toStdString(); });
    row->addWidget(field, 1);
    if (!setup.levels.empty()) row->addWidget(new QLabel(q(setup.levels.front().name), this));
    column->addLayout(row);
    // Focus is set from the event loop, after the constructor has returned and the caller could
    // open the dialog. With the field as context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
  } else {
    mixed_ = std::make_unique<MixedQty>(setup.levels);
    auto* fields = new MixedQtyRow(*mixed_, QStringLiteral("adjust-qty"), true, this);
    // An edit in one level copies the texts of all levels again, which keeps answer_.texts in step
    // with mixed_ as a whole.
    connect(fields, &MixedQtyRow::edited, this, [this] { answer_.texts = mixed_->texts(); });
    column->addWidget(fields);
  }

  auto* note = new QLineEdit(this);
  note->setObjectName(QStringLiteral("adjust-note"));
  note->setPlaceholderText(q(t.note() + " " + t.optional()));
  connect(note, &QLineEdit::textChanged, this,
          [this](const QString& text) { answer_.note = text.toStdString(); });
  column->addWidget(note);

  if (setup.showsGodown) {
    column->addWidget(new QLabel(q(t.godownKindGodown()), this));
    auto* godown = new GodownDropdown(
        container, t, GodownChoice{setup.godownId},
        [this](const std::optional<std::string>& id) { answer_.godownId = id; }, this);
    godown->setObjectName(QStringLiteral("adjust-godown"));
    column->addWidget(godown);
  }

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("adjust-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  auto* save = dialogButton(this, QStringLiteral("adjust-save"), q(t.save()));
  connect(save, &QPushButton::clicked, this, [this] {
    // The choice is resolved once, at Save, and must be in answer_ before accept(), since that
    // emits finished and sends the answer.
    answer_.godownId = godownToSave(container_, GodownChoice{answer_.godownId});
    saved_ = true;
    accept();
  });
  actions->addWidget(save);
  column->addLayout(actions);

  // accept() and reject() both end in finished, so Cancel and Escape need no handler of their own;
  // saved_ tells them from Save.
  connect(this, &QDialog::finished, this, [this](int) {
    emit closedWith(saved_ ? std::optional<StockAdjustAnswer>(answer_) : std::nullopt);
  });
}

}  // namespace morvane
