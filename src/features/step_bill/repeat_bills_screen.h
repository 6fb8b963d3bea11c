// RepeatBillsScreen at "/repeat-bills": the hint, the templates as tiles with their
// schedule, next bill, bills made, maker and total, each with its menu (edit, pause or
// resume, make them on this counter, delete), and the button for a new template. Who may
// not change templates (no "billing" edit right, or a computer that may not write) sees
// the list only. templateTotalProvider prices a template's lines for its party.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class BillingRepository;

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
  void openMenu(const std::string& id, QWidget* anchor);
  void run(std::function<void(BillingRepository&)> work, bool thenMake = false);
  bool mayChange() const;

  ProviderContainer& container_;
  bool built_ = false;
  QVBoxLayout* column_ = nullptr;
  QWidget* shown_ = nullptr;
  QPushButton* add_ = nullptr;
  std::vector<Subscription> watches_;
  std::vector<Subscription> totalWatches_;
};

}  // namespace morvane
