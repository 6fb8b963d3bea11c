#include "features/step_bill/line_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/business/firm_providers.h"
#include "app/live/setup_providers.h"
#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/segmented_switch.h"
#include "data/repositories/queries/product_line.h"
#include "domain/units/quantity.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* errorLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setProperty("textStyle", QStringLiteral("error"));
  setMoneyTone(*label, MoneyTone::loss);
  label->hide();
  return label;
}

void showError(QLabel* label, const AppLocalizations& t, const std::optional<std::string>& key) {
  if (!key) {
    label->hide();
    return;
  }
  label->setText(q(*key == "required" ? t.required() : t.invalidAmount()));
  label->show();
}

QLineEdit* decimalField(QWidget* parent, const QString& key, const QString& text) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(key);
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  return field;
}

QLabel* caption(QWidget* parent, const QString& text) { return new QLabel(text, parent); }

}  // namespace

LineDialog::LineDialog(LineDialogArgs args, QWidget* parent)
    : QDialog(parent), model_(std::move(args)) {
  setObjectName(QStringLiteral("line-dialog"));
  const auto& t = TextScope::of(parent);
  const ProductLine line(model_.args().product.item);
  setWindowTitle(q(model_.args().product.item.name));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);

  const auto units = line.units();
  if (units.size() > 1) {
    auto* choice = new SegmentedSwitch(this);
    choice->setObjectName(QStringLiteral("line-unit"));
    for (std::size_t i = 0; i < units.size(); ++i) {
      choice->addSegment(q(units[i].name), QStringLiteral("line-unit-%1").arg(i));
      if (units[i].sizeMilli == model_.size()) choice->setCurrent(static_cast<int>(i));
    }
    connect(choice, &SegmentedSwitch::changed, this, [this, units](int index) {
      model_.setUnit(units[static_cast<std::size_t>(index)].sizeMilli);
      qtyUnit_->setText(q(ProductLine(model_.args().product.item).unitName(model_.size())));
      price_->setText(q(model_.priceText()));
    });
    column->addWidget(choice);
  }

  column->addWidget(caption(this, q(t.qty())));
  auto* qtyRow = new QHBoxLayout();
  qty_ = decimalField(this, QStringLiteral("line-qty"), q(model_.qtyText()));
  qty_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), qty_));
  qtyRow->addWidget(qty_, 1);
  qtyUnit_ = new QLabel(q(line.unitName(model_.size())), this);
  qtyRow->addWidget(qtyUnit_);
  column->addLayout(qtyRow);
  qtyError_ = errorLabel(this);
  column->addWidget(qtyError_);
  connect(qty_, &QLineEdit::textEdited, this, [this](const QString& text) {
    model_.setQtyText(text.toStdString());
    price_->setText(q(model_.priceText()));
  });

  column->addWidget(caption(this, q(t.priceThisBill())));
  auto* priceRow = new QHBoxLayout();
  priceRow->addWidget(new QLabel(QStringLiteral("₹ "), this));
  price_ = decimalField(this, QStringLiteral("line-price"), q(model_.priceText()));
  priceRow->addWidget(price_, 1);
  column->addLayout(priceRow);
  priceError_ = errorLabel(this);
  column->addWidget(priceError_);
  connect(price_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.setPriceText(text.toStdString()); });

  column->addWidget(caption(this, q(t.discount() + " " + t.optional())));
  auto* discountRow = new QHBoxLayout();
  discountPrefix_ = new QLabel(QStringLiteral("₹ "), this);
  discountRow->addWidget(discountPrefix_);
  discount_ = decimalField(this, QStringLiteral("line-discount"), q(model_.discountText()));
  discountRow->addWidget(discount_, 1);
  discountSuffix_ = new QLabel(QStringLiteral("%"), this);
  discountRow->addWidget(discountSuffix_);
  auto* mode = new SegmentedSwitch(this);
  mode->setObjectName(QStringLiteral("line-discount-mode"));
  mode->addSegment(QStringLiteral("₹"), QStringLiteral("line-discount-amount"));
  mode->addSegment(QStringLiteral("%"), QStringLiteral("line-discount-percent"));
  mode->setCurrent(model_.percent() ? 1 : 0);
  discountRow->addWidget(mode);
  column->addLayout(discountRow);
  discountError_ = errorLabel(this);
  column->addWidget(discountError_);
  auto showMode = [this] {
    discountPrefix_->setVisible(!model_.percent());
    discountSuffix_->setVisible(model_.percent());
  };
  showMode();
  connect(mode, &SegmentedSwitch::changed, this, [this, showMode](int index) {
    model_.setPercent(index == 1);
    showMode();
  });
  connect(discount_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.setDiscountText(text.toStdString()); });

  if (model_.hasDescription()) {
    column->addWidget(caption(this, q(t.descriptionLabel())));
    auto* description = new QLineEdit(q(model_.descriptionText()), this);
    description->setObjectName(QStringLiteral("line-description"));
    description->setMaxLength(500);
    column->addWidget(description);
    connect(description, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setDescriptionText(text.toStdString()); });
  }
  for (std::size_t i = 0; i < model_.fields().size(); ++i) {
    column->addWidget(caption(this, q(model_.fields()[i].name)));
    auto* field = new QLineEdit(q(model_.fields()[i].value), this);
    field->setObjectName(QStringLiteral("line-field-%1").arg(i));
    field->setMaxLength(100);
    column->addWidget(field);
    connect(field, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { model_.setFieldValue(i, text.toStdString()); });
  }
  if (model_.args().mayUpdateProduct) {
    auto* update = new QCheckBox(q(t.alsoProductPrice()), this);
    update->setObjectName(QStringLiteral("line-update-product"));
    update->setChecked(model_.updateProduct());
    connect(update, &QCheckBox::toggled, this, [this](bool on) { model_.setUpdateProduct(on); });
    column->addWidget(update);
  }

  auto* actions = new QHBoxLayout();
  auto* remove = dialogButton(this, QStringLiteral("line-remove"), q(t.remove()), "text");
  setMoneyTone(*remove, MoneyTone::loss);
  connect(remove, &QPushButton::clicked, this, [this] {
    result_ = model_.remove();
    accept();
  });
  actions->addWidget(remove);
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("line-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  auto* done = dialogButton(this, QStringLiteral("line-done"), q(t.done()));
  connect(done, &QPushButton::clicked, this, [this] {
    const auto errors = model_.check();
    showErrors(errors);
    if (errors.any()) return;
    result_ = model_.done();
    accept();
  });
  actions->addWidget(done);
  column->addLayout(actions);
  qty_->setFocus();
  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
}

void LineDialog::showErrors(const LineDialogModel::Errors& errors) {
  const auto& t = TextScope::of(this);
  showError(qtyError_, t, errors.qty);
  showError(priceError_, t, errors.price);
  showError(discountError_, t, errors.discount);
}

CustomLineDialog::CustomLineDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container) {
  setObjectName(QStringLiteral("custom-line-dialog"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(t.quickItem()));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  column->addWidget(caption(this, q(t.itemName())));
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("custom-line-name"));
  column->addWidget(name_);
  nameError_ = errorLabel(this);
  column->addWidget(nameError_);
  column->addWidget(caption(this, q(t.linePrice())));
  auto* priceRow = new QHBoxLayout();
  priceRow->addWidget(new QLabel(QStringLiteral("₹ "), this));
  price_ = decimalField(this, QStringLiteral("custom-line-price"), QString());
  priceRow->addWidget(price_, 1);
  column->addLayout(priceRow);
  priceError_ = errorLabel(this);
  column->addWidget(priceError_);
  column->addWidget(caption(this, q(t.qty())));
  qty_ = decimalField(this, QStringLiteral("custom-line-qty"), QStringLiteral("1"));
  column->addWidget(qty_);
  qtyError_ = errorLabel(this);
  column->addWidget(qtyError_);
  rateRow_ = new QWidget(this);
  auto* rateColumn = new QVBoxLayout(rateRow_);
  rateColumn->setContentsMargins(0, 0, 0, 0);
  rateColumn->addWidget(caption(rateRow_, q(t.lineGstRate())));
  rate_ = new QComboBox(rateRow_);
  rate_->setObjectName(QStringLiteral("custom-line-rate"));
  rateColumn->addWidget(rate_);
  column->addWidget(rateRow_);
  connect(rate_, &QComboBox::activated, this, [this](int index) {
    form_.rateBp = index < 0 ? 0 : rate_->itemData(index).toLongLong();
  });

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("custom-line-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  actions->addWidget(cancel);
  auto* add = dialogButton(this, QStringLiteral("custom-line-add"), q(t.lineAdd()));
  connect(add, &QPushButton::clicked, this, [this] {
    form_.name = name_->text().toStdString();
    form_.price = price_->text().toStdString();
    form_.qty = qty_->text().toStdString();
    const auto errors = form_.check();
    const auto& texts = TextScope::of(this);
    showError(nameError_, texts, errors.name);
    showError(priceError_, texts, errors.price);
    showError(qtyError_, texts, errors.qty);
    if (errors.any()) return;
    result_ = form_.line();
    accept();
  });
  actions->addWidget(add);
  column->addLayout(actions);
  name_->setFocus();

  auto firm = container_.read(currentFirmIdProvider);
  watches_.push_back(container_.listen(firmGstModeProvider(firm), [this] { showRates(); }));
  watches_.push_back(container_.listen(taxRatesProvider, [this] { showRates(); }));
  showRates();
  connect(this, &QDialog::finished, this, [this](int) { emit closedWith(result_); });
}

void CustomLineDialog::showRates() {
  form_.regular = container_.read(firmGstModeProvider(container_.read(currentFirmIdProvider))) ==
                  GstMode::regular;
  rateRow_->setVisible(form_.regular);
  rate_->clear();
  const auto value = container_.read(taxRatesProvider);
  int current = -1;
  if (const auto* rates = value.valueOrNull()) {
    for (const auto& rate : *rates) {
      if (!rate.isActive) continue;
      rate_->addItem(q(rate.label), QVariant::fromValue<qlonglong>(rate.rateBp));
      if (rate.rateBp == form_.rateBp) current = rate_->count() - 1;
    }
  }
  rate_->setCurrentIndex(current);
}

LineDialog* openLineDialog(QWidget* context, LineDialogArgs args,
                           std::function<void(std::optional<LineEdit>)> done) {
  auto* dialog = new LineDialog(std::move(args), context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(dialog, &LineDialog::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

CustomLineDialog* openCustomLineDialog(QWidget* context, ProviderContainer& container,
                                       std::function<void(std::optional<BillLine>)> done) {
  auto* dialog = new CustomLineDialog(container, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  if (done) QObject::connect(dialog, &CustomLineDialog::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
