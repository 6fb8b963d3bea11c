// The payment reminders page ("/reminders"): the parties that owe the shop, overdue first,
// each with its overdue amount, the age of its oldest bill, the date it was last reminded
// and its balance, with Copy text and Send (a FaceList, so thousands of parties cost no
// widget each). The list follows remindersProvider; each row follows its party's last
// reminder date. Sending writes only this computer's own
// preference, so the page asks for no write permission; the list shows only to a user
// who may see party balances (remindersShown).
#pragma once

#include <QWidget>

#include <string>
#include <unordered_map>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/reports/registers_records.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class FaceList;

class PaymentRemindersScreen : public QWidget {
 public:
  explicit PaymentRemindersScreen(ProviderContainer& container, QWidget* parent = nullptr);

  FaceList* list() const { return list_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  // Watches the last reminder dates of the listed parties alone.
  void watchDates();
  void showRows();
  // Dates arrive one party at a time: the rows are drawn again once for all that come
  // within a short while, not once per party.
  void showRowsSoon();
  void press(const std::string& partyId, const std::string& button);

  ProviderContainer& container_;
  std::vector<Subscription> watches_;
  std::vector<AgeingRow> rows_;  // listed, in order
  std::unordered_map<std::string, Subscription> dateWatches_;
  bool rowsDue_ = false;
  QVBoxLayout* content_ = nullptr;
  QLabel* title_ = nullptr;
  QPushButton* service_ = nullptr;
  QVBoxLayout* state_ = nullptr;  // the not-allowed text, spinner, error or empty text
  QLabel* hint_ = nullptr;
  FaceList* list_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
