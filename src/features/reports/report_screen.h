// The report viewer: one report of the catalogue on the page "/reports/:key" or embedded in
// the reports hub. It shows the period controls, the freshness line and the document of the
// newest run; its model decides the period, the parameters, when a run starts and what
// shows. Runs go to the background runner, so the page stays responsive on large
// businesses; at most 300 rows of a section are laid out.
#pragma once

#include <QWidget>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"
#include "features/reports/report_screen_model.h"
#include "features/sharing/share/page_context.h"

class QBoxLayout;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;

namespace morvane {

class AppDatabase;

template <class T>
class AsyncView;

class ReportScreen : public QWidget {
 public:
  // Throws UnknownReport for a key that names no report. header (the hub's chips and
  // search) is shown above an embedded report.
  ReportScreen(ProviderContainer& container, ReportScreenInputs inputs, QWidget* header = nullptr,
               QWidget* parent = nullptr);
  // The same with a definition of the test's own.
  ReportScreen(ProviderContainer& container, ReportDef def, ReportScreenInputs inputs,
               QWidget* header = nullptr, QWidget* parent = nullptr);
  ~ReportScreen() override;

  ReportScreenModel& model() { return *model_; }
  // Runs the report again (the refresh button).
  void reload();

  // The downloads: each runs the report again in English and hands the file to
  // share-or-save; print hands the report's PDF to the print dialog.
  void shareCsv();
  void sharePdf();
  void print();
  // The workbook in the form "xlsx", "csv" or "pdf", after its options dialog.
  void shareSheets(const std::string& form);

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  AppLocalizations texts() const;
  ReportRunFacts facts() const;
  void setRange(DateRange range, ReportPreset preset = ReportPreset::custom);
  // Re-lays the controls, starts a run when one is due and redraws the result.
  void refresh();
  void buildControls();
  void showResult();
  QWidget* body(const ReportDoc& doc, QWidget* parent);
  QWidget* section(const ReportSection& section, QWidget* parent);
  // The section's rows that match search, at most kRowsShown, and the note on the rest;
  // those of a table read a page at a time come when its search has read them.
  void fillTable(QTableWidget* table, QLabel* note, const ReportSection& section,
                 const std::string& search);
  void showRows(QTableWidget* table, QLabel* note, bool bills, const ShownRows& rows);
  QWidget* summaryList(const ReportDoc& doc, QWidget* parent);
  QString freshness() const;
  void openBill(const std::string& id);
  void pickDay(bool from);
  // A row of the controls that wraps when the page is too narrow for it.
  static QLayout* controlsFlow();
  void addReportChoices(QVBoxLayout* column, const AppLocalizations& t);
  void addCategoryBrand(QLayout* row, const AppLocalizations& t);
  void addStockFilters(QVBoxLayout* column, const AppLocalizations& t);
  void addSaleFilters(QLayout* row, const AppLocalizations& t);
  void addPartyPicker(QVBoxLayout* column, const AppLocalizations& t);
  void addFieldPicker(QVBoxLayout* column);
  void addDownloads(QBoxLayout* bar, const AppLocalizations& t);
  void setChoices(ReportChoices choices);
  using ChoiceSetter = std::function<void(ReportChoices&, const std::optional<std::string>&)>;
  // A dropdown of the filters whose choice goes through set into a new run.
  QComboBox* choiceDropdown(const QString& key, const std::string& allLabel,
                            const std::vector<PlaceEntry>& entries,
                            const std::optional<std::string>& value, ChoiceSetter set);
  // Reads the lists the filters offer; a list that cannot be read counts as empty.
  void readLists();
  void loadSaleChoices();
  ReportScreenModel::QueriesFor queriesFor() const;
  // bound: the outcome is dropped when the page has gone.
  ReportScreenModel::Launch launcher(bool bound);
  // Searches of a table read a page at a time; outcomes after the page has gone are dropped.
  ReportScreenModel::RowsLaunch rowsLauncher();
  PageContext pageContext();
  // Runs the report and writes its document in form ("csv" or "pdf") off the UI thread, in
  // one read of the business, showing how far it has got with a Cancel that drops the work
  // before any file is saved, then shares it.
  void makeDocument(const std::string& form);
  // Writes the workbook's sheets in form off the UI thread, showing how far it has got with a
  // Cancel that drops the work before any file is saved, then shares the file.
  void makeSheets(const PageContext& context, const std::string& form,
                  const std::vector<std::string>& keys);
  // Runs make off the UI thread under a band for progress, then shares what it made as a
  // file of that type and extension; a failure is shown on the page.
  void makeFile(const PageContext& context, std::shared_ptr<WorkProgress> progress,
                std::function<QByteArray(WorkProgress&)> make, const QString& type,
                const std::string& extension);
  void share(const PageContext& context, const QByteArray& bytes, const QString& type,
             const std::string& extension);
  // Reads the remembered ticks and sort off the UI thread; a failure keeps the defaults.
  void loadRemembered();
  // Writes the ticks and sort off the UI thread; a failure is ignored.
  void remember();

  ProviderContainer& container_;
  std::unique_ptr<ReportScreenModel> model_;
  QWidget* header_;
  QWidget* controls_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QLabel* freshness_ = nullptr;
  AsyncView<ReportDoc>* result_ = nullptr;
  std::string search_;
  std::map<std::string, std::string> rowSearch_;
  // The rows each table of the shown document last showed, by title: a table made again
  // while its search reads pages (the embedded report's search makes the body again) shows
  // them until the search's rows come.
  std::map<std::string, ShownRows> lastRows_;
  std::uint64_t lastRowsOf_ = 0;  // the model's shownCount they belong to
  Subscription syncWatch_;
  std::vector<Subscription> listWatches_;
  // The business's committed writes: each makes the figures shown old, so the report runs
  // again when it is shown next (while it stays on screen it runs only when asked).
  std::shared_ptr<AppDatabase> database_;
  std::uint64_t writesWatch_ = 0;
  std::shared_ptr<std::atomic<bool>> writePosted_ = std::make_shared<std::atomic<bool>>(false);
  bool written_ = false;
  void watchWrites();
  std::vector<PartyBalance> parties_;
  bool writing_ = false;
  bool writeAgain_ = false;
};

// Puts the viewer behind the route "/reports/:key"; a key that names no report shows the
// error box in the page's place.
void installReportScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
