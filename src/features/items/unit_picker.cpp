// Every change of a dropdown goes to the model and redraws the whole dialog from it; the
// rate fields keep their text while hidden, so it comes back with its row.
#include "features/items/unit_picker.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Gives no value for the "None" entry, which fill stores with an invalid QVariant, and for a box
// with no current item.
std::optional<std::string> codeOf(const QComboBox* box) {
  const QVariant data = box->currentData();
  if (!data.isValid() || data.isNull()) return std::nullopt;
  return data.toString().toStdString();
}

QComboBox* dropdown(QWidget* parent, QVBoxLayout* into, const char* key, const std::string& label) {
  into->addWidget(new QLabel(q(label), parent));
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(key));
  into->addWidget(box);
  return box;
}
}  // namespace

// The model is built first because the fields and the first redraw read from it. Widgets come
// next, then the starting rate texts, then the connections, and redraw last, when every pointer it
// uses is set.
UnitPicker::UnitPicker(const ProductUnits& start, const ProductSettings& settings, QWidget* parent)
    : QDialog(parent), model_(start, settings) {
  setObjectName(QStringLiteral("unit-picker"));
  const auto& t = TextScope::of(parent);
  setWindowTitle(q(t.selectUnit()));
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);

  base_ = dropdown(this, column, "unit-base", t.baseUnitLabel());

  // Builds one line that reads like "1 box = [field] pcs". The two labels and the field are handed
  // back through the reference parameters, so the members passed in are filled here; redraw writes
  // the unit codes into the labels later.
  auto rateRow = [this, &t](QVBoxLayout* into, const char* key, QLabel*& lead, QLabel*& unit,
                            LabelledField& field) {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    lead = new QLabel(row);
    line->addWidget(lead, 0, Qt::AlignTop);
    field = addLabelledField(row, line, QLatin1String(key), {}, true);
    field.edit->setPlaceholderText(q(t.ttRatePercent()));
    unit = new QLabel(row);
    line->addWidget(unit, 0, Qt::AlignTop);
    into->addWidget(row);
    return row;
  };

  // The label, the dropdown and the rate row share this parent, so hiding the section hides all
  // three, while the rate row can also be hidden alone.
  secondarySection_ = new QWidget(this);
  auto* secondaryBox = new QVBoxLayout(secondarySection_);
  secondaryBox->setContentsMargins(0, 0, 0, 0);
  secondary_ = dropdown(secondarySection_, secondaryBox, "unit-secondary", t.secondaryUnitLabel());
  baseRateRow_ = rateRow(secondaryBox, "unit-base-rate", baseRateLead_, baseRateUnit_, baseRate_);
  column->addWidget(secondarySection_);

  granularSection_ = new QWidget(this);
  auto* granularBox = new QVBoxLayout(granularSection_);
  granularBox->setContentsMargins(0, 0, 0, 0);
  granular_ = dropdown(granularSection_, granularBox, "unit-granular", t.granularUnitLabel());
  secondaryRateRow_ = rateRow(granularBox, "unit-secondary-rate", secondaryRateLead_,
                              secondaryRateUnit_, secondaryRate_);
  column->addWidget(granularSection_);
  column->addStretch(1);

  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("unit-picker-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  actions->addWidget(cancel);
  auto* saveButton = dialogButton(this, QStringLiteral("unit-picker-save"), q(t.save()));
  connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
  actions->addWidget(saveButton);
  column->addLayout(actions);

  baseRate_.edit->setText(q(model_.baseRate()));
  secondaryRate_.edit->setText(q(model_.secondaryRate()));
  // textChanged also fires when redraw sets the text. The model then gets back the string it
  // already holds, so nothing goes round in a loop.
  connect(baseRate_.edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.setBaseRate(text.toStdString()); });
  connect(secondaryRate_.edit, &QLineEdit::textChanged, this,
          [this](const QString& text) { model_.setSecondaryRate(text.toStdString()); });
  // activated fires only when the person picks an entry, not when fill sets the index, so redraw
  // cannot trigger itself. The base has no "None" entry, and the check keeps the old base should
  // no code come back.
  connect(base_, &QComboBox::activated, this, [this] {
    if (auto code = codeOf(base_)) model_.setBase(*code);
    redraw();
  });
  // Picking "None" passes no value on, and the model then drops the granular unit too; the redraw
  // hides what depended on it.
  connect(secondary_, &QComboBox::activated, this, [this] {
    model_.setSecondary(codeOf(secondary_));
    redraw();
  });
  connect(granular_, &QComboBox::activated, this, [this] {
    model_.setGranular(codeOf(granular_));
    redraw();
  });
  // Escape and the window's close button end without a result.
  connect(this, &QDialog::finished, this, [this](int) {
    // closedWith goes out at most once. result_ is filled only by a successful save, so every
    // other way of closing reports no units.
    if (reported_) return;
    reported_ = true;
    emit closedWith(result_);
  });
  redraw();
}

// Rebuilds one dropdown from the model and selects the entry whose code equals value; having no
// value matches "None". The blocker keeps the box silent while it is cleared and refilled.
void UnitPicker::fill(QComboBox* box, UnitLevel level, const std::optional<std::string>& value) {
  const QSignalBlocker blocker(box);
  box->clear();
  const auto& t = TextScope::of(this);
  // With no match the first entry is selected.
  int current = 0;
  for (const auto& entry : model_.entries(level, t)) {
    // The count before adding is the index the new entry will get. When a standard and a shop unit
    // share a code, the later one, the shop's, ends up selected; both stand for the same code.
    if (entry.code == value) current = box->count();
    box->addItem(q(entry.label), entry.code ? QVariant(q(*entry.code)) : QVariant());
  }
  box->setCurrentIndex(current);
}

// All three boxes are refilled after any change, because a unit taken at one level disappears from
// the lists of the other two.
void UnitPicker::redraw() {
  fill(base_, UnitLevel::base, model_.base());
  fill(secondary_, UnitLevel::secondary, model_.secondary());
  fill(granular_, UnitLevel::granular, model_.granular());
  secondarySection_->setVisible(model_.secondaryShown());
  baseRateRow_->setVisible(model_.baseRateShown());
  granularSection_->setVisible(model_.granularShown());
  secondaryRateRow_->setVisible(model_.secondaryRateShown());
  const auto lead = [](const std::string& larger) {
    return QStringLiteral("1 ") + q(larger) + QStringLiteral("  =  ");
  };
  baseRateLead_->setText(lead(model_.base()));
  // The empty fallback text is never on show: this row is visible only with a secondary unit, and
  // the granular row only with a granular one.
  baseRateUnit_->setText(q(model_.secondary().value_or("")));
  secondaryRateLead_->setText(lead(model_.secondary().value_or("")));
  secondaryRateUnit_->setText(q(model_.granular().value_or("")));
  // A suggestion may have filled a rate.
  if (baseRate_.edit->text() != q(model_.baseRate())) baseRate_.edit->setText(q(model_.baseRate()));
  if (secondaryRate_.edit->text() != q(model_.secondaryRate()))
    secondaryRate_.edit->setText(q(model_.secondaryRate()));
}

// Both errors are passed on at each attempt, an empty one included, so each field gets the outcome
// of the latest check. With an error there is no result and the dialog stays open.
void UnitPicker::save() {
  const UnitPickerSave checked = model_.save(TextScope::of(this));
  baseRate_.showError(checked.baseRateError);
  secondaryRate_.showError(checked.secondaryRateError);
  if (!checked.result) return;
  // Must be set before accept(), which emits finished, whose handler reads result_ at once.
  result_ = checked.result;
  accept();
}

// Returns straight away, as open() does not wait for the dialog to close; the answer arrives
// through done. The dialog deletes itself after closing, so the returned pointer must not be used
// beyond that.
UnitPicker* showUnitPicker(QWidget* context, const ProductUnits& start,
                           const ProductSettings& settings,
                           std::function<void(std::optional<ProductUnits>)> done) {
  auto* dialog = new UnitPicker(start, settings, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // An empty function is not connected, since calling one would throw. The dialog is the context
  // object, so the connection ends with it.
  if (done) QObject::connect(dialog, &UnitPicker::closedWith, dialog, std::move(done));
  dialog->open();
  return dialog;
}

}  // namespace morvane
