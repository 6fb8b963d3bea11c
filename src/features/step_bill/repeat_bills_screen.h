// RepeatBillsScreen at "/repeat-bills": the hint, the templates as tiles with their
// schedule, next bill, bills made, maker and total, each with its menu (edit, pause or
// resume, make them on this counter, delete), and the button for a new template. Who may
// not change templates (no "billing" edit right, or a computer that may not write) sees
// the list only. The tiles are a face list made once and updated by template id, so a
// live change keeps the scroll, the current tile and an open menu. templateTotalProvider
// prices a template's lines for its party.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"

class QPoint;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace morvane {

class BillingRepository;
class FaceList;
struct RepeatBillRow;

struct TemplateTotalKey {
  std::string partyId;
  std::string linesJson;
  bool operator==(const TemplateTotalKey&) const = default;
};
// The total of the template's lines priced for the party, as money text.
extern const Family<FutureProvider<std::string>, TemplateTotalKey> templateTotalProvider;

class RepeatBillsScreen : public QWidget {
 public:
  explicit RepeatBillsScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void showBody();
  // Follows the totals of the templates shown, and only those; templates of the same
  // party and lines share one.
  void followTotals(const std::vector<RepeatBillRow>& rows);
  // The tiles' totals as they stand, once for all the totals that arrive together.
  void showTotalsSoon();
  void showTotals();
  std::optional<QString> totalOf(const std::string& id) const;
  void openMenu(const std::string& id, const QPoint& at);
  void run(std::function<void(BillingRepository&)> work, bool thenMake = false);
  bool mayChange() const;

  ProviderContainer& container_;
  bool built_ = false;
  QVBoxLayout* state_ = nullptr;  // the spinner, the error or the empty state
  QScrollArea* scroll_ = nullptr;
  FaceList* tiles_ = nullptr;
  QPushButton* add_ = nullptr;
  std::vector<Subscription> watches_;
  std::map<std::pair<std::string, std::string>, Subscription> totalWatches_;  // by key
  std::map<std::string, TemplateTotalKey> totalKeys_;                         // by template id
  bool totalsPending_ = false;
};

}  // namespace morvane
