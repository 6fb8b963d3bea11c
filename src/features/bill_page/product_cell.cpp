// The quantity typed before a star is read before a picked product's name replaces the
// text, so that "3 * rice" keeps its 3 whether the user presses Enter or picks.
#include "features/bill_page/product_cell.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/relabel.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/entry_suggestions.h"
#include "features/bill_page/row_keys.h"
#include "features/counter/counter_cart.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Held keys that were never handed on go into the box after this long, so that a read that
// never answers does not swallow what is typed.
constexpr qint64 kHoldLimitMs = 3000;
// The fewest digits a code typed after a product's name has (EAN-8); fewer, such as a
// strength or a size, are part of the name.
constexpr qsizetype kLeastCodeDigits = 8;

// Keys that type into a box or end an entry, as opposed to moving about or shortcuts.
bool typesOrEnters(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return true;
  if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)) return false;
  const QString text = key.text();
  return !text.isEmpty() && text.at(0).isPrint();
}

bool allDigits(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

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
  clear_->setIcon(QIcon::fromTheme(QStringLiteral("window-close"),
                                   style()->standardIcon(QStyle::SP_LineEditClearButton)));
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
  connect(box_, &SuggestionBox::submitted, this, [this] { submitted(); });
  connect(clear_, &QToolButton::clicked, this, [this] { clear(); });
  box_->installEventFilter(this);
  refresh();
}

void ProductCell::refresh() {
  if (row_->item) lost_.reset();
  const QString text = q(row_->nameCell);
  if (!box_->hasFocus() && box_->text() != text) box_->setText(text);
  clear_->setVisible(!box_->text().isEmpty() || row_->item.has_value());
}

void ProductCell::edited(const QString& text) {
  row_->nameCell = text.toStdString();
  if (row_->item && row_->item->item.name != row_->nameCell) {
    lost_ = *row_->item;
    row_->item.reset();
  }
  if (!row_->item) row_->text = row_->nameCell;
  clear_->setVisible(!text.isEmpty() || row_->item.has_value());
  page_.touch();
}

void ProductCell::submit(const QString& text) {
  box_->setText(text);
  edited(text);
  submitted();
}

QString ProductCell::codeAfterName() const {
  if (!lost_ || row_->item) return {};
  const QString name = q(lost_->item.name);
  const QString text = box_->text();
  if (!text.startsWith(name)) return {};
  const QString rest = text.mid(name.size()).trimmed();
  if (rest.isEmpty() || std::any_of(rest.begin(), rest.end(), [](QChar c) { return c.isSpace(); }))
    return {};
  if (allDigits(rest) && rest.size() >= kLeastCodeDigits) return rest;
  const std::string code = rest.toStdString();
  for (const auto& product : products_->products)
    if (product.item.barcode && *product.item.barcode == code) return rest;
  return {};
}

void ProductCell::submitted() {
  if (const QString code = codeAfterName(); !code.isEmpty() && onNextScan_) {
    row_->item = std::move(lost_);
    lost_.reset();
    row_->nameCell = row_->text = row_->item->item.name;
    box_->setText(q(row_->nameCell));
    page_.touch();
    onNextScan_(code);
    return;
  }
  if (parseQuantity(row_->nameCell).second.empty()) return;
  hold();
  // An entry that names no single product opens the list, to pick from or to add it.
  page_.submitProduct(bill_, row_, products_, [cell = QPointer<ProductCell>(this)] {
    if (!cell) return;
    cell->release();
    if (cell->box_->hasFocus()) cell->box_->showList();
  });
}

void ProductCell::hold() {
  holding_ = true;
  heldSince_.start();
}

std::vector<std::unique_ptr<QKeyEvent>> ProductCell::takeHeld() {
  holding_ = false;
  return std::exchange(held_, {});
}

void ProductCell::release() {
  for (const auto& key : takeHeld()) QCoreApplication::sendEvent(box_, key.get());
}

bool ProductCell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_ && holding_ && event->type() == QEvent::KeyPress) {
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (heldSince_.elapsed() > kHoldLimitMs) {
      release();
    } else if (typesOrEnters(key)) {
      held_.emplace_back(static_cast<QKeyEvent*>(key.clone()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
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
  hold();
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
