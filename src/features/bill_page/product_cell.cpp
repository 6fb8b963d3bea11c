// The quantity typed before a star is read before a picked product's name replaces the
// text, so that "3 * rice" keeps its 3 whether the user presses Enter or picks.
#include "features/bill_page/product_cell.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>

#include <algorithm>

#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/entry_suggestions.h"
#include "features/bill_page/row_keys.h"
#include "features/counter/counter_cart.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ProductCell::ProductCell(BillPageModel& page, BillDraftPtr bill, BillRowPtr row, int index,
                         bool canAdd, QWidget* parent)
    : QWidget(parent),
      page_(page),
      bill_(std::move(bill)),
      row_(std::move(row)),
      canAdd_(canAdd),
      box_(new SuggestionBox(this)),
      clear_(new QToolButton(this)) {
  keyForRow(box_, "bp-product-", index);
  box_->setMaxListSize(QSize(520, 360));
  keyForRow(clear_, "bp-product-clear-", index);
  relabelOnLanguageChange(this, [this](const AppLocalizations& t) {
    box_->setPlaceholderText(q(t.bpTypeProduct()));
    clear_->setToolTip(q(t.clear()));
  });
  clear_->setIcon(QIcon::fromTheme(QStringLiteral("window-close")));
  clear_->setAutoRaise(true);
  // Out of the Tab chain, as a text box's own clear button is: Tab goes from the product
  // straight on to its quantity.
  clear_->setFocusPolicy(Qt::NoFocus);

  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(2);
  line->addWidget(box_, 1);
  line->addWidget(clear_);

  box_->setSuggest([this](const QString& text) {
    const auto& texts = TextScope::of(this);
    std::vector<Suggestion> out;
    shown_.clear();
    if (canAdd_) {
      out.push_back(Suggestion{QStringLiteral("bp-add-product"),
                               q(texts.addItem()),
                               {},
                               QIcon::fromTheme(QStringLiteral("list-add")),
                               {},
                               true});
    }
    for (const ItemStock* product :
         EntrySuggestions::products(*row_, *products_, text.toStdString())) {
      shown_.push_back(*product);
      out.push_back(Suggestion{"bp-option-" + q(product->item.name),
                               q(product->item.name),
                               q(EntrySuggestions::productLine(texts, *product, costs_.get())),
                               {},
                               {},
                               false});
    }
    return out;
  });
  connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) { edited(text); });
  connect(box_, &SuggestionBox::picked, this, [this](int index) { picked(index); });
  // An entry that names no single product opens the list, to pick from or to add it.
  connect(box_, &SuggestionBox::submitted, this, [this] {
    page_.submitProduct(bill_, row_, products_, [box = QPointer<SuggestionBox>(box_)] {
      if (box && box->hasFocus()) box->showList();
    });
  });
  connect(clear_, &QToolButton::clicked, this, [this] { clear(); });
  refresh();
}

void ProductCell::refresh() {
  const QString text = q(row_->nameCell);
  if (!box_->hasFocus() && box_->text() != text) box_->setText(text);
  clear_->setVisible(!box_->text().isEmpty() || row_->item.has_value());
}

void ProductCell::edited(const QString& text) {
  row_->nameCell = text.toStdString();
  if (row_->item && row_->item->item.name != row_->nameCell) row_->item.reset();
  if (!row_->item) row_->text = row_->nameCell;
  clear_->setVisible(!text.isEmpty() || row_->item.has_value());
  page_.touch();
}

void ProductCell::picked(int index) {
  if (canAdd_) {
    if (index == 0) {
      page_.addProduct(bill_, row_);
      return;
    }
    --index;
  }
  if (index < 0 || index >= static_cast<int>(shown_.size())) return;
  const ItemStock product = shown_[static_cast<std::size_t>(index)];
  const std::int64_t qty = parseQuantity(row_->nameCell).first;
  box_->setText(q(product.item.name));
  row_->nameCell = product.item.name;
  page_.choose(bill_, row_, product, qty);
  refresh();
}

void ProductCell::clear() {
  auto& rows = bill_->rows;
  const auto it = std::find(rows.begin(), rows.end(), row_);
  if (it == rows.end()) return;
  auto fresh = std::make_shared<BillRow>();
  *it = fresh;
  page_.touch();
  if (onCleared_) onCleared_(fresh);
}

}  // namespace morvane
