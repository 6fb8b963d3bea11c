// The block keeps its widgets across refreshes and only shows or hides them, so typing
// and focus survive: a batch row is added or taken away at the end, the godowns are
// listed again only when they differ, and the count-per-level row is made again only
// when the levels change.
#include "features/items/opening_stock_block.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "app/live/live_family.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/forms/text_box_limits.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/combo_choices.h"
#include "features/godowns/godowns.h"
#include "features/items/mixed_qty_row.h"
#include "features/items/price_row.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* errorLabel(QWidget* parent, const QString& key) {
  auto* label = new QLabel(parent);
  label->setObjectName(key);
  label->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  label->setWordWrap(true);
  // Starts hidden, so an unused error takes no room in the layout; showError reveals it.
  label->hide();
  return label;
}

void showError(QLabel* label, const std::optional<std::string>& error) {
  label->setText(q(error.value_or("")));
  label->setVisible(error.has_value());
}

QLineEdit* decimalField(QWidget* parent, const QString& key) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(key);
  edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return edit;
}

// Text in another form gives an invalid QDate, not an error.
QDate dayOf(const std::string& text) {
  return QDate::fromString(q(text), QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

// Builds the widgets of all three ways once, filled from the model; refresh then picks which of
// them show. Each field gets its text before its signal is connected, so building the block never
// calls changed_.
OpeningStockBlock::OpeningStockBlock(ProviderContainer& container, ItemFormModel& model,
                                     std::function<void()> changed, QWidget* parent)
    : QWidget(parent), container_(container), model_(model), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("item-opening-block"));
  const auto& t = TextScope::ofOrEnglish(parent ? parent : this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  serialsBox_ = new QWidget(this);
  auto* serialsColumn = new QVBoxLayout(serialsBox_);
  serialsColumn->setContentsMargins(0, 0, 0, 0);
  serialsColumn->addWidget(new QLabel(q(t.openingSerials()), serialsBox_));
  serials_ = new QPlainTextEdit(serialsBox_);
  serials_->setObjectName(QStringLiteral("item-opening-serials"));
  TextBoxLimits::setLimit(*serials_, kSerialListLimit);
  // Tab moves to the next field instead of typing a tab into the serials.
  serials_->setTabChangesFocus(true);
  const int line = serials_->fontMetrics().lineSpacing();
  // Room for two to six lines plus 16 for the frame: with a line spacing of 20, from 56 to 136
  // high.
  serials_->setMinimumHeight(2 * line + 16);
  serials_->setMaximumHeight(6 * line + 16);
  serialsColumn->addWidget(serials_);
  serialsNote_ = new QLabel(serialsBox_);
  serialsNote_->setObjectName(QStringLiteral("item-opening-serials-note"));
  serialsNote_->setWordWrap(true);
  serialsColumn->addWidget(serialsNote_);
  serialsError_ = errorLabel(serialsBox_, QStringLiteral("item-opening-serials-error"));
  serialsColumn->addWidget(serialsError_);
  // A form drawn anew shows what was typed before.
  serials_->setPlainText(q(model_.opening.serialsText));
  // Restored text counts as touched, so its error shows on the first refresh without waiting for
  // another keystroke.
  serialsTouched_ = !model_.opening.serialsText.empty();
  connect(serials_, &QPlainTextEdit::textChanged, this, [this] {
    model_.opening.serialsText = serials_->toPlainText().toStdString();
    serialsTouched_ = true;
    showSerials();
    if (changed_) changed_();
  });
  column->addWidget(serialsBox_);

  batchesBox_ = new QWidget(this);
  auto* batchesColumn = new QVBoxLayout(batchesBox_);
  batchesColumn->setContentsMargins(0, 0, 0, 0);
  batchRows_ = new QVBoxLayout();
  batchesColumn->addLayout(batchRows_);
  auto* addBatch = new QPushButton(q(t.addBatch()), batchesBox_);
  addBatch->setObjectName(QStringLiteral("add-opening-batch"));
  addBatch->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
  connect(addBatch, &QPushButton::clicked, this, [this] {
    // The model grows first; showBatches then adds the fields it finds missing.
    model_.opening.batchRows.emplace_back();
    showBatches();
    if (changed_) changed_();
  });
  batchesColumn->addWidget(addBatch, 0, Qt::AlignLeft);
  column->addWidget(batchesBox_);

  line_ = new QWidget(this);
  auto* lineLayout = new QBoxLayout(QBoxLayout::LeftToRight, line_);
  lineLayout->setContentsMargins(0, 0, 0, 0);
  lineLayout->setSpacing(12);
  // Holds two alternatives, the count per level and the single field; refresh shows one of them.
  qtyBox_ = new QWidget(line_);
  auto* qtyColumn = new QVBoxLayout(qtyBox_);
  qtyColumn->setContentsMargins(0, 0, 0, 0);
  mixedBox_ = new QWidget(qtyBox_);
  auto* mixedColumn = new QVBoxLayout(mixedBox_);
  mixedColumn->setContentsMargins(0, 0, 0, 0);
  mixedColumn->addWidget(new QLabel(q(t.openingStock()), mixedBox_));
  qtyColumn->addWidget(mixedBox_);
  singleBox_ = new QWidget(qtyBox_);
  auto* singleColumn = new QVBoxLayout(singleBox_);
  singleColumn->setContentsMargins(0, 0, 0, 0);
  singleColumn->addWidget(new QLabel(q(t.openingStock()), singleBox_));
  auto* singleLine = new QHBoxLayout();
  single_ = decimalField(singleBox_, QStringLiteral("item-opening"));
  singleLine->addWidget(single_, 1);
  singleUnit_ = new QLabel(singleBox_);
  singleLine->addWidget(singleUnit_);
  singleColumn->addLayout(singleLine);
  singleError_ = errorLabel(singleBox_, QStringLiteral("item-opening-error"));
  singleColumn->addWidget(singleError_);
  single_->setText(q(model_.opening.qtyText));
  connect(single_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.opening.qtyText = text.toStdString();
    if (changed_) changed_();
  });
  qtyColumn->addWidget(singleBox_);
  lineLayout->addWidget(qtyBox_, 1);
  costBox_ = new QWidget(line_);
  auto* costColumn = new QVBoxLayout(costBox_);
  costColumn->setContentsMargins(0, 0, 0, 0);
  costLabel_ = new QLabel(costBox_);
  costColumn->addWidget(costLabel_);
  cost_ = new MoneyField(QStringLiteral("item-opening-cost"), QString(), false, costBox_);
  cost_->edit()->setText(q(model_.opening.costText));
  connect(cost_, &MoneyField::edited, this, [this](const std::string& text) {
    model_.opening.costText = text;
    if (changed_) changed_();
  });
  costColumn->addWidget(cost_);
  lineLayout->addWidget(costBox_, 1);
  column->addWidget(line_);

  godownBox_ = new QWidget(this);
  auto* godownColumn = new QVBoxLayout(godownBox_);
  godownColumn->setContentsMargins(0, 0, 0, 0);
  godownColumn->addWidget(new QLabel(q(t.openingStockIn()), godownBox_));
  godown_ = new QComboBox(godownBox_);
  godown_->setObjectName(QStringLiteral("item-opening-godown"));
  // activated fires only when the user picks an entry, so filling the list in showGodowns does not
  // count as a choice. The shop's entry carries null data and is stored as no godown.
  connect(godown_, &QComboBox::activated, this, [this](int index) {
    const QVariant data = godown_->itemData(index);
    model_.openingGodownId =
        data.isNull() ? std::nullopt : std::optional<std::string>(data.toString().toStdString());
    // From here on showGodowns keeps this choice instead of putting in the counter's godown.
    model_.openingGodownSettled = true;
  });
  godownColumn->addWidget(godown_);
  column->addWidget(godownBox_);

  date_ = new QPushButton(this);
  date_->setObjectName(QStringLiteral("item-opening-date"));
  date_->setFlat(true);
  date_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  connect(date_, &QPushButton::clicked, this, [this] { pickDate(); });
  column->addWidget(date_, 0, Qt::AlignLeft);

  // Only an empty date gets today's, so a form drawn anew keeps the day picked before.
  if (model_.openingDate.empty()) model_.openingDate = businessToday(container_);
  // The godown list can arrive or change between refreshes; this keeps the box in step with it.
  watches_.push_back(container_.listen(godownsProvider, [this] { showGodowns(); }));
}

// Brings the widgets in line with the model and the settings, and can be called after any change.
// It rewrites labels and visibility but never the text of a field that stays, so the cursor does
// not jump while typing.
void OpeningStockBlock::refresh(const ItemFormSections& sections, const ProductSettings& settings,
                                bool narrow) {
  const auto& t = TextScope::ofOrEnglish(this);
  const OpeningWay way = sections.openingWay;
  // Set before anything else, as showBatches puts it into the labels of the rows it adds.
  baseUnit_ = model_.units().base;
  serialsBox_->setVisible(way == OpeningWay::serials);
  if (way == OpeningWay::serials) showSerials();
  batchesBox_->setVisible(way == OpeningWay::batches);
  // Comparing the counts is enough: rows come and go at the end only, and the fields write their
  // own text into the model.
  if (way == OpeningWay::batches && batchFields_.size() != model_.opening.batchRows.size())
    showBatches();
  const bool quantity = way == OpeningWay::quantity;
  qtyBox_->setVisible(quantity);
  if (quantity) {
    const auto levels = OpeningStock::countLevelsFor(model_.units(), settings);
    if (levels.size() >= 2) {
      // A new block has no row yet even if the levels match, hence the second test. Counts typed
      // earlier return with the row, since the model keeps its entry while the levels stay the
      // same.
      if (levels != mixedLevels_ || !mixedRow_) rebuildMixed(levels);
    } else if (mixedRow_) {
      // Passing no levels drops the row and the model's mixed entry together, so counts typed for
      // units that are gone are not saved.
      rebuildMixed({});
    }
    mixedBox_->setVisible(levels.size() >= 2);
    singleBox_->setVisible(levels.size() < 2);
    singleUnit_->setText(q(baseUnit_));
  }
  costBox_->setVisible(sections.openingCost);
  costLabel_->setText(q(t.openingCost(baseUnit_)));
  // The cost shares this line with the quantity and can show without it, so the line stays while
  // either is visible.
  line_->setVisible(quantity || sections.openingCost);
  // The cast relies on the constructor giving line_ a QBoxLayout; another layout class there would
  // break it.
  auto* lineLayout = static_cast<QBoxLayout*>(line_->layout());
  lineLayout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  showGodowns();
  showDate();
}

// Checks the fields of the current way, shows or clears their errors and returns whether all pass.
// The count per level is not judged here: mixedUnreadable answers for it.
bool OpeningStockBlock::check(const AppLocalizations& texts) {
  bool ok = true;
  switch (model_.openingWay()) {
    case OpeningWay::serials: {
      // A save attempt counts as a touch, so the error then follows further typing.
      serialsTouched_ = true;
      const auto error = model_.opening.serialsError(texts);
      showError(serialsError_, error);
      ok = !error;
      break;
    }
    case OpeningWay::batches:
      // Bounded by both lists, since the model may hold rows whose fields are not made yet. The
      // loop goes on after an error so that every bad row is marked at once.
      for (std::size_t i = 0; i < batchFields_.size() && i < model_.opening.batchRows.size(); ++i) {
        const auto& row = model_.opening.batchRows[i];
        auto error = OpeningStock::expiryError(texts, row.expiry);
        // A row has one error label, and the expiry's message goes before the quantity's.
        if (!error) error = OpeningStock::qtyError(texts, row.qty);
        showError(batchErrors_[i], error);
        ok = ok && !error;
      }
      break;
    case OpeningWay::quantity:
      if (!mixedRow_) {
        const auto error = OpeningStock::qtyError(texts, model_.opening.qtyText);
        showError(singleError_, error);
        ok = !error;
      }
      break;
  }
  return ok;
}

// True only when a count per level is in use and one of its texts is no quantity. Empty counts are
// readable as 0. A count too large for its unit throws from stockMilli, so callers must expect
// that as well.
bool OpeningStockBlock::mixedUnreadable() const {
  if (model_.openingWay() != OpeningWay::quantity) return false;
  const MixedQty* mixed = model_.opening.mixed();
  return mixedRow_ && mixed && !mixed->stockMilli();
}

// Gives the batch way a first row to type in. It does nothing when rows exist, so it can be called
// repeatedly, and it does not call changed_.
void OpeningStockBlock::ensureBatchRow() {
  if (!model_.opening.batchRows.empty()) return;
  model_.opening.batchRows.emplace_back();
  showBatches();
}

void OpeningStockBlock::showSerials() {
  const auto& t = TextScope::ofOrEnglish(this);
  serialsNote_->setText(q(model_.opening.serialsNote(t)));
  // The note is always current, but the error waits until the field was touched.
  if (serialsTouched_) showError(serialsError_, model_.opening.serialsError(t));
}

// Makes the number of field rows equal to the model's by working at the end only. With two rows on
// screen and three in the model, just row 2 is built, keyed "opening-batch-2".
void OpeningStockBlock::showBatches() {
  const auto& t = TextScope::ofOrEnglish(this);
  const std::size_t wanted = model_.opening.batchRows.size();
  // Rows past the model's go; the ones kept hold what is typed in them, and their focus.
  while (batchFields_.size() > wanted) {
    // From the number field up to its cell, then to the row's box; this depends on the nesting
    // built below.
    QWidget* box = batchFields_.back().front()->parentWidget()->parentWidget();
    batchRows_->removeWidget(box);
    box->hide();
    // Deletion waits for the event loop, so the box is hidden first to vanish at once.
    box->deleteLater();
    // The fields and error labels share their index, so both lists shrink and grow together.
    batchFields_.pop_back();
    batchErrors_.pop_back();
  }
  for (std::size_t i = batchFields_.size(); i < wanted; ++i) {
    const auto& row = model_.opening.batchRows[i];
    const QString n = QString::number(i);
    auto* box = new QWidget(batchesBox_);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QHBoxLayout();
    // Makes one labelled field of the row; the member pointer says which text of the row it
    // writes.
    auto field = [&](const QString& key, const std::string& label, const std::string& text,
                     std::string OpeningBatchRow::*member) {
      auto* cell = new QWidget(box);
      auto* cellColumn = new QVBoxLayout(cell);
      cellColumn->setContentsMargins(0, 0, 0, 0);
      cellColumn->addWidget(new QLabel(q(label), cell));
      auto* edit = decimalField(cell, key);
      edit->setText(q(text));
      // Captures the index, not a reference to the row: adding a batch can move the rows in memory
      // and leave a reference dangling.
      connect(edit, &QLineEdit::textChanged, this, [this, i, member](const QString& value) {
        // A field removed but not yet deleted may outlast its row, so the index is tested first.
        if (i < model_.opening.batchRows.size())
          model_.opening.batchRows[i].*member = value.toStdString();
        if (changed_) changed_();
      });
      cellColumn->addWidget(edit);
      fields->addWidget(cell, 1);
      return edit;
    };
    auto* number = field(QStringLiteral("opening-batch-") + n, t.ifBatch(), row.number,
                         &OpeningBatchRow::number);
    // Batch numbers may hold letters, so the numeric hint set by decimalField is taken back.
    number->setInputMethodHints(Qt::ImhNone);
    auto* expiry = field(QStringLiteral("opening-expiry-") + n, t.expiryMonth(), row.expiry,
                         &OpeningBatchRow::expiry);
    expiry->setPlaceholderText(QStringLiteral("03/27"));
    auto* qty = field(QStringLiteral("opening-qty-") + n, t.openingStock() + " (" + baseUnit_ + ")",
                      row.qty, &OpeningBatchRow::qty);
    boxColumn->addLayout(fields);
    auto* error = errorLabel(box, QStringLiteral("opening-batch-error-") + n);
    boxColumn->addWidget(error);
    batchRows_->addWidget(box);
    batchFields_.push_back({number, expiry, qty});
    batchErrors_.push_back(error);
  }
}

void OpeningStockBlock::rebuildMixed(const std::vector<CountLevel>& levels) {
  if (mixedRow_) {
    // The old row must be out of use before mixedFor runs below, which may destroy the MixedQty
    // its fields write into. Hiding it stops typing at once, while the deletion itself comes
    // later.
    mixedRow_->hide();
    mixedRow_->deleteLater();
    mixedRow_ = nullptr;
  }
  mixedLevels_ = levels;
  MixedQty* mixed = model_.opening.mixedFor(levels);
  if (!mixed) return;
  // The prefix gives each field a key such as "item-opening-box".
  auto* row = new MixedQtyRow(*mixed, QStringLiteral("item-opening"), false, mixedBox_);
  connect(row, &MixedQtyRow::edited, this, [this] {
    if (changed_) changed_();
  });
  mixedBox_->layout()->addWidget(row);
  mixedRow_ = row;
}

// Fills the godown choice from the latest list and hides it when the list is empty or has not
// loaded. The counter's godown is put in once, on the first list that has entries; after that the
// stored choice stands.
void OpeningStockBlock::showGodowns() {
  const auto list = container_.read(godownsProvider);
  const auto* godowns = list.valueOrNull();
  const bool several = godowns && !godowns->empty();
  godownBox_->setVisible(several);
  if (!several) {
    // The shop itself, unless a list shows later.
    if (!model_.openingGodownSettled) model_.openingGodownId = std::nullopt;
    return;
  }
  if (!model_.openingGodownSettled) {
    model_.openingGodownId = counterGodown(container_);
    model_.openingGodownSettled = true;
  }
  const auto& t = TextScope::ofOrEnglish(this);
  std::vector<Choice> entries{{q(t.godownShop()), QVariant()}};
  int at = 0;
  for (const auto& g : *godowns) {
    // Read before the entry is added, so the size equals its index: with the shop at 0 and one
    // godown at 1, a match on the second gives 2. No godown matches none of them and leaves the
    // shop selected.
    if (model_.openingGodownId == g.id) at = static_cast<int>(entries.size());
    entries.push_back({q(g.name), q(g.id)});
  }
  showChoices(godown_, entries, at);
}

void OpeningStockBlock::showDate() {
  const auto& t = TextScope::ofOrEnglish(this);
  const QString day = mediumDate(dayOf(model_.openingDate), q(t.localeCode()));
  date_->setText(q(t.asOfDate(day.toStdString())));
}

void OpeningStockBlock::pickDate() {
  // Worked out at each click, so a form left open overnight offers the new day. Later days cannot
  // be picked.
  const QDate today = dayOf(businessToday(container_));
  showDatePicker(this, QDate(2020, 1, 1), today, dayOf(model_.openingDate),
                 [this](std::optional<QDate> day) {
                   // Closing the picker without a day leaves the date as it was.
                   if (!day) return;
                   // Stored in the form dayOf reads back; showDate turns it into the local one.
                   model_.openingDate = day->toString(QStringLiteral("yyyy-MM-dd")).toStdString();
                   showDate();
                   if (changed_) changed_();
                 });
}

}  // namespace morvane
