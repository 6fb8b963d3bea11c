// The details block of the bill page: the bill's number, a purchase's supplier number and
// date, the bill date, payment terms and due date, state of supply, delivery or validity
// date, salesman, firm, godown, transport, referrer and the custom bill fields of its
// kind, each a label 130 wide beside its control. DetailsModel decides which lines show
// and what the dates are; the block rebuilds from the open bill on every change and
// every choice changes the bill and touches the page.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_parts.h"
#include "features/bill_page/details_model.h"

class QFormLayout;

namespace morvane {

class DetailsBlock : public QWidget {
 public:
  static constexpr int kLabelWidth = 130;

  // Must sit under a text scope; the page model outlives the block.
  DetailsBlock(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);

  // Shows what the page model changed outside the open bills (the number).
  void refresh() { rebuild_.schedule(); }

 private:
  void build(QWidget* content);
  DetailsFacts facts(BillDraft& bill);
  bool numbersOnServer();
  void addLine(QWidget* content, DetailsModel::Line line, const BillDraftPtr& bill,
               const DetailsModel& model);
  // Reads a text field's past values once.
  void loadPast(const std::string& slot);

  ProviderContainer& container_;
  BillPageModel& page_;
  RebuildOnChange rebuild_;
  std::map<std::string, std::vector<std::string>> past_;
  std::set<std::string> asked_;
};

}  // namespace morvane
