// The details block of the bill page: the bill's number, a purchase's supplier number and
// date, the bill date, payment terms and due date, state of supply, delivery or validity
// date, salesman, firm, godown, transport, referrer and the custom bill fields of its
// kind, each a label 130 wide beside its control. DetailsModel decides which lines show
// and what the dates are. Each line is made once for its bill and language and follows
// the open bill in place; a line that stops showing goes and one that starts showing is
// made, leaving the others (and an open drop-down or a box being typed in) alone; a
// custom field renamed or given other options elsewhere keeps its box. Every choice
// changes the bill and touches the page.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/details_model.h"
#include "features/bill_page/in_place.h"

class QDate;
class QLabel;
class QVBoxLayout;

namespace morvane {

class BillFieldBox;

class DetailsBlock : public QWidget {
 public:
  static constexpr int kLabelWidth = 130;

  // Must sit under a text scope; the page model outlives the block.
  DetailsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

  // Shows what the page model changed outside the open bills (the number).
  void refresh() { schedule(); }

 private:
  // One shown line: its widget and how it follows the bill.
  struct Line {
    QWidget* widget = nullptr;
    std::function<void(const DetailsModel&)> show;
  };
  struct FieldLine {
    BillField field;
    Line line;
    QLabel* name = nullptr;
    BillFieldBox* box = nullptr;
  };

  // Updates after the current turn of the event loop; repeated calls coalesce.
  void schedule();
  void update();
  // Drops every line (another bill, another language).
  void clear();
  // The closed-books date as a medium date of the page's language; empty when open.
  std::string closedText(const AppLocalizations& texts) const;
  DetailsFacts facts(BillDraft& bill, const std::vector<Party>& referrers);
  bool numbersOnServer();
  Line makeLine(DetailsModel::Line line);
  FieldLine makeField(const std::string& slot, const BillField& field);
  // A line of the label and the control; title, when given, gets the label.
  QWidget* put(const std::string& label, QWidget* control, QLabel** title = nullptr);
  void pick(QDate first, QDate last, QDate start, std::function<void(const std::string&)> then);
  // Reads a text field's past values once.
  void loadPast(const std::string& slot);

  ProviderContainer& container_;
  BillPageModel& page_;
  std::vector<Subscription> watches_;
  RefreshSoon refresh_{this, [this] { update(); }};
  QVBoxLayout* column_;
  BillDraftPtr bill_;             // the bill the lines were made for
  std::vector<Party> referrers_;  // read once for each change of the parties
  std::map<DetailsModel::Line, Line> lines_;
  std::map<std::string, FieldLine> fields_;
  std::vector<QWidget*> order_;  // the lines' widgets as laid out
  std::map<std::string, std::vector<std::string>> past_;
  std::set<std::string> asked_;
};

}  // namespace morvane
