/*
 * Builds the dialog, shows it without blocking and reports through one callback when it finishes.
 * The buttons share one result: Delete and Save fill it before accepting, while Cancel leaves it
 * empty. The finished signal then hands over whatever it holds.
 */
#include "features/items/price_list_name_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/trimmed.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The setup is read only during this call, so the caller may pass a local; what the handlers need
// later is copied into them.
void askCatalogueName(QWidget* parent, const NameDialogSetup& setup,
                      std::function<void(std::optional<PriceListAnswer>)> done) {
  const AppLocalizations t = TextScope::ofOrEnglish(parent);
  auto* dialog = new QDialog(parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QLatin1String(setup.fieldKey) + QStringLiteral("-dialog"));
  dialog->setWindowTitle(q(setup.title));
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(q(setup.title), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  column->addWidget(new QLabel(q(setup.label), dialog));
  auto* field = new QLineEdit(q(setup.initial), dialog);
  field->setObjectName(QLatin1String(setup.fieldKey));
  field->setMaxLength(setup.maxLength);
  column->addWidget(field);
  auto* counter = new QLabel(dialog);
  counter->setAlignment(Qt::AlignRight);
  counter->setProperty("textStyle", QStringLiteral("bodySmall"));
  // Counts the text as typed, before trimming: " Retail " shows 8/60 although Save answers with
  // the trimmed name.
  auto count = [field, counter, max = setup.maxLength] {
    counter->setText(QStringLiteral("%1/%2").arg(field->text().size()).arg(max));
  };
  // Setting the initial text came before the connection below, so the first count is made by hand.
  count();
  QObject::connect(field, &QLineEdit::textChanged, counter, count);
  column->addWidget(counter);

  // Shared, because the handlers run after this function has returned.
  auto result = std::make_shared<std::optional<PriceListAnswer>>();
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  if (setup.deleteKey) {
    auto* remove =
        dialogButton(dialog, QLatin1String(setup.deleteKey), q(setup.deleteText), "text");
    // The result is set before accept, since accept emits finished at once and the callback reads
    // it there.
    QObject::connect(remove, &QPushButton::clicked, dialog, [dialog, result] {
      *result = PriceListAnswer{true, {}};
      dialog->accept();
    });
    actions->addWidget(remove);
  }
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"), q(t.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(cancel);
  auto* save = dialogButton(dialog, QLatin1String(setup.saveKey), q(t.save()));
  QObject::connect(save, &QPushButton::clicked, dialog, [dialog, field, result] {
    *result = PriceListAnswer{false, trimmed(field->text().toStdString())};
    dialog->accept();
  });
  actions->addWidget(save);
  column->addLayout(actions);
  // Accept and reject both end here, so Escape reports an empty result just as Cancel does.
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [result, done = std::move(done)](int) { done(*result); });
  dialog->open();
  field->setFocus();
}

}  // namespace morvane
