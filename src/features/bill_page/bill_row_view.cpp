// Every widget of the row is made once, for the table's columns, and update() only
// shows, hides and rewrites them, so the box being typed in keeps its focus and cursor
// across the touches its own edits cause. When the columns change, only the cells of
// the columns that came or went are made or go; the rest are placed on their new spans.
#include "features/bill_page/bill_row_view.h"

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/live/live_family.h"
#include "app/live/party_providers.h"
#include "app/session/session_services.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/format/scaled_font.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/elided_label.h"
#include "core/ui/widgets/combo_choices.h"
#include "core/ui/widgets/pending_open.h"
#include "core/ui/widgets/retire_later.h"
#include "core/ui/widgets/tab_chain.h"
#include "domain/printing/table_columns.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "features/bill_page/bill_columns_layout.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/product_cell.h"
#include "features/bill_page/row_keys.h"
#include "features/bill_page/unit_choices.h"
#include "features/invoices/batch_picker.h"
#include "features/invoices/batch_picker_model.h"
#include "features/invoices/cost_margin.h"
#include "features/invoices/line_note_icons.h"
#include "features/invoices/margin_view.h"
#include "features/items/shop_unit_dialogs.h"
#include "features/items/unit_choices.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kNotesIndent = 40;

// The position of the entry carrying that data, -1 for none.
int choiceAt(const std::vector<Choice>& entries, const QVariant& data) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].data == data) return static_cast<int>(i);
  return -1;
}

// The plain text format matters because these labels also show product and batch data: a name that
// holds markup is shown as typed instead of being rendered.
QLabel* smallText(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font = scaledFont(font, 0.85);
  label->setFont(font);
  return label;
}

// The "MM/YY" of a year-month-day text, empty when it is missing or short.
std::string monthYear(const std::optional<std::string>& date) {
  // Characters 5 and 6 are the month, 2 and 3 the last two digits of the year. Seven characters
  // are therefore enough, and a day is not needed.
  if (!date || date->size() < 7) return {};
  return date->substr(5, 2) + "/" + date->substr(2, 2);
}

// Per unit: amount x 1000 / quantity, halves away from zero.
std::string perUnit(std::int64_t amountPaise, std::int64_t qtyMilli) {
  // A zero quantity gives an empty text instead of a division by zero. Otherwise quantities count
  // in thousandths: 25000 paise over 2500 is 25000 x 1000 / 2500 = 10000 paise for one whole unit.
  if (qtyMilli == 0) return {};
  return Money(mulDivRoundAway(amountPaise, 1000, qtyMilli)).format();
}

// The columns that detailCell gives an edit box and a check under their text. A key outside this
// list, such as "brand" or "taxable", gets the text alone. A key added here falls under the 500
// character limit unless detailCell names another.
const char* kDetailKeys[] = {"hsn",     "model_no", "mrp",     "description", "field_1",
                             "field_2", "field_3",  "field_4", "field_5",     "field_6",
                             "batch",   "expiry",   "mfg",     "serials"};

bool detailKey(const std::string& key) {
  return std::find(std::begin(kDetailKeys), std::end(kDetailKeys), key) != std::end(kDetailKeys);
}

}  // namespace

BillRowView::BillRowView(ProviderContainer& container, BillPageModel& page, BillDraftPtr bill,
                         BillRowPtr row, int index, const BillColumns& cols, QWidget* parent)
    : QWidget(parent),
      container_(container),
      page_(page),
      bill_(std::move(bill)),
      row_(std::move(row)),
      index_(index),
      cols_(cols) {
  // The cells must exist before columnsLine places them below. They hold no bill figures yet: the
  // caller has to run update() once before the row is of use.
  for (const auto& key : cols_.keys()) cells_[key] = makeCell(key);
  delete_ = new QToolButton(this);
  keyForRow(delete_, "bp-delete-", index_);
  delete_->setIcon(
      QIcon::fromTheme(QStringLiteral("edit-delete"), style()->standardIcon(QStyle::SP_TrashIcon)));
  delete_->setAutoRaise(true);
  relabelOnLanguageChange(
      delete_, [this](const AppLocalizations& t) { delete_->setToolTip(q(t.remove())); });
  connect(delete_, &QToolButton::clicked, this, [this] {
    // The row is found by its handle and not by index_, so a position that has moved on cannot
    // take out another row. The page is touched last, when the list is already without it.
    auto& rows = bill_->rows;
    rows.erase(std::remove(rows.begin(), rows.end(), row_), rows.end());
    page_.touch();
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(2);
  line_ = columnsLine(cols_, cells_, delete_);
  column->addLayout(line_);
  notes_ = new QWidget(this);
  auto* notesLine = new QHBoxLayout(notes_);
  notesLine->setContentsMargins(kNotesIndent, 0, 0, 0);
  notesLine->setSpacing(0);
  // The notes get an inner layout of their own and the stretch stays outside it, so KeptWidgets
  // works on a layout that holds nothing but notes.
  auto* kept = new QHBoxLayout;
  kept->setContentsMargins(0, 0, 0, 0);
  kept->setSpacing(12);
  notesLine->addLayout(kept);
  notesLine->addStretch(1);
  notesKept_ = std::make_unique<KeptWidgets<QWidget>>(kept);
  column->addWidget(notes_);
}

// Moves the view to another position without making it again: the widgets' keys are renumbered and
// the serial number is rewritten. The index counts from 0 and the number shown from 1, so index 2
// reads "3".
void BillRowView::setIndex(int index) {
  if (index == index_) return;
  index_ = index;
  renumberRow(*this, index_);
  if (sno_) sno_->setText(QString::number(index_ + 1));
}

// Swaps the set of columns while the cells that stay keep their widgets, and with them the typed
// text and the focus. New cells are made empty here, and the next update() fills them.
void BillRowView::setColumns(const BillColumns& cols) {
  if (cols == cols_) return;
  std::vector<QWidget*> gone;
  for (const auto& key : cols_.keys()) {
    const auto& keys = cols.keys();
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    // Taken before forgetCell, which erases the very entry this pointer is read from.
    gone.push_back(cells_[key]);
    forgetCell(key);
  }
  std::vector<QWidget*> made;
  for (const auto& key : cols.keys()) {
    if (cells_.count(key)) continue;
    made.push_back(cells_[key] = makeCell(key));
  }
  // cols_ and cells_ have to agree from here on: tabOrder looks up each column with cells_.at(),
  // which throws for a column without a cell.
  cols_ = cols;
  line_->setColumns(cols_, cells_);
  // The old cells are let go only after the line has been laid out without them, so the layout
  // does not refer to a widget on its way out.
  for (QWidget* cell : gone) retireLater(cell);
  // A child made after its parent is already on screen stays hidden until it is shown explicitly.
  for (QWidget* cell : made) cell->show();
}

// Makes the widget of one column and sets the member that update() and the handlers later reach it
// by. A key without a branch here goes to detailCell. A column that is not in the table has no
// such widget, which is why the users of these members test them for null first.
QWidget* BillRowView::makeCell(const std::string& key) {
  if (key == "name") {
    product_ = new ProductCell(page_, bill_, row_, index_, false, this);
    return product_;
  }
  if (key == "sno") {
    sno_ = new QLabel(QString::number(index_ + 1), this);
    keyForRow(sno_, "bp-sno-", index_);
    return sno_;
  }
  if (key == "qty") {
    qty_ = figureBox("bp-qty-", {}, false, [this](const std::string& text) {
      RowEdits::quantity(*bill_, *row_, text, context());
    });
    return qty_;
  }
  if (key == "unit") return unitCell();
  if (key == "price") {
    price_ = figureBox("bp-price-", QStringLiteral("\u20B9 "), true,
                       [this](const std::string& text) { RowEdits::price(*row_, text); });
    auto* priceCell = new QWidget(this);
    auto* priceLine = new QHBoxLayout(priceCell);
    priceLine->setContentsMargins(0, 0, 0, 0);
    priceLine->setSpacing(0);
    price_->setParent(priceCell);
    priceLine->addWidget(price_, 1);
    history_ = new QToolButton(priceCell);
    keyForRow(history_, "bp-price-history-", index_);
    history_->setIcon(QIcon::fromTheme(QStringLiteral("document-open-recent"),
                                       style()->standardIcon(QStyle::SP_FileDialogInfoView)));
    history_->setAutoRaise(true);
    relabelOnLanguageChange(history_, [button = history_](const AppLocalizations& texts) {
      button->setToolTip(q(texts.lastPrices()));
    });
    connect(history_, &QToolButton::clicked, this, [this] { pickRecentPrice(); });
    priceLine->addWidget(history_);
    // The cell is the holder with the box and the history button, while price_ points at the box
    // inside it. Layout code works on the first and figure code on the second.
    return priceCell;
  }
  if (key == "discount_pct") {
    discountPct_ =
        figureBox("bp-discount-pct-", QStringLiteral("%"), false,
                  [this](const std::string& text) { RowEdits::discountPercent(*row_, text); });
    return discountPct_;
  }
  if (key == "discount") {
    discount_ =
        figureBox("bp-discount-", QStringLiteral("\u20B9 "), true,
                  [this](const std::string& text) { RowEdits::discountAmount(*row_, text); });
    return discount_;
  }
  if (key == "gst_pct") {
    gst_ = new QComboBox(this);
    keyForRow(gst_, "bp-gst-", index_);
    // activated comes only from a choice made by the user, so fillGst can refill the list without
    // its own selection being written back to the row as an edit.
    connect(gst_, &QComboBox::activated, this, [this](int i) {
      row_->taxRateBp = gst_->itemData(i).toLongLong();
      page_.touch();
    });
    return gst_;
  }
  if (key == "gst_amt") {
    gstAmt_ = new ElidedLabel(this);
    keyForRow(gstAmt_, "bp-gst-amt-", index_);
    gstAmt_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    return gstAmt_;
  }
  if (key == "amount") {
    // Made with box() and not figureBox(), because an amount is not stored as typed: it is worked
    // back into the row's other figures. Leaving this box therefore does not run settleFigures.
    amount_ = box("bp-amount-", QStringLiteral("\u20B9 "), true);
    QFont semi = amount_->font();
    semi.setWeight(QFont::DemiBold);
    amount_->setFont(semi);
    connect(amount_, &QLineEdit::textEdited, this, [this](const QString& text) {
      // The total being replaced is asked for at the moment of typing when lineNow is given; the
      // line of the last update() serves otherwise. With neither, no total is passed on. The page
      // is touched only when RowEdits::amount returns true.
      const auto line = show_.lineNow ? show_.lineNow(*row_) : show_.line;
      const auto total = line ? std::optional<std::int64_t>(line->totalPaise) : std::nullopt;
      if (RowEdits::amount(*row_, text.toStdString(), total)) page_.touch();
    });
    return amount_;
  }
  return detailCell(key);
}

// Clears each pointer to the column's parts but does not delete the widget, which is left to
// setColumns. A pointer missed here would be written through by the next update() after the widget
// has gone, so a member newly set in makeCell needs its line here too.
void BillRowView::forgetCell(const std::string& key) {
  cells_.erase(key);
  details_.erase(key);
  checks_.erase(key);
  texts_.erase(key);
  if (key == "name") product_ = nullptr;
  if (key == "sno") sno_ = nullptr;
  if (key == "qty") qty_ = nullptr;
  if (key == "unit") {
    unit_ = nullptr;
    unitText_ = nullptr;
  }
  if (key == "price") {
    price_ = nullptr;
    history_ = nullptr;
  }
  if (key == "discount_pct") discountPct_ = nullptr;
  if (key == "discount") discount_ = nullptr;
  if (key == "gst_pct") gst_ = nullptr;
  if (key == "gst_amt") gstAmt_ = nullptr;
  if (key == "amount") amount_ = nullptr;
}

// Joins a box to one figure of the row: each keystroke goes through edit and then touches the
// page, and leaving the box or pressing Enter settles the figures. textEdited is not sent for
// setText(), so figures written by update() do not come back as edits.
QLineEdit* BillRowView::figureBox(const QString& base, const QString& affix, bool prefix,
                                  std::function<void(const std::string&)> edit) {
  QLineEdit* figure = box(base, affix, prefix);
  connect(figure, &QLineEdit::textEdited, this, [this, edit](const QString& text) {
    edit(text.toStdString());
    page_.touch();
  });
  connect(figure, &QLineEdit::editingFinished, this, [this, figure] {
    // What was typed is the row's now: the box counts as untouched until typed in again.
    figure->setModified(false);
    // After Enter the box still has the focus, and setText would pass it over. With the modified
    // mark cleared beforehand, the loop in settleFigures rewrites this box as well.
    settleFigures();
  });
  return figure;
}

std::vector<QWidget*> BillRowView::tabOrder() const {
  std::vector<QWidget*> order;
  // A cell can be a holder with several widgets in it, so its stops are added one by one and not
  // the cell itself.
  const auto add = [&order](QWidget* part) {
    for (QWidget* stop : tabStops(part)) order.push_back(stop);
  };
  // In the order the row reads: the product with its HSN/SAC where the row shows one, then
  // the figures a bill is made of as their columns stand, then the other detail boxes. Tab
  // from the product reaches its quantity whatever detail columns stand between them.
  static const std::set<std::string> figures{"qty",      "unit",    "price", "discount_pct",
                                             "discount", "gst_pct", "amount"};
  const auto group = [](const std::string& key) {
    if (key == "name" || key == "hsn") return 0;
    return figures.count(key) ? 1 : 2;
  };
  // Three passes over the same list keep the column order inside each group: name, batch, qty,
  // price, hsn is walked as name, hsn, qty, price, batch.
  for (const int part : {0, 1, 2}) {
    for (const auto& key : cols_.keys())
      if (group(key) == part) add(cells_.at(key));
  }
  add(delete_);
  add(notes_);
  return order;
}

QLineEdit* BillRowView::box(const QString& base, const QString& affix, bool prefix) {
  auto* edit = new QLineEdit(this);
  keyForRow(edit, base, index_);
  edit->setProperty("dense", true);
  edit->setAlignment(Qt::AlignRight);
  edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The sign is a label lying on the box and not part of its text, so text() and the edit handlers
  // deal with nothing but what was typed.
  if (!affix.isEmpty()) {
    auto* label = new QLabel(affix.trimmed(), edit);
    label->setForegroundRole(QPalette::PlaceholderText);
    edit->setTextMargins(prefix ? 16 : 0, 0, prefix ? 0 : 16, 0);
    label->move(prefix ? 4 : 0, 4);
    if (!prefix) keyForRow(label, base, index_, QStringLiteral("-suffix"));
  }
  return edit;
}

// Holds a picker and a plain text side by side, and update() shows one of the two, depending on
// whether the row has units to choose from.
QWidget* BillRowView::unitCell() {
  auto* cell = new QWidget(this);
  auto* line = new QHBoxLayout(cell);
  line->setContentsMargins(0, 0, 0, 0);
  unit_ = new QComboBox(cell);
  keyForRow(unit_, "bp-unit-", index_);
  unitText_ = new ElidedLabel(cell);
  keyForRow(unitText_, "bp-unit-text-", index_);
  line->addWidget(unit_);
  line->addWidget(unitText_);
  connect(unit_, &QComboBox::activated, this, [this](int i) {
    const std::string value = unit_->itemData(i).toString().toStdString();
    // A row with a product chooses among that product's units by their id, and the page is touched
    // only when pick returns true. The code below is for typed rows, where the entry's data is the
    // unit's code itself.
    if (row_->item) {
      if (UnitChoices::pick(*row_, UnitChoices::of(row_->item->item), value, context()))
        page_.touch();
      return;
    }
    // "+" is the data of the add entry that update() puts first in the list. Picking it leaves the
    // row's unit alone until the dialog has answered.
    if (value != "+") {
      row_->unit = value;
      page_.touch();
      return;
    }
    addShopUnit(this, container_, [this, row = row_](std::optional<ShopUnitAdded> added) {
      if (!added || !page_.bills().isOpen(*bill_)) {
        // The picker still stands on the add entry at this point. Running update() with the last
        // data puts it back on the unit the row really has.
        update(show_);
        return;
      }
      row->unit = added->shortName;
      page_.touch();
    });
  });
  return cell;
}

// Stacks a read-only text, and for the columns in kDetailKeys also an edit box and a check, in one
// cell. update() then shows either the text or the box, so a column can change from one to the
// other without a new widget.
QWidget* BillRowView::detailCell(const std::string& key) {
  const QString base = "bp-" + q(key) + "-";
  auto* cell = new QWidget(this);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* text = smallText(cell);
  texts_[key] = text;
  column->addWidget(text);
  // A column with text alone gives its plain key to the text. Where there is a box, the box takes
  // the plain key and the text is told apart by "-text".
  if (!detailKey(key)) {
    keyForRow(text, base, index_);
    return cell;
  }
  keyForRow(text, base, index_, QStringLiteral("-text"));
  auto* edit = new QLineEdit(cell);
  keyForRow(edit, base, index_);
  if (key == "expiry" || key == "mfg") edit->setPlaceholderText(QStringLiteral("MM/YY"));
  // Only keys from kDetailKeys get this far, so "f" matches just the six fields. Description,
  // expiry, mfg and serials fall through to 500, while mrp is left without a limit below.
  const int length = key == "hsn"           ? 8
                     : key == "model_no"    ? 60
                     : key == "batch"       ? 50
                     : key.starts_with("f") ? 100
                                            : 500;
  if (key != "mrp") edit->setMaxLength(length);
  auto* check = smallText(cell);
  keyForRow(check, base, index_, QStringLiteral("-check"));
  setMoneyTone(*check, MoneyTone::loss);
  details_[key] = edit;
  checks_[key] = check;
  column->addWidget(edit);
  column->addWidget(check);
  connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& typed) {
    const std::string trimmedText = typed.trimmed().toStdString();
    // The row's cell keeps the text exactly as typed, spaces included, while the stored detail and
    // the check work on the trimmed text. A half-typed value with a space at its end is therefore
    // not cut short on screen.
    row_->cell(key) = typed.toStdString();
    RowEdits::setDetail(*row_, key, trimmedText, show_.names);
    const auto message = RowEdits::detailCheck(TextScope::of(this), key, trimmedText);
    checks_[key]->setText(message ? q(*message) : QString());
    // An emptied box shows no check even when detailCheck has a message for it.
    checks_[key]->setVisible(message && !trimmedText.empty());
    page_.touch();
  });
  return cell;
}

RowContext BillRowView::context() { return page_.context(*bill_); }

// Decides whether the "save as own price" button is offered. A true answer also promises that the
// row has a product, the bill a party and that the party is loaded; fillNotes and saveOwnPrice
// read all three without asking again, so these tests cannot be loosened on their own.
bool BillRowView::ownPriceOffered() {
  static const char* kinds[] = {"sale", "quotation", "proforma", "sale_order", "delivery_challan"};
  if (!row_->item || !row_->priceSet || !bill_->partyId) return false;
  if (std::find(std::begin(kinds), std::end(kinds), bill_->kind) == std::end(kinds)) return false;
  if (!container_.read(partyPricesEditProvider) || !container_.read(canWriteProvider)) return false;
  const auto edit = container_.read(editRightsProvider);
  if (std::find(edit.begin(), edit.end(), "items") == edit.end()) return false;
  const auto party = container_.read(partyByIdProvider(*bill_->partyId));
  // There are two levels to test: the pointer is null while there is no value, and the value it
  // points at may itself be empty.
  const auto* loaded = party.valueOrNull();
  return loaded && *loaded && (*loaded)->type != "supplier";
}

// Expects what ownPriceOffered has checked. The entry is filled before the work starts and is
// copied into it, so typing on in the row does not change the price being saved. Whether that
// price includes tax is stored along with it, as the bill has it.
void BillRowView::saveOwnPrice(const std::string& partyName) {
  PartyPriceEntry entry;
  entry.partyId = *bill_->partyId;
  entry.itemId = row_->item->item.id;
  entry.pricePaise = UnitChoices::ownPrice(*row_);
  entry.includesTax = bill_->includesTax();
  try {
    auto repository = container_.read(repositoryProvider);
    container_.read(backgroundRunnerProvider)
        ->runInBackground([repository, entry] { repository->setPartyPrices({entry}); },
                          [this, alive = alive_, partyName](BackgroundResult<void>& result) {
                            // This must be the first test: the view may have been destroyed while
                            // the price was being saved, and everything after it goes through
                            // this.
                            if (!*alive) {
                              result.error();
                              return;
                            }
                            if (!result.ok()) return showError(this, result.error());
                            showMessage(this, q(TextScope::of(this).ownPriceSaved(partyName)));
                          });
  } catch (...) {
    // Covers a failure while the providers are read or the work is handed over. Failures of the
    // saving itself arrive in the result above.
    showError(this, std::current_exception());
  }
}

void BillRowView::pickRecentPrice() {
  // The same two conditions under which update() shows the history button.
  if (!row_->item || !bill_->partyId) return;
  // One list of last prices in the window at a time, held until it closes: the table may
  // make this row's view again while the list is read, and a tap on the new view's button
  // must not open a second one.
  auto mark = pendingOpenOf(*window(), "recent-prices").begin();
  if (!mark) return;
  const bool supplier = bill_->supplierSide();
  auto queries = container_.read(queriesProvider);
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [queries, party = *bill_->partyId, item = row_->item->item.id, supplier] {
            return queries->recentPrices(party, item, supplier);
          },
          [this, alive = alive_, mark](BackgroundResult<std::vector<RecentPrice>>& result) {
            if (!*alive) {
              result.error();
              return;
            }
            if (!result.ok()) return showError(this, result.error());
            // The bill may have been closed or the row's product cleared while the list was read.
            // showRecentPrices uses row_->item without a test of its own, so this one has to stay
            // ahead of it.
            if (!page_.bills().isOpen(*bill_) || !row_->item) return;
            showRecentPrices(result.value(), mark);
          });
}

void BillRowView::showRecentPrices(const std::vector<RecentPrice>& lines,
                                   const PendingOpen::Mark& showing) {
  const auto& t = TextScope::of(this);
  auto* dialog = pageDialog(window(), QStringLiteral("bp-recent-prices"),
                            t.lastPrices() + ": " + row_->item->item.name);
  auto* column = new QVBoxLayout(dialog);
  if (lines.empty()) column->addWidget(new QLabel(q(t.noLastPrices()), dialog));
  const bool includes = bill_->includesTax();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const RecentPrice& line = lines[i];
    std::string date = line.date;
    // A full ten-character date is turned round to day/month/year; a text of another length is
    // shown as it came.
    if (date.size() == 10)
      date = date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
    std::string price = Money(line.pricePaise).format() + " / " + line.unit;
    // A price on the other tax footing than the bill's is labelled as such and its button is
    // disabled below. Taken over as it stands, a price with tax would be read as one without it,
    // or the reverse.
    if (line.includesTax != includes)
      price += " (" + (line.includesTax ? t.withTax() : t.withoutTax()) + ")";
    auto* option = new QPushButton(q(date + " \u00B7 " + line.number + "    " + price), dialog);
    option->setObjectName("recent-price-" + QString::number(i));
    option->setFlat(true);
    option->setEnabled(line.includesTax == includes);
    // The price goes to the row it was asked for, even when the table has made this
    // row's view again meanwhile, as long as the page is there: the dialog belongs to the
    // window and can outlive both.
    connect(option, &QPushButton::clicked, dialog,
            [dialog, line, alive = page_.aliveToken(), &page = page_, bill = bill_, row = row_] {
              // The dialog closes first, whatever follows. Then the page's token is tested before
              // page is used, since page is held only by reference.
              dialog->accept();
              if (!*alive || !page.bills().isOpen(*bill)) return;
              row->pricePaise = UnitChoices::perRowUnit(line, *row);
              // Once marked as set, the price no longer gets the list price note, and
              // ownPriceOffered can offer to save it for the party.
              row->priceSet = true;
              // The boxes are filled from the row's texts and not from its numbers, so a new price
              // without a new priceCell would leave the old figure on screen.
              row->priceCell = RowRules::plain(row->pricePaise);
              RowRules::showDiscount(*row);
              page.touch();
            });
    column->addWidget(option);
  }
  // finished is sent after a choice and after a cancel alike, so the mark is released on both ways
  // out and the list can be opened again.
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [held = showing](int) mutable { held.reset(); });
  // open() returns at once, so the code after the call does not wait for a choice; the click
  // handlers above carry it on.
  dialog->open();
}

// Writes a text into a box unless the user is in it. A null box is a column the table does not
// show. An equal text is not set again, because QLineEdit's setText() also moves the cursor and
// clears the undo history.
void BillRowView::setText(QLineEdit* box, const std::string& text) {
  if (!box || box->hasFocus()) return;
  const QString value = q(text);
  if (box->text() != value) box->setText(value);
}

// Lets RowEdits::settle put the row's figures in order after an edit and shows the outcome.
// showFigures covers the boxes without the focus, and the loop below takes care of the one that
// has it.
void BillRowView::settleFigures() {
  RowEdits::settle(*row_);
  showFigures();
  // The figure box that the focus has just moved on to holds nothing typed yet: it shows
  // the settled figure too, still all selected when it was.
  const std::pair<QLineEdit*, const std::string*> figures[] = {
      {qty_, &row_->qtyCell},
      {price_, &row_->priceCell},
      {discountPct_, &row_->discountPctCell},
      {discount_, &row_->discountCell}};
  for (const auto& [figure, text] : figures) {
    if (!figure || !figure->hasFocus() || figure->isModified() || figure->text() == q(*text))
      continue;
    // Asked before setText(), which drops the selection. An empty box counts as fully selected
    // too, so a figure put into it ends up selected and the next keystroke replaces it.
    const bool all = figure->selectedText() == figure->text();
    figure->setText(q(*text));
    if (all) figure->selectAll();
  }
}

void BillRowView::showFigures() {
  setText(qty_, row_->qtyCell);
  setText(price_, row_->priceCell);
  setText(discountPct_, row_->discountPctCell);
  setText(discount_, row_->discountCell);
}

void BillRowView::update(const RowShow& show) {
  // Kept as a member because handlers need it between updates: typing an amount, typing a detail
  // and cancelling a new unit all read the data last shown.
  show_ = show;
  const bool empty = row_->isEmpty();
  const auto& item = row_->item;
  if (product_) {
    product_->setProducts(show_.products);
    product_->setCanAdd(show_.canAdd);
    product_->setCosts(show_.costs);
    product_->refresh();
  }
  showFigures();
  if (history_) history_->setVisible(row_->item.has_value() && bill_->partyId.has_value());
  if (amount_) {
    amount_->setVisible(!empty);
    setText(amount_, RowEdits::amountText(show_.line));
  }
  // The tax shown is the sum of the three parts: 900 + 900 + 0 paise shows as 1800 paise, and so
  // does 0 + 0 + 1800. Without a line the cell is blank.
  if (gstAmt_) {
    gstAmt_->setFullText(show_.line ? moneyText(show_.line->cgstPaise + show_.line->sgstPaise +
                                                show_.line->igstPaise)
                                    : QString());
  }
  fillGst();
  delete_->setVisible(!empty);

  if (unit_) {
    // There are three cases. A product with two or more units lists them; a typed row with no
    // source line lists the shop's units after the add entry; all other rows, such as a product
    // with a single unit or an empty row, leave the list empty and show the unit as text.
    const auto choices = item ? UnitChoices::of(item->item) : std::vector<UnitChoice>{};
    const bool typedPicker = !item && !empty && !row_->sourceLineId;
    std::vector<Choice> entries;
    QString current;
    if (item && choices.size() >= 2) {
      for (const auto& c : choices) entries.push_back({q(c.label), q(c.id())});
      current = q(UnitChoices::unitId(*row_));
    } else if (typedPicker) {
      const auto& t = TextScope::of(this);
      entries.push_back({QStringLiteral("+ ") + q(t.addUnit()), QStringLiteral("+")});
      current = q(row_->unitName());
      bool known = false;
      for (const auto& u : unitChoices(t, container_.read(productSettingsProvider))) {
        entries.push_back({q(u.label), q(u.code)});
        known = known || q(u.code) == current;
      }
      // A unit that is not among the shop's choices is added at the end, so the picker can still
      // stand on the row's own unit instead of on nothing.
      if (!known) entries.push_back({current, current});
    }
    showChoices(unit_, entries, choiceAt(entries, current));
    const bool picker = unit_->count() > 0;
    unit_->setVisible(picker);
    unitText_->setVisible(!picker);
    unitText_->setFullText(empty ? QString() : q(row_->unitName()));
  }

  for (const auto& [key, label] : texts_) {
    const auto edit = details_.find(key);
    // Editing is granted first and then taken back step by step: there must be a box and a row
    // that is not empty, batch details and serials are typed only when the product does not track
    // them, and a field needs a name.
    bool editable = edit != details_.end() && !empty;
    if (editable && (key == "batch" || key == "expiry" || key == "mfg"))
      editable = !item || !item->item.trackBatches;
    if (editable && key == "serials") editable = !item || !item->item.trackSerials;
    if (editable && key.starts_with("field_")) {
      const auto slot = TableColumns::fieldSlot(key);
      // Slots count from 1 and names from 0: slot 3 needs at least three names and reads names[2].
      editable = slot && static_cast<std::size_t>(*slot) <= show_.names.size() &&
                 show_.names[static_cast<std::size_t>(*slot - 1)].has_value();
    }
    if (edit != details_.end()) {
      edit->second->setVisible(editable);
      if (editable) {
        std::string& text = row_->cell(key, RowEdits::detailText(*row_, key, show_.names));
        setText(edit->second, text);
      } else {
        // The check belongs to the box and must go with it. While the box is shown, the check is
        // left as the last typing set it.
        checks_[key]->hide();
      }
    }
    label->setVisible(!editable);
    if (editable) continue;
    std::string shown;
    const auto& line = show_.line;
    if (key == "code") {
      shown = item && item->item.barcode ? *item->item.barcode : "";
    } else if (key == "hsn") {
      // A code on the row itself goes before the one of its product.
      shown = row_->hsnSac.value_or(item && item->item.hsnSac ? *item->item.hsnSac : "");
    } else if ((key == "batch" || key == "expiry" || key == "mfg") && item && row_->batchId) {
      const auto batches = container_.read(batchesProvider(item->item.id));
      // Until the batches are loaded, or when the row's batch is not among them, the cell stays
      // blank.
      if (const auto* list = batches.valueOrNull()) {
        for (const auto& b : *list) {
          if (b.id != *row_->batchId) continue;
          shown = key == "batch" ? b.number : monthYear(key == "expiry" ? b.expiryOn : b.mfgOn);
        }
      }
    } else if (key == "serials") {
      for (const auto& s : row_->serials) shown += (shown.empty() ? "" : ", ") + s;
    } else if (key == "model_no") {
      shown = item && item->item.modelNo ? *item->item.modelNo : "";
    } else if (key == "brand") {
      shown = item && item->item.brand ? *item->item.brand : "";
    } else if (key == "taxable" && line) {
      shown = Money(line->taxablePaise).format();
    } else if (key == "price_before_tax" && line) {
      // Both per-unit prices are worked back from the line's figures and not read from the price
      // box. With taxable 10000 and total 11800 paise at a quantity of 2000, they come to 5000 and
      // 5900 paise.
      shown = perUnit(line->taxablePaise, row_->qtyMilli);
    } else if (key == "final_price" && line) {
      shown = perUnit(line->totalPaise, row_->qtyMilli);
    }
    label->setText(q(shown));
  }
  fillNotes();
}

// Refills the rate list, passing in the row's present rate, and selects the entry with that rate.
// Entry data and wanted rate are both wrapped as qlonglong, so choiceAt compares like with like.
void BillRowView::fillGst() {
  if (!gst_) return;
  const auto& t = TextScope::of(this);
  const auto options = RowEdits::gstOptions(t, show_.rates, bill_->supplierSide(), row_->taxRateBp);
  std::vector<Choice> entries;
  for (const auto& option : options)
    entries.push_back({q(option.shortLabel), QVariant::fromValue<qlonglong>(option.rateBp)});
  showChoices(gst_, entries, choiceAt(entries, QVariant::fromValue<qlonglong>(row_->taxRateBp)));
  // Tooltips are set by position, so this has to follow showChoices, when the entries stand in the
  // list in the order of options.
  for (std::size_t i = 0; i < options.size(); ++i)
    gst_->setItemData(static_cast<int>(i), q(options[i].longLabel), Qt::ToolTipRole);
}

// Works in two steps: it first collects the keys of the notes that apply, then fills the widgets
// that were made or kept for them. The flags of the first step guard the second, so a note is
// looked up only when its key was in the list.
void BillRowView::fillNotes() {
  const auto& t = TextScope::of(this);
  const auto& item = row_->item;
  const bool empty = row_->isEmpty();
  std::vector<std::string> keys;
  const bool typed = !item && !empty && !row_->sourceLineId;
  if (typed) keys.push_back("typed");
  const bool batch = item && item->item.trackBatches;
  if (batch) keys.push_back("batch");
  const bool serials = BillPageModel::serialRow(*bill_, *row_);
  if (serials) keys.push_back("serials");
  const bool stock = item && item->item.trackStock;
  if (stock) keys.push_back("stock");
  const LastPrice* listPrice = nullptr;
  if (item && bill_->partyId && !bill_->supplierSide() && !row_->priceSet) {
    for (const auto& price : show_.listPrices) {
      // The unit has to match as well as the product: a price for a unit size of 1000 is not shown
      // on a row whose unit size is 12000. The first match is taken.
      if (price.itemId != item->item.id || price.unitSizeMilli != row_->unitSizeMilli) continue;
      listPrice = &price;
      keys.push_back(price.own ? "own-price" : "list-price");
      break;
    }
  }
  const bool saveOwn = ownPriceOffered();
  if (saveOwn) {
    const auto party = container_.read(partyByIdProvider(*bill_->partyId));
    // Remembered for the button's click, which comes later. Reading the party without a test
    // relies on ownPriceOffered having returned true just above.
    ownPriceParty_ = (*party.valueOrNull())->name;
    keys.push_back("save-own");
  }
  const bool marginKind = bill_->kind == "sale" || bill_->kind == "quotation" ||
                          bill_->kind == "proforma" || bill_->kind == "sale_order";
  const bool margin = item && marginKind && show_.costs;
  if (margin) keys.push_back("margin");
  // Without this, a holder made anew for the same margin would compare equal in showMargin and
  // stay empty.
  if (!margin) marginShown_.reset();

  // Each note is made when it first shows and then only given its text, so a button among
  // them keeps the focus through a live change.
  notesKept_->show(keys, [this](const std::string& key) { return makeNote(key); });
  const auto label = [this](const char* key) {
    // These casts are unchecked and rest on makeNote making a QLabel or a QToolButton for the same
    // key; change both places together.
    return static_cast<QLabel*>(notesKept_->find(key));
  };
  const auto button = [this](const char* key) {
    return static_cast<QToolButton*>(notesKept_->find(key));
  };
  if (typed) {
    const bool made = BillPageModel::typedBecomesProduct(*bill_, show_.rights);
    label("typed")->setText(q(made ? t.bpAddedOnSave() : t.bpOneOff()));
  }
  if (batch) showBatch(button("batch"));
  if (serials) {
    button("serials")->setText(q(serialsButtonText(t, row_->serials)));
    button("serials")->setIcon(serialsIcon(style(), !row_->serials.empty()));
  }
  if (stock) label("stock")->setText(q(t.inStock(Quantity::format(stockShown(*item)))));
  if (listPrice) {
    const std::string source = listPrice->source.value_or("");
    label(listPrice->own ? "own-price" : "list-price")
        ->setText(q(listPrice->own ? t.priceOwnOf(source) : t.priceFromList(source)));
  }
  if (saveOwn) button("save-own")->setText(q(t.saveAsOwnPrice(ownPriceParty_)));
  if (margin) showMargin(notesKept_->find("margin"));
  notes_->setVisible(!keys.empty());
}

// Without stock by place, the product's total is shown. With it, a product missing from the map
// counts as 0 there and does not fall back to the total.
std::int64_t BillRowView::stockShown(const ItemStock& item) const {
  if (!show_.placeStock) return item.stockMilli;
  const auto it = show_.placeStock->find(item.item.id);
  return it == show_.placeStock->end() ? 0 : it->second;
}

// Makes the widget of one note without its text, which fillNotes sets. The widget's type per key
// is what fillNotes casts to, and a key not named in a branch is built as the "save-own" button.
QWidget* BillRowView::makeNote(const std::string& key) {
  const QString base = "bp-" + q(key) + "-";
  if (key == "typed" || key == "stock" || key == "own-price" || key == "list-price") {
    auto* note = smallText(notes_);
    keyForRow(note, base, index_);
    if (key.ends_with("price")) note->setForegroundRole(QPalette::Highlight);
    return note;
  }
  if (key == "margin") {
    // The text names itself by what it shows, so the row's key is on a holder.
    auto* holder = new QWidget(notes_);
    keyForRow(holder, base, index_);
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, 0, 0);
    return holder;
  }
  auto* note = new QToolButton(notes_);
  keyForRow(note, base, index_);
  note->setAutoRaise(true);
  if (key == "batch") {
    note->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(note, &QToolButton::clicked, this, [this] {
      // The note can outlive a change of the row, so the product is looked up at the click and not
      // when the button is made.
      if (!row_->item) return;
      pickBatch(
          this, container_, row_->item->item,
          [this, alive = alive_](std::optional<std::string> id) {
            // The token comes first because the tests after it go through this. No id leaves the
            // row's batch as it was.
            if (!*alive || !id || !page_.bills().isOpen(*bill_)) return;
            row_->batchId = id;
            page_.touch();
          },
          bill_->supplierSide(), row_->batchId);
    });
  } else if (key == "serials") {
    note->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(note, &QToolButton::clicked, this, [this] { page_.chooseSerials(bill_, row_); });
  } else {
    // The name is read at the click, so a button kept through a change of party reports the party
    // now on the bill.
    connect(note, &QToolButton::clicked, this, [this] { saveOwnPrice(ownPriceParty_); });
  }
  return note;
}

// Starts from the "choose" label and replaces it only when the row's batch is found in the loaded
// list. Until then a row with a batch reads the same as one without.
void BillRowView::showBatch(QToolButton* batch) {
  const auto& t = TextScope::of(this);
  const auto& item = row_->item;
  QString label = q(t.chooseBatch());
  std::optional<BatchWarning> warning;
  const auto batches = container_.read(batchesProvider(item->item.id));
  if (const auto* list = batches.valueOrNull(); list && row_->batchId) {
    for (const auto& b : *list) {
      if (b.id != *row_->batchId) continue;
      label = q(batchText(t, b));
      const auto days = container_.read(productSettingsProvider).batchWarningDays();
      warning = batchWarning(t, b, static_cast<int>(days), businessToday(container_));
    }
  }
  if (warning) label += QStringLiteral(" · ") + q(warning->text);
  batch->setIcon(batchIcon(style(), warning));
  batch->setText(label);
}

// Shows the line's margin, or the lack of one when the cost or the line is missing. It must be
// called only with show_.costs set, which the margin flag in fillNotes sees to.
void BillRowView::showMargin(QWidget* holder) {
  const auto& item = row_->item;
  std::optional<std::int64_t> unitCost;
  if (auto it = show_.costs->find(item->item.id); it != show_.costs->end())
    unitCost = costPerUnit(it->second, row_->unitSizeMilli);
  std::optional<LineMargin> margin;
  if (unitCost && show_.line) {
    // The bill's firm decides, as for the bar's margin and the checks before saving.
    const GstMode mode = container_.read(firmGstModeProvider(page_.firmOf(*bill_)));
    margin = LineMargin::of(mode, bill_->includesTax(), row_->qtyMilli, *show_.line, *unitCost);
  }
  const MarginShown next{margin, unitCost, row_->qtyMilli > 0};
  // The quantity's sign is part of the comparison, since it decides what the text shows even when
  // margin and cost are both unchanged.
  if (marginShown_ == next) return;
  marginShown_ = next;
  // The text holds no input: it is made again only when what it says changed.
  while (QLayoutItem* old = holder->layout()->takeAt(0)) {
    // takeAt() hands over the layout item alone, and deleting that does not delete its widget, so
    // each is deleted separately.
    delete old->widget();
    delete old;
  }
  holder->layout()->addWidget(new LineMarginText(margin, unitCost, next.profit, holder));
}

}  // namespace morvane
