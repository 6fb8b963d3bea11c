/*
 * Holds the item rows of a list and paints them: name, price line, an optional margin line and a
 * plus sign at the right. The delegate reads the StepItemRow straight from the model rather than
 * through data(). paint() and sizeHint() must agree on fonts, padding and the number of lines, or
 * texts get cut off or leave gaps.
 */
#include "features/step_bill/step_item_rows.h"

#include <QListView>
#include <QPainter>

#include "core/ui/format/money_tone.h"
#include "core/ui/format/scaled_font.h"

namespace morvane {

namespace {
constexpr int kPadding = 8;

QColor toneColour(MarginTone tone, const QPalette& palette) {
  switch (tone) {
    case MarginTone::loss:
      return moneyToneColor(MoneyTone::loss);
    case MarginTone::profit:
      return moneyToneColor(MoneyTone::gain);
    default:
      return palette.color(QPalette::Text);
  }
}
}  // namespace

StepItemRows::StepItemRows(QObject* parent) : KeyedRows(parent) {}

std::vector<int> StepItemRows::setRows(std::vector<StepItemRow> rows) {
  // Rows are matched by id alone, so a changed name or price doesn't make a different row.
  return replaceRows(std::move(rows),
                     [](const StepItemRow& a, const StepItemRow& b) { return a.id == b.id; });
}

QVariant StepItemRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const StepItemRow& row = rows()[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole:
      return row.name;
    case IdRole:
      return QString::fromStdString(row.id);
    case PriceLineRole:
      return row.priceLine;
    case MarginRole:
      // The two parts are joined without a space, as paint() draws them back to back.
      return row.margin ? QString::fromStdString(row.margin->plain + row.margin->emphasis)
                        : QString();
    case OnBillRole:
      return row.onBill;
    default:
      return {};
  }
}

StepItemDelegate::StepItemDelegate(QListView* view) : RowDelegate(view), view_(view) {}

void StepItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  // The background is painted even for a row that has its own widget.
  const QStyleOptionViewItem opt = paintBackground(painter, option, index);
  if (view_->indexWidget(index)) return;  // the row's own widget shows it

  // The cast is unchecked: the view must use StepItemRows itself as its model, not a proxy over
  // it.
  const auto* rows = static_cast<const StepItemRows*>(index.model());
  const StepItemRow& row = rows->rows()[static_cast<std::size_t>(index.row())];
  painter->save();
  const QRect box = opt.rect.adjusted(kPadding, kPadding / 2, -kPadding, -kPadding / 2);
  const QFontMetrics plus(opt.font);
  const int plusWidth = plus.horizontalAdvance(QStringLiteral("+")) + kPadding;
  // The texts keep clear of the plus sign, and long names and price lines are elided to this
  // width.
  const QRect words = box.adjusted(0, 0, -plusWidth, 0);
  painter->setPen(opt.palette.color(QPalette::Text));
  painter->setFont(opt.font);
  int y = words.top();
  const QFontMetrics big(opt.font);
  painter->drawText(QRect(words.left(), y, words.width(), big.height()), Qt::AlignLeft,
                    big.elidedText(row.name, Qt::ElideRight, words.width()));
  y += big.height();
  const QFont small = scaledFont(opt.font, 0.85);
  const QFontMetrics fm(small);
  painter->setFont(small);
  painter->drawText(QRect(words.left(), y, words.width(), fm.height()), Qt::AlignLeft,
                    fm.elidedText(row.priceLine, Qt::ElideRight, words.width()));
  y += fm.height();
  if (row.margin) {
    const QString plain = QString::fromStdString(row.margin->plain);
    const QString emphasis = QString::fromStdString(row.margin->emphasis);
    // The muted tone dims just the plain part; the emphasis gets its colour from toneColour.
    const bool muted = row.margin->tone == MarginTone::muted;
    painter->setPen(muted ? opt.palette.color(QPalette::Mid) : opt.palette.color(QPalette::Text));
    painter->drawText(QRect(words.left(), y, words.width(), fm.height()), Qt::AlignLeft, plain);
    if (!emphasis.isEmpty()) {
      QFont bold = small;
      bold.setWeight(QFont::DemiBold);
      painter->setFont(bold);
      painter->setPen(toneColour(row.margin->tone, opt.palette));
      // The emphasis starts where the plain part ends, measured in the normal weight that part was
      // drawn in. A plain part wider than the row leaves a width of 0 instead of a negative one.
      const int x = words.left() + fm.horizontalAdvance(plain);
      painter->drawText(QRect(x, y, std::max(0, words.right() - x), fm.height()), Qt::AlignLeft,
                        emphasis);
    }
  }
  painter->setFont(opt.font);
  painter->setPen(opt.palette.color(QPalette::Text));
  painter->drawText(QRect(box.right() - plusWidth, box.top(), plusWidth, box.height()),
                    Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("+"));
  painter->restore();
}

QSize StepItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // A row with its own widget is as high as that widget wants to be.
  if (const QWidget* own = view_->indexWidget(index))
    return {option.rect.width(), own->sizeHint().height()};
  // The list asks every row when one changes: the font's heights are measured once.
  if (!measured_ || option.font != measuredFont_) {
    measuredFont_ = option.font;
    bigHeight_ = QFontMetrics(option.font).height();
    smallHeight_ = QFontMetrics(scaledFont(option.font, 0.85)).height();
    measured_ = true;
  }
  const auto* rows = static_cast<const StepItemRows*>(index.model());
  const auto& margin = rows->rows()[static_cast<std::size_t>(index.row())].margin;
  // A margin with both parts empty gets no line of its own.
  const bool withMargin = margin && !(margin->plain.empty() && margin->emphasis.empty());
  // With font heights of 20 and 17, a row takes 20 + 17 + 8 = 45, or 62 with a margin line. The 8
  // covers the half padding that paint() leaves above and below.
  return {option.rect.width(), bigHeight_ + smallHeight_ * (withMargin ? 2 : 1) + kPadding};
}

}  // namespace morvane
