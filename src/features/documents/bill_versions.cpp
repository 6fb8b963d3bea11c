#include "features/documents/bill_versions.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/pending_open.h"
#include "domain/units/quantity.h"
#include "features/documents/bill_screen_model.h"
#include "features/documents/bill_snapshot.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QWidget* versionEntry(const InvoiceVersion& version, const AppLocalizations& t, QWidget* parent) {
  const BillSnapshot snapshot = BillSnapshot::read(version.snapshot);
  auto* entry = new QWidget(parent);
  auto* column = new QVBoxLayout(entry);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QPushButton(
      q(t.versionLine(version.version, Money(snapshot.totalPaise).format())), entry);
  heading->setObjectName(QStringLiteral("version-%1").arg(version.version));
  heading->setCheckable(true);
  heading->setFlat(true);
  column->addWidget(heading);
  auto* changed = new QLabel(q(t.versionReplaced(mediumDateTime(version.replacedAt, t),
                                                 version.replacedByName.value_or(std::string()))),
                             entry);
  changed->setObjectName(QStringLiteral("version-changed-%1").arg(version.version));
  column->addWidget(changed);
  auto* lines = new QWidget(entry);
  lines->setObjectName(QStringLiteral("version-lines-%1").arg(version.version));
  auto* linesColumn = new QVBoxLayout(lines);
  for (const SnapshotLine& line : snapshot.lines) {
    auto* row = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(q(line.name), lines));
    texts->addWidget(new QLabel(q(Quantity::format(line.qtyMilli) + " " + line.unit + " × " +
                                  Money(line.unitPricePaise).format()),
                                lines));
    row->addLayout(texts, 1);
    row->addWidget(new QLabel(q(Money(line.totalPaise).format()), lines));
    linesColumn->addLayout(row);
  }
  lines->setVisible(false);
  column->addWidget(lines);
  QObject::connect(heading, &QPushButton::toggled, lines, &QWidget::setVisible);
  return entry;
}

void openDialog(QWidget* page, const std::vector<InvoiceVersion>& versions) {
  const AppLocalizations t = TextScope::ofOrEnglish(page);
  auto* dialog = new QDialog(page);
  dialog->setObjectName(QStringLiteral("bill-versions-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(t.earlierVersionsTitle()));
  auto* column = new QVBoxLayout(dialog);
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  scroll->setFixedWidth(560);
  auto* list = new QWidget(scroll);
  auto* listColumn = new QVBoxLayout(list);
  for (const InvoiceVersion& v : versions) listColumn->addWidget(versionEntry(v, t, list));
  listColumn->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll);
  auto* done = dialogButton(dialog, QStringLiteral("versions-done"), q(t.done()), "text");
  QObject::connect(done, &QPushButton::clicked, dialog, &QDialog::accept);
  column->addWidget(done, 0, Qt::AlignRight);
  dialog->open();
}

}  // namespace

void showBillVersions(QWidget* page, ProviderContainer& container, const std::string& billId) {
  auto mark = pendingOpenOf(*page, "bill-versions").begin();
  if (!mark) return;
  QPointer<QWidget> alive(page);
  try {
    auto database = container.read(databaseProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground(
            [database, billId] {
              return database->select(database->invoiceVersions(),
                                      "WHERE invoice_id = ? ORDER BY version DESC", {billId});
            },
            [alive, mark](BackgroundResult<std::vector<InvoiceVersion>>& result) {
              if (!alive) return;
              if (!result.ok()) return showError(alive, result.error());
              openDialog(alive, result.value());
            },
            page);
  } catch (...) {
    showError(page, std::current_exception());
  }
}

}  // namespace morvane
