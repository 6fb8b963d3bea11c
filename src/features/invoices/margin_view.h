// The screen parts of the cost and margin view: the small text under a bill line, the
// bill's profit or loss bar, the app-bar button that shows or hides the view, and the
// question before a bill with lines below cost is saved (opened with open(); it ends
// through answered).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "app/state/container.h"
#include "features/invoices/cost_margin.h"

class QToolButton;

namespace morvane {

// The emphasised part is rich text in the look's colour of a gain or a loss, drawn again
// when the look changes (no style sheet reaches a span of rich text).
class LineMarginText : public QLabel {
 public:
  LineMarginText(const std::optional<LineMargin>& margin, std::optional<std::int64_t> unitCostPaise,
                 bool showProfit, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void showView();

  LineMarginView view_;
};

// Hidden when the bill's cost is 0 and no line is below cost. Its lines are made once and
// only shown, hidden and given their texts as the margin or the language changes.
class BillMarginBar : public QWidget {
 public:
  explicit BillMarginBar(const BillMargin& margin, QWidget* parent = nullptr);
  void setMargin(const BillMargin& margin);

 private:
  void showMargin(const AppLocalizations& t);

  BillMargin margin_;
  QLabel* result_;
  QWidget* warning_;
  QLabel* warningText_;
};

// Nothing for a user who may not see costs; else the eye button "margin-toggle".
class MarginToggle : public QWidget {
 public:
  explicit MarginToggle(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void update();

  ProviderContainer& container_;
  Subscription seesWatch_;
  Subscription shownWatch_;
  QToolButton* button_ = nullptr;
};

class BelowCostDialog : public QDialog {
  Q_OBJECT

 public:
  BelowCostDialog(const QStringList& names, QWidget* parent);

 signals:
  // True only for "Save anyway"; closing the dialog any other way is false.
  void answered(bool saveAnyway);

 private:
  bool saveAnyway_ = false;
};

BelowCostDialog* confirmBelowCost(QWidget* context, const QStringList& names,
                                  std::function<void(bool)> done);

}  // namespace morvane
