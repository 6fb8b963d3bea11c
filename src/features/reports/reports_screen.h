// The reports hub at "/reports": a bar with one menu button per group of reports the user
// sees and a search box, above the chosen report in the embedded viewer, or the list of
// matching entries while a search is typed. Rebuilds when the rights, the product
// settings, the business row or the TDS and TCS switches change; the report last chosen
// on this computer is shown again when the hub next opens.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/views/kept_widgets.h"
#include "features/reports/reports_hub_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class ReportsScreen : public QWidget {
 public:
  explicit ReportsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  ReportsHubModel hub() const;
  const std::optional<std::string>& chosen() const { return chosen_; }
  // What the shown page is: a report's key in report mode, none in list mode.
  std::optional<std::string> shownInViewer() const { return viewerKey_; }
  void choose(const std::string& key);

 private:
  void rebuild();
  QWidget* makeBar(const ReportsHubModel& hub, const std::optional<std::string>& shown,
                   QWidget* parent);
  QWidget* makeList(const ReportsHubModel& hub, QWidget* parent);
  void showCards();

  ProviderContainer& container_;
  std::optional<std::string> chosen_;
  std::string query_;
  std::optional<std::string> viewerKey_;
  std::string signature_;
  QVBoxLayout* slot_ = nullptr;
  QWidget* page_ = nullptr;
  QPointer<QLineEdit> search_;
  // The list's cards, kept by report; none while a report is shown.
  std::unique_ptr<KeptWidgets<QPushButton>> cards_;
  QVBoxLayout* noMatchSlot_ = nullptr;
  QLabel* noMatch_ = nullptr;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
