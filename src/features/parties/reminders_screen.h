// The payment reminders page ("/reminders"): the parties that owe the shop, overdue first,
// each with its overdue amount, the age of its oldest bill, the date it was last reminded
// and its balance, with Copy text and Send. The list follows remindersProvider; each
// tile follows its party's last reminder date. Sending writes only this computer's own
// preference, so the page asks for no write permission; the list shows only to a user
// who may see party balances (remindersShown).
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/container.h"

class QVBoxLayout;

namespace morvane {

class PaymentRemindersScreen : public QWidget {
 public:
  explicit PaymentRemindersScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();

  ProviderContainer& container_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
