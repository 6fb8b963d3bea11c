// The row's layout is rebuilt only when the page crosses the narrow width; the widgets
// themselves stay, so typing and focus survive.
#include "features/items/price_row.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QResizeEvent>

#include "core/ui/widgets/combo_choices.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Both signs are created whatever the mode, so setPercent only has to swap which one shows. The
// error label stays hidden until check finds something to say.
MoneyField::MoneyField(const QString& key, const QString& label, bool percent, QWidget* parent)
    : QWidget(parent), percent_(percent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  if (!label.isEmpty()) column->addWidget(new QLabel(label, this));
  auto* line = new QHBoxLayout();
  rupee_ = new QLabel(QStringLiteral("₹ "), this);
  line->addWidget(rupee_);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(key);
  // The pattern limits the characters, not the shape of the number: "1.2.3" can still be typed and
  // is left for check to judge.
  static const QRegularExpression kMoney(QStringLiteral("[0-9.,]*"));
  edit_->setValidator(new QRegularExpressionValidator(kMoney, edit_));
  edit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  line->addWidget(edit_, 1);
  percentSign_ = new QLabel(QStringLiteral("%"), this);
  line->addWidget(percentSign_);
  column->addLayout(line);
  error_ = new QLabel(this);
  error_->setObjectName(key + QStringLiteral("-error"));
  error_->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  error_->hide();
  column->addWidget(error_);
  // textChanged also fires when code sets the text, so edited is not limited to typing.
  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { emit edited(text.toStdString()); });
  setPercent(percent);
}

void MoneyField::setPercent(bool percent) {
  percent_ = percent;
  rupee_->setVisible(!percent);
  percentSign_->setVisible(percent);
}

std::string MoneyField::text() const { return edit_->text().toStdString(); }

// fieldError runs first, in the current mode; only when it has no complaint must a required field
// also parse as an amount, so one message shows at a time. Passing clears and hides the message of
// an earlier call.
bool MoneyField::check(const AppLocalizations& texts, bool required) {
  auto error = ItemPrices::fieldError(texts, text(), percent_);
  if (required && !error && !ItemPrices::paise(text())) error = texts.invalidAmount();
  error_->setText(q(error.value_or("")));
  error_->setVisible(error.has_value());
  return !error;
}

QComboBox* taxChoice(QWidget* parent, const QString& key, const AppLocalizations& texts,
                     bool includesTax, std::function<void(bool)> chosen) {
  auto* box = new QComboBox(parent);
  box->setObjectName(key);
  box->addItem(q(texts.withTax()), true);
  box->addItem(q(texts.withoutTax()), false);
  box->setCurrentIndex(includesTax ? 0 : 1);
  box->setMinimumWidth(150);
  // activated fires for the person's picks and not for setCurrentIndex, so the starting choice
  // above does not reach the callback. The answer comes from the entry's data, not from its
  // position.
  QObject::connect(box, &QComboBox::activated, box, [box, chosen = std::move(chosen)](int index) {
    if (index >= 0 && chosen) chosen(box->itemData(index).toBool());
  });
  return box;
}

QComboBox* levelChoice(QWidget* parent, PriceKind kind, std::function<void(int)> chosen) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("item-") + QLatin1String(priceKindName(kind)) +
                     QStringLiteral("-level"));
  box->setMinimumWidth(120);
  // Stays hidden until showLevels gets at least two levels to list.
  box->hide();
  QObject::connect(box, &QComboBox::activated, box, [chosen = std::move(chosen)](int index) {
    if (index >= 0 && chosen) chosen(index);
  });
  return box;
}

void showLevels(QComboBox* box, const std::vector<CountLevel>& levels, int current, bool enabled) {
  std::vector<Choice> entries;
  // Each entry's value is its position in levels: "box" and "pcs" become "/ box" with 0 and "/
  // pcs" with 1.
  for (std::size_t i = 0; i < levels.size(); ++i)
    entries.push_back({QStringLiteral("/ ") + q(levels[i].name), static_cast<int>(i)});
  showChoices(box, entries, current);
  box->setEnabled(enabled);
  box->setVisible(levels.size() >= 2);
}

PriceRow::PriceRow(QWidget* main, std::vector<QWidget*> extras, QWidget* after, QWidget* parent)
    : QWidget(parent), main_(main), after_(after) {
  for (QWidget* extra : extras)
    if (extra) extras_.push_back(extra);
  // The row becomes the parent of the widgets, so they outlive each layout and are destroyed with
  // the row. main is used without a null check and must be given.
  for (QWidget* w : extras_) w->setParent(this);
  main_->setParent(this);
  if (after_) after_->setParent(this);
  arrange(false);
}

void PriceRow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A width of 599 is narrow and 600 is not.
  const bool narrow = event->size().width() < kNarrowBelow;
  if (narrow != narrow_) arrange(narrow);
}

void PriceRow::arrange(bool narrow) {
  // A widget holds one layout at a time, so the old one has to go before the next is installed.
  // Deleting it frees the layout and those nested in it, not the widgets.
  if (arranged_) delete layout();
  arranged_ = true;
  narrow_ = narrow;
  if (narrow) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(main_);
    auto* line = new QHBoxLayout();
    line->setSpacing(8);
    for (QWidget* w : extras_) line->addWidget(w, 1);
    if (!extras_.empty()) column->addLayout(line);
    if (after_) column->addWidget(after_);
    return;
  }
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  // Stretch 2 here and 1 for after_ split the spare width two to one, while the extras, with 0,
  // keep to their own width. The layout's spacing is 0 because the gaps are added one by one.
  line->addWidget(main_, 2);
  for (QWidget* w : extras_) {
    line->addSpacing(8);
    line->addWidget(w, 0);
  }
  if (after_) {
    line->addSpacing(12);
    line->addWidget(after_, 1);
  }
}

}  // namespace morvane
