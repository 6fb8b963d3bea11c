// The saved-bill view ("/bill/:id"): one saved document of any kind, followed live through
// billProvider, with its state card, party block, lines, totals, profit line and the row
// of actions that BillActions allows. Print and share also answer Ctrl+P and
// Ctrl+Shift+S, and a page opened with "?share=1" shares the bill once after it loads;
// both only where the action row offers them. Changes go through the repository, the
// payment flow or other pages; the rules live in BillActions and BillScreenModel.
// The body is made once per language; a live change sets what it shows in place, and a
// part is made again only when what it shows of this bill changed, so a sale of another
// bill costs no widget and keeps the focus and the scroll.
#pragma once

#include <QStyle>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "data/repositories/queries/bill_records.h"
#include "features/documents/bill_screen_model.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace morvane {

class BillActions;
class FlowLayout;

class BillScreen : public QWidget {
  Q_OBJECT

 public:
  BillScreen(ProviderContainer& container, std::string billId, bool shareOnce = false,
             QWidget* parent = nullptr);

  const std::string& billId() const { return billId_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Status { none, loading, failed, missing, shown };

  void scheduleRefresh();
  void refresh();
  void showStatus(Status status, QWidget* view);
  void buildBody();
  BillLookups lookupsFor(const BillDetail& detail, const AppLocalizations& t) const;
  void showStateCard(const BillScreenModel& model, const BillActions& actions,
                     const AppLocalizations& t);
  void showParty(const BillScreenModel& model, const AppLocalizations& t);
  void showLines(const BillScreenModel& model, const AppLocalizations& t);
  void showTotals(const BillScreenModel& model, const AppLocalizations& t);
  void showProfit(const std::optional<ProfitLine>& line);
  void showActions(const BillDetail& detail, const BillActions& actions, const AppLocalizations& t);
  QPushButton* actionFor(const char* key, QStyle::StandardPixmap icon, const char* look,
                         std::function<void()> run);
  void shareOnceLoaded(const BillDetail& detail);
  // None while the bill is not loaded or not found.
  std::optional<BillDetail> loaded() const;
  BillActions actionsFor(const BillDetail& detail) const;
  void share();
  void print();
  void preview();
  void askCancel();
  void askDelete();
  void restore();
  void go(const std::string& path);

  ProviderContainer& container_;
  std::string billId_;
  bool shareOnce_ = false;
  bool shareHandled_ = false;
  bool refreshQueued_ = false;
  RedrawWhenShown live_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
  // The bill as last shown; the actions read it when pressed.
  std::optional<BillDetail> shown_;

  QLabel* title_ = nullptr;
  Status status_ = Status::none;
  QWidget* statusView_ = nullptr;  // the spinner, the error or the empty state
  QWidget* body_ = nullptr;
  QVBoxLayout* stateBox_ = nullptr;
  std::optional<std::vector<std::string>> stateShown_;  // what the state card says
  QPushButton* partyButton_ = nullptr;
  QLabel* partyTitle_ = nullptr;
  QLabel* partyLines_ = nullptr;
  QScrollArea* lines_ = nullptr;
  std::optional<LinesTable> linesShown_;
  QWidget* totals_ = nullptr;
  std::vector<TotalRow> totalsShown_;
  std::vector<QLabel*> totalMoney_;
  QLabel* profit_ = nullptr;
  FlowLayout* actionFlow_ = nullptr;
  QWidget* actionRow_ = nullptr;
  std::map<std::string, QWidget*> actionWidgets_;  // by key, made when first offered
  std::vector<QWidget*> actionsShown_;             // in the row's order
};

}  // namespace morvane
