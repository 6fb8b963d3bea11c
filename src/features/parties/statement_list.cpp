/*
 * Shows statement lines as rows painted straight from the model's data, in a view fixed to the
 * height of all of them. StatementList hands new lines to its StatementLines model and then sets
 * its own height from the row count. The delegate reads the line behind an index directly, while
 * data() serves the title and an accessible description. Row height comes from one function that
 * both delegate and view use, so the two agree.
 */
#include "features/parties/statement_list.h"

#include <QPainter>

#include "core/ui/format/scaled_font.h"
#include "core/ui/views/page_list.h"
#include "core/ui/views/row_activation.h"
#include "core/ui/views/row_delegate.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
constexpr int kGap = 8;

// Two text lines plus the gap: with font heights of 20 and 17 a row is 20 + 17 + 8 = 45 pixels.
int heightFor(const QFont& font) {
  return QFontMetrics(font).height() + QFontMetrics(scaledFont(font, 0.85)).height() + kGap;
}

class StatementDelegate : public RowDelegate {
 public:
  using RowDelegate::RowDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QStyleOptionViewItem opt = paintBackground(painter, option, index);
    // The cast is unchecked, so this delegate works only on a view whose model is StatementLines
    // itself, not a proxy over it.
    const auto* model = static_cast<const StatementLines*>(index.model());
    const StatementView& line = model->rows()[static_cast<std::size_t>(index.row())];
    painter->save();
    // Takes 4 pixels off top and bottom, together the 8 that heightFor adds, so both text lines
    // just fit.
    const QRect box = opt.rect.adjusted(kGap, kGap / 2, -kGap, -kGap / 2);
    const QFont small = scaledFont(opt.font, 0.85);
    const QFontMetrics big(opt.font);
    const QFontMetrics fm(small);
    const QString amount = q(line.amount);
    const QString balance = line.balance ? q(*line.balance) : QString();
    // The number column is as wide as the wider figure: an amount of 60 pixels over a balance of
    // 48 gives 60 + 8 = 68. The title gets the rest and is elided there, so the amount is never
    // shortened.
    const int figures =
        std::max(big.horizontalAdvance(amount), fm.horizontalAdvance(balance)) + kGap;
    const QRect words = box.adjusted(0, 0, -figures, 0);
    const QRect numbers(box.right() - figures, box.top(), figures, box.height());
    painter->setPen(opt.palette.color(QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(QRect(words.left(), words.top(), words.width(), big.height()), Qt::AlignLeft,
                      big.elidedText(q(line.title), Qt::ElideRight, words.width()));
    painter->drawText(QRect(numbers.left(), numbers.top(), numbers.width(), big.height()),
                      Qt::AlignRight, amount);
    painter->setFont(small);
    const int below = box.top() + big.height();
    painter->drawText(QRect(words.left(), below, words.width(), fm.height()), Qt::AlignLeft,
                      q(line.date));
    if (!balance.isEmpty())
      painter->drawText(QRect(numbers.left(), below, numbers.width(), fm.height()), Qt::AlignRight,
                        balance);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), heightFor(option.font)};
  }
};

}  // namespace

StatementLines::StatementLines(QObject* parent) : KeyedRows(parent) {}

void StatementLines::setLines(std::vector<StatementView> lines) {
  // Lines are matched by key alone, so one whose amount or balance changed still counts as the
  // same line.
  replaceRows(std::move(lines),
              [](const StatementView& a, const StatementView& b) { return a.key == b.key; });
}

QVariant StatementLines::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const StatementView& line = rows()[static_cast<std::size_t>(index.row())];
  if (role == Qt::DisplayRole) return q(line.title);
  if (role == Qt::AccessibleDescriptionRole)
    return q(line.date + " " + line.amount + (line.balance ? " " + *line.balance : ""));
  return {};
}

StatementList::StatementList(QWidget* parent)
    : QListView(parent), lines_(new StatementLines(this)) {
  setModel(lines_);
  // The view does not take ownership of a model or delegate that is set on it; giving both this
  // parent is what frees them.
  setItemDelegate(new StatementDelegate(this));
  // Holds because the row height depends on the font and not on the line's content.
  setUniformItemSizes(true);
  setUpPageList(this);
  onRowActivated(this, [this](const QModelIndex& index) {
    if (!index.isValid() || index.row() >= lines_->rowCount()) return;
    const StatementView& line = lines_->rows()[static_cast<std::size_t>(index.row())];
    // A line without a route can be activated but emits nothing.
    if (line.opens) emit opened(*line.opens);
  });
}

void StatementList::setLines(std::vector<StatementView> lines) {
  lines_->setLines(std::move(lines));
  // Must follow the model update, as it uses the new row count: 5 lines of 45 pixels with a frame
  // of 1 make 227.
  setFixedHeight(lineHeight() * lines_->rowCount() + 2 * frameWidth());
}

int StatementList::lineHeight() const { return heightFor(font()); }

}  // namespace morvane
