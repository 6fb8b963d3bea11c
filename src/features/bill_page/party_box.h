// PartyBox: the box of the bill page in which the bill's customer or supplier is typed,
// searched for and chosen. It suggests at most eight parties by name or phone with their
// balances and always "Add new customer" last; picking one sets it on the bill, and
// typing away from the chosen party's name clears the party but keeps the text (a
// walk-in customer's name). Each open bill has its own box.
#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"

class QLabel;
class QToolButton;

namespace morvane {

class SuggestionBox;

class PartyBox : public QWidget {
 public:
  // Must sit under a text scope.
  PartyBox(ProviderContainer& container, BillPageModel& page, BillDraftPtr bill,
           const QString& label, QWidget* parent = nullptr);

  SuggestionBox* box() const { return box_; }
  // Shows the bill's party name unless the box is being typed in.
  void refresh();
  // The heading and the hint inside the empty box.
  void setLabel(const QString& label);

 private:
  void edited(const QString& text);
  void picked(int index);
  // The parties last loaded, none before the first list arrives.
  const std::vector<PartyBalance>& partyList() const;

  ProviderContainer& container_;
  BillPageModel& page_;
  BillDraftPtr bill_;
  BillPageModel::PartyList parties_;
  std::vector<PartyBalance> shown_;
  // The name of the party chosen in this box, while it is chosen.
  std::optional<std::string> chosenName_;
  SuggestionBox* box_;
  QToolButton* remove_;
  QLabel* heading_;
  Subscription partiesWatch_;
};

}  // namespace morvane
