// The saved-bill view ("/bill/:id"): one saved document of any kind, followed live through
// billProvider, with its state card, party block, lines, totals, profit line and the row
// of actions that BillActions allows. Print and share also answer Ctrl+P and
// Ctrl+Shift+S, and a page opened with "?share=1" shares the bill once after it loads;
// both only where the action row offers them. Changes go through the repository, the
// payment flow or other pages; the rules live in BillActions and BillScreenModel.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/bill_records.h"

class QVBoxLayout;

namespace morvane {

class BillActions;
class BillScreenModel;

class BillScreen : public QWidget {
  Q_OBJECT

 public:
  BillScreen(ProviderContainer& container, std::string billId, bool shareOnce = false,
             QWidget* parent = nullptr);

  const std::string& billId() const { return billId_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void redraw();
  QWidget* body(const BillDetail& detail, QWidget* parent);
  QWidget* linesTable(const BillScreenModel& model, QWidget* parent);
  QWidget* actionRow(const BillDetail& detail, const BillActions& actions, QWidget* parent);
  // None while the bill is not loaded or not found.
  std::optional<BillDetail> loaded() const;
  BillActions actionsFor(const BillDetail& detail) const;
  void share();
  void print();
  void preview(const BillDetail& detail);
  void askCancel(const BillDetail& detail);
  void askDelete(const BillDetail& detail);
  void restore(const BillDetail& detail);
  void go(const std::string& path);

  ProviderContainer& container_;
  std::string billId_;
  bool shareOnce_ = false;
  bool shareHandled_ = false;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
