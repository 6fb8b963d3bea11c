/*
 * Builds the two unit forms from the same helpers and saves a new shop unit for addShopUnit. Save
 * runs a check from UnitsModel, and a form closes as accepted only once the check yields a value,
 * which is kept in result_. Closing in whatever way then goes through the finished signal, which
 * passes result_ on through closedWith. addShopUnit listens there, adds the unit to the settings
 * it read at the start and hands the write to the background runner.
 */
#include "features/items/shop_unit_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/items/units_model.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Call this after the fields are in the column: the heading is inserted at position 0, above them,
// while the buttons are appended below. Save is wired to onSave and not to accept(), so a form
// with a failed check can stay open.
QHBoxLayout* titleAndActions(QDialog* dialog, QVBoxLayout* column, const std::string& title,
                             const char* cancelKey, const char* saveKey,
                             std::function<void()> onSave) {
  const auto& t = TextScope::of(dialog->parentWidget());
  dialog->setWindowTitle(q(title));
  auto* heading = new QLabel(q(title), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->insertWidget(0, heading);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* cancel = dialogButton(dialog, QLatin1String(cancelKey), q(t.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->reject(); });
  actions->addWidget(cancel);
  auto* save = dialogButton(dialog, QLatin1String(saveKey), q(t.save()));
  QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
  actions->addWidget(save);
  column->addLayout(actions);
  return actions;
}

template <class Dialog, class Value>
void reportOnFinish(Dialog* dialog, bool& reported, const std::optional<Value>& result) {
  // The lambda holds references to the dialog's own members, which works because the dialog is
  // also the connection's context. result is read when finished fires, not here, so it can still
  // be empty at this point; after Cancel it stays empty and closedWith carries nothing.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, &reported, &result](int) {
    // Keeps closedWith to one emission per dialog, even if finished fires again.
    if (reported) return;
    reported = true;
    emit dialog->closedWith(result);
  });
}
}  // namespace

ShopUnitDialog::ShopUnitDialog(ProductSettings settings, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("add-unit-dialog"));
  const auto& t = TextScope::of(parent);
  auto* column = new QVBoxLayout(this);
  name_ = addLabelledField(this, column, QStringLiteral("unit-name"), q(t.unitFullName()));
  name_.edit->setMaxLength(UnitsModel::kNameMax);
  short_ = addLabelledField(this, column, QStringLiteral("unit-short"), q(t.unitShortName()));
  short_.edit->setMaxLength(UnitsModel::kShortMax);
  titleAndActions(this, column, t.addUnit(), "unit-cancel", "unit-save", [this] {
    const auto check =
        UnitsModel::checkShopUnit(TextScope::of(this), settings_, name_.text(), short_.text());
    name_.showError(check.nameError);
    short_.showError(check.shortError);
    if (!check.unit) return;
    // Must come before accept(), which emits finished at once and so reads result_ within that
    // call.
    result_ = check.unit;
    accept();
  });
  reportOnFinish(this, reported_, result_);
  name_.edit->setFocus();
}

ConversionDialog::ConversionDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("add-conversion-dialog"));
  const auto& t = TextScope::of(parent);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout();
  // The row reads as a sentence, "1 [unit] = [size] [stock unit]". The plain labels are aligned to
  // the bottom so that they sit beside the inputs and not beside the captions of the fields.
  row->addWidget(new QLabel(QStringLiteral("1"), this), 0, Qt::AlignBottom);
  unit_ = addLabelledField(this, row, QStringLiteral("conv-unit"), q(t.secondUnitLabel()));
  row->addWidget(new QLabel(QStringLiteral("="), this), 0, Qt::AlignBottom);
  size_ = addLabelledField(this, row, QStringLiteral("conv-size"), q(t.qty()), true);
  stock_ = addLabelledField(this, row, QStringLiteral("conv-stock"), q(t.stockUnit()));
  stock_.edit->setText(QStringLiteral("pcs"));
  column->addLayout(row);
  titleAndActions(this, column, t.addConversion(), "conv-cancel", "conv-save", [this] {
    const auto check =
        UnitsModel::checkConversion(TextScope::of(this), unit_.text(), size_.text(), stock_.text());
    unit_.showError(check.unitError);
    size_.showError(check.sizeError);
    stock_.showError(check.stockError);
    // Without a rule the dialog stays open with the messages just set, and result_ is left alone.
    if (!check.rule) return;
    result_ = check.rule;
    accept();
  });
  reportOnFinish(this, reported_, result_);
  unit_.edit->setFocus();
}

void addShopUnit(QWidget* context, ProviderContainer& container,
                 std::function<void(std::optional<ShopUnitAdded>)> done) {
  // One copy of the settings serves both the form's check and the list written later, so the unit
  // is checked against the same units it is added to.
  const ProductSettings settings = container.read(productSettingsProvider);
  auto* dialog = new ShopUnitDialog(settings, context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The page can go away while the form is open or the write is running, so the callbacks hold a
  // guarded pointer and not the raw one.
  const QPointer<QWidget> page(context);
  ProviderContainer* c = &container;
  QObject::connect(
      dialog, &ShopUnitDialog::closedWith, context,
      [page, c, settings, done = std::move(done)](std::optional<ShopUnit> unit) {
        if (!page) return;
        if (!unit) {
          if (done) done(std::nullopt);
          return;
        }
        ShopUnitAdded added;
        added.shortName = unit->shortName;
        // The change carries whole lists and not just the addition: with three units before, four
        // are written. The conversions go along as they were read.
        auto units = settings.units();
        units.push_back(*unit);
        added.saved.units = std::move(units);
        added.saved.conversions = settings.conversions();
        try {
          auto repository = c->read(repositoryProvider);
          c->read(backgroundRunnerProvider)
              ->runInBackground(
                  [repository, change = added.saved] { repository->saveProductSettings(change); },
                  [page, added, done](BackgroundResult<void>& result) {
                    try {
                      // value() rethrows a failure of the background task, which brings it into
                      // the catch below.
                      result.value();
                    } catch (...) {
                      showError(page, std::current_exception());
                      if (done) done(std::nullopt);
                      return;
                    }
                    if (done) done(added);
                  },
                  page);
        } catch (...) {
          // Reached when reading a provider or starting the task throws, before there is a result
          // to report. The completion callback took a copy of done, so it can still be called
          // here.
          showError(page, std::current_exception());
          if (done) done(std::nullopt);
        }
      });
  dialog->open();
}

}  // namespace morvane
