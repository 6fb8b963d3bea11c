/*
 * Reads a bill's stored versions and its rejected changes in one background job, then builds a
 * dialog from both on the UI thread. showBillVersions starts the job and openDialog takes over in
 * its completion callback, where billHistory turns the two lists into entries and historyEntry
 * makes a widget for each. The page may be deleted while the job runs, so the callback looks at a
 * guarded pointer before it touches the page.
 */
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
#include "features/documents/bill_history.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Plain text is forced because a QLabel left to guess would render a name that looks like markup
// as rich text.
QLabel* plainLabel(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(q(text), parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QWidget* historyEntry(const BillHistoryEntry& item, QWidget* parent) {
  auto* entry = new QWidget(parent);
  auto* column = new QVBoxLayout(entry);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QPushButton(q(item.heading), entry);
  heading->setObjectName(q(item.key));
  heading->setCheckable(true);
  heading->setFlat(true);
  column->addWidget(heading);
  // The key is split at its first hyphen to name the parts: "version-3" would give
  // "version-changed-3" and "version-lines-3". A key without a hyphen yields the whole key for
  // both halves, since npos + 1 wraps to 0.
  const std::string rest = item.key.substr(item.key.find('-') + 1);
  const std::string prefix = item.key.substr(0, item.key.find('-'));
  auto* changed = new QLabel(q(item.changed), entry);
  changed->setObjectName(q(prefix + "-changed-" + rest));
  changed->setTextFormat(Qt::PlainText);
  changed->setWordWrap(true);
  column->addWidget(changed);
  auto* lines = new QWidget(entry);
  lines->setObjectName(q(prefix + "-lines-" + rest));
  auto* linesColumn = new QVBoxLayout(lines);
  for (const SnapshotLine& line : item.snapshot.lines) {
    auto* row = new QHBoxLayout();
    auto* texts = new QVBoxLayout();
    texts->addWidget(plainLabel(line.name, lines));
    texts->addWidget(plainLabel(Quantity::format(line.qtyMilli) + " " + line.unit + " × " +
                                    Money(line.unitPricePaise).format(),
                                lines));
    row->addLayout(texts, 1);
    row->addWidget(plainLabel(Money(line.totalPaise).format(), lines));
    linesColumn->addLayout(row);
  }
  // Starts hidden to agree with the unchecked heading; from then on the toggled signal keeps the
  // two in step.
  lines->setVisible(false);
  column->addWidget(lines);
  QObject::connect(heading, &QPushButton::toggled, lines, &QWidget::setVisible);
  return entry;
}

struct BillHistoryRows {
  std::vector<InvoiceVersion> versions;
  std::vector<SyncRejection> lost;
};

void openDialog(QWidget* page, const BillHistoryRows& rows) {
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
  for (const BillHistoryEntry& e : billHistory(t, rows.versions, rows.lost)) {
    listColumn->addWidget(historyEntry(e, list));
  }
  listColumn->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll);
  auto* done = dialogButton(dialog, QStringLiteral("versions-done"), q(t.done()), "text");
  QObject::connect(done, &QPushButton::clicked, dialog, &QDialog::accept);
  column->addWidget(done, 0, Qt::AlignRight);
  // open() returns at once, so nothing the dialog uses later may refer to rows or other locals of
  // this function.
  dialog->open();
}

}  // namespace

void showBillVersions(QWidget* page, ProviderContainer& container, const std::string& billId) {
  // Without a mark the call ends before any job starts. The callback holds a copy, so the mark
  // lasts at least as long as the callback.
  auto mark = pendingOpenOf(*page, "bill-versions").begin();
  if (!mark) return;
  QPointer<QWidget> alive(page);
  try {
    auto database = container.read(databaseProvider);
    container.read(backgroundRunnerProvider)
        ->runInBackground(
            [database, billId] {
              // Versions come newest first, while the rejections have no ORDER BY and so no order
              // to rely on here.
              return BillHistoryRows{
                  database->select(database->invoiceVersions(),
                                   "WHERE invoice_id = ? ORDER BY version DESC", {billId}),
                  database->select(database->syncRejections(),
                                   "WHERE entity = 'invoice' AND entity_id = ?", {billId})};
            },
            [alive, mark](BackgroundResult<BillHistoryRows>& result) {
              if (!alive) return;
              if (!result.ok()) return showError(alive, result.error());
              openDialog(alive, result.value());
            },
            page);
  } catch (...) {
    // Catches what reading the providers or starting the job throws; a failed query reaches the
    // callback as a result that is not ok.
    showError(page, std::current_exception());
  }
}

}  // namespace morvane
