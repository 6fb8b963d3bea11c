// The passbook of one money place ("/money-accounts/entries?kind=…&id=…"): the span chips,
// the card with the balance at start, money in, money out and the balance at end, one
// line per entry with its running balance (a FaceList, so thousands cost no widget each), and the
// export as PDF, CSV or XLSX through the save-or-share question. The entries, their totals, the
// balance before the span and the places are live; choosing a span follows the new span's values.
#pragma once

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/money/passbook_model.h"

namespace morvane {

class FaceList;

class MoneyEntriesScreen : public QWidget {
 public:
  MoneyEntriesScreen(ProviderContainer& container, std::string kind,
                     std::optional<std::string> accountId, QWidget* parent = nullptr);
  ~MoneyEntriesScreen() override;

  const PassbookModel& model() const { return model_; }
  FaceList* entries() const { return entries_; }
  void setSpan(PassbookSpan span);
  void choose(DateRange range);
  // "pdf", "csv" or "xlsx".
  void share(const std::string& format);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct Parts;
  void followSpan();
  void redraw();
  void pickDates();

  ProviderContainer& container_;
  PassbookModel model_;
  Subscription placesWatch_;
  Subscription entriesWatch_;
  Subscription totalsWatch_;
  Subscription balanceWatch_;
  QWidget* content_ = nullptr;
  std::unique_ptr<Parts> parts_;  // everything above the entries, made once
  FaceList* entries_ = nullptr;
  std::vector<PassbookLine> lines_;  // as the entries show them
  std::string drawnLanguage_;
};

}  // namespace morvane
