// The viewer's downloads and print. Every file is made from a fresh run in English with
// the export flag on, off the UI thread, under a band that shows how far it has got and can
// cancel it; a step that finds the page gone stops quietly, except print, which still opens
// its dialog. Failures are shown on the page.
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <memory>
#include <optional>
#include <utility>

#include "app/background/background_runner.h"
#include "app/business/business_row_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/busy_mark.h"
#include "core/ui/views/work_progress_strip.h"
#include "core/ui/widgets/pending_open.h"
#include "features/reports/excel_options.h"
#include "features/reports/report_screen.h"
#include "features/reports/sheet_exports.h"
#include "features/sharing/share/save_or_share.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

const QString kXlsxType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// The open business's row, or an empty one while it is not read.
BusinessData businessRow(ProviderContainer& container) {
  try {
    const auto business = container.read(businessProvider);
    if (const auto* row = business.valueOrNull(); row && *row) return **row;
  } catch (...) {
  }
  return BusinessData{};
}

QIcon themed(const char* name) { return QIcon::fromTheme(QString::fromLatin1(name)); }

}  // namespace

PageContext ReportScreen::pageContext() { return pageContextOf(this); }

void ReportScreen::addDownloads(QBoxLayout* bar, const AppLocalizations& t) {
  const bool workbook = model_->def().excel.has_value();
  const bool embedded = model_->inputs().embedded;
  struct Entry {
    const char* key;
    std::string text;
    const char* icon;
    std::function<void()> act;
  };
  std::vector<Entry> entries;
  if (workbook)
    entries.push_back(
        {"share-xlsx", t.excelFile(), "x-office-spreadsheet", [this] { shareSheets("xlsx"); }});
  entries.push_back({"share-csv", t.shareCsv(), "text-csv", [this, workbook] {
                       if (workbook) {
                         shareSheets("csv");
                       } else {
                         shareCsv();
                       }
                     }});
  entries.push_back({"share-pdf", t.sharePdf(), "application-pdf", [this, workbook] {
                       if (workbook) {
                         shareSheets("pdf");
                       } else {
                         sharePdf();
                       }
                     }});
  if (!embedded) {
    for (auto& entry : entries) {
      auto* button = new QToolButton(controls_);
      button->setObjectName(QString::fromLatin1(entry.key));
      button->setToolTip(q(entry.text));
      button->setText(q(entry.text));
      button->setIcon(themed(entry.icon));
      connect(button, &QToolButton::clicked, this, entry.act);
      bar->addWidget(button);
    }
    return;
  }
  entries.push_back({"report-print", t.print(), "document-print", [this] { print(); }});
  auto* button = new QToolButton(controls_);
  button->setObjectName(QStringLiteral("report-download"));
  button->setToolTip(q(t.download()));
  button->setText(q(t.download()) + QStringLiteral(" ▾"));
  button->setIcon(themed("download"));
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(button);
  for (auto& entry : entries) {
    QAction* action = menu->addAction(themed(entry.icon), q(entry.text));
    action->setObjectName(QString::fromLatin1(entry.key));
    connect(action, &QAction::triggered, this, entry.act);
  }
  button->setMenu(menu);
  bar->addWidget(button);
}

void ReportScreen::share(const PageContext& context, const QByteArray& bytes, const QString& type,
                         const std::string& extension) {
  if (!context.onScreen()) return;
  // The store is the computer's one, kept by the container for the whole run.
  const std::shared_ptr<PreferencesStore> preferences = container_.read(preferencesStoreProvider);
  saveOrShare(context, *preferences, container_.read(fileServicesProvider), texts(), bytes, type,
              q(model_->fileBase() + "." + extension));
}

void ReportScreen::makeFile(const PageContext& context, std::shared_ptr<WorkProgress> progress,
                            std::function<QByteArray(WorkProgress&)> make, const QString& type,
                            const std::string& extension) {
  makeWithProgress(
      *container_.read(backgroundRunnerProvider), this, showProgress(this, progress), progress,
      std::move(make),
      [this, context, type, extension](BackgroundResult<std::optional<QByteArray>>& made) {
        if (!made.ok()) return context.reportError(made.error());
        if (made.value()) share(context, *made.value(), type, extension);
      });
}

void ReportScreen::shareCsv() { makeDocument("csv"); }

void ReportScreen::sharePdf() { makeDocument("pdf"); }

void ReportScreen::makeDocument(const std::string& form) {
  const PageContext context = pageContext();
  if (!context.onScreen()) return;
  const bool pdf = form == "pdf";
  const QString type = pdf ? QStringLiteral("application/pdf") : QStringLiteral("text/csv");
  try {
    // The report is run and its file written in one piece of background work, in one read of
    // the business, so a table read a page at a time as it is written sees the books its
    // figures were summed from. The band counts the rows written; a cancel stops at the next.
    const ReportScreenModel::RunWork run =
        model_->runWork(lookupAppLocalizations("en"), true, facts(), queriesFor());
    const auto progress = std::make_shared<WorkProgress>();
    auto make = [run, pdf, business = businessRow(container_)](WorkProgress& counted) {
      const auto write = [&] {
        const ReportDoc doc = run.build();
        return pdf ? doc.toPdf(business, &counted) : doc.toCsv(&counted);
      };
      return run.queries ? run.queries->database().read(write) : write();
    };
    makeFile(context, progress, std::move(make), type, form);
  } catch (...) {
    context.reportError(std::current_exception());
  }
}

void ReportScreen::print() {
  const PageContext context = pageContext();
  ProviderContainer* c = &container_;
  const QString job = q(model_->fileBase());
  try {
    // The report is run and laid out in one read of the business, and the document printed
    // holds its rows. Not bound to the page: the print dialog still opens after it has gone.
    const ReportScreenModel::RunWork run =
        model_->runWork(lookupAppLocalizations("en"), true, facts(), queriesFor());
    const QPointer<QWidget> busy = showBusy(context.page);
    c->read(backgroundRunnerProvider)
        ->runInBackground(
            [run, business = businessRow(*c)] {
              const auto layOut = [&] { return run.build().toPdfDocument(business); };
              return run.queries ? run.queries->database().read(layOut) : layOut();
            },
            [c, context, job, busy](BackgroundResult<PdfDocument>& made) {
              delete busy.data();
              try {
                const PdfDocument pdf = made.value();
                const std::shared_ptr<PrintService> service = c->read(printServiceProvider);
                service->printWithDialog(
                    context.page, job, PageFormat::a4(), [pdf] { return pdf; },
                    [context](bool, std::exception_ptr error) {
                      if (error) context.reportError(error);
                    });
              } catch (...) {
                context.reportError(std::current_exception());
              }
            });
  } catch (...) {
    context.reportError(std::current_exception());
  }
}

void ReportScreen::shareSheets(const std::string& form) {
  const ReportDef& def = model_->def();
  if (!def.excel) return;
  auto mark = pendingOpenOf(*this, "excel-options").begin();
  if (!mark) return;
  const PageContext context = pageContext();
  const std::string prefKey = "excel_options." + def.key;
  std::shared_ptr<PreferencesStore> store;
  try {
    store = container_.read(preferencesStoreProvider);
  } catch (...) {
  }
  using Chosen = std::optional<std::vector<std::string>>;
  auto open = [this, context, form, prefKey, store](const Chosen& stored) {
    if (!context.onScreen()) return;
    const ExcelExport& excel = *model_->def().excel;
    std::set<std::string> chosen;
    if (stored) {
      chosen.insert(stored->begin(), stored->end());
    } else {
      for (const auto& option : excel.options) chosen.insert(option.key);
    }
    showExcelOptions(
        this, ExcelOptionsModel(excel.options, chosen, form), texts(),
        [this, context, form, prefKey, store](std::optional<std::set<std::string>> ticked) {
          if (!ticked || !context.onScreen()) return;
          const std::vector<std::string> keys(ticked->begin(), ticked->end());
          ProviderContainer* c = &container_;
          if (store) {
            // Not waited for; a failed write only loses the choice.
            c->read(backgroundRunnerProvider)->runInBackground([store, prefKey, keys] {
              try {
                store->setStringList(prefKey, keys);
              } catch (...) {
              }
            });
          }
          makeSheets(context, form, keys);
        });
  };
  if (!store) return open(std::nullopt);
  container_.read(backgroundRunnerProvider)
      ->runInBackground(
          [store, prefKey] { return store->getStringList(prefKey); },
          [open, mark](BackgroundResult<Chosen>& r) { open(r.ok() ? r.value() : std::nullopt); });
}

void ReportScreen::makeSheets(const PageContext& context, const std::string& form,
                              const std::vector<std::string>& keys) {
  try {
    const AppLocalizations english = lookupAppLocalizations("en");
    const BusinessData business = businessRow(container_);
    ReportParams params = model_->params(english, true, facts());
    std::shared_ptr<const ReportQueries> queries = queriesFor()(params.reportFirm);
    const std::string shop = model_->firmName().value_or(business.name);
    const ExcelExport excel = *model_->def().excel;
    const std::string title = model_->def().title(english);
    const bool csv = form == "csv";
    const bool pdf = form == "pdf";
    const auto progress = std::make_shared<WorkProgress>();
    // The sheets are read as the file is written, in one read of the business, so a long
    // register holds a page of its bills at a time and every page sees the same books. The
    // PDF reads each page three times (to align its columns, lay it out and paint it); a
    // cancel stops the read at the next page, before any file is saved.
    auto make = [excel, queries, params, keys, shop, title, csv, pdf, progress](WorkProgress&) {
      return queries->database().read([&] {
        const std::vector<XlsxSheetStream> sheets =
            watched(excel.sheets(*queries, params, keys, shop), progress, pdf ? 3 : 1);
        if (csv) return SheetExports::csv(sheets);
        if (pdf) return SheetExports::pdf(sheets, title);
        const auto bytes = XlsxWriter::build(sheets);
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
      });
    };
    const QString type = csv   ? QStringLiteral("text/csv")
                         : pdf ? QStringLiteral("application/pdf")
                               : kXlsxType;
    if (!context.onScreen()) return;
    makeFile(context, progress, std::move(make), type, form);
  } catch (...) {
    context.reportError(std::current_exception());
  }
}

}  // namespace morvane
