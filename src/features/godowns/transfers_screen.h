// The stock transfers page: the latest transfers, their details, the slip and the cancel.
// The list follows the transfers, godowns and rights live as one face list made once and
// updated by transfer number, so a live change keeps its scroll, current row and focus;
// the details and the slip show what was read when the row was tapped.
#pragma once

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/godowns/transfer_list_model.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class FaceList;

// The 200 latest transfers with their line counts.
extern const StreamProvider<std::vector<TransferSummary>> transferListProvider;

class TransfersScreen : public QWidget {
 public:
  using Open = std::function<void(const std::string& uri)>;
  TransfersScreen(ProviderContainer& container, Open open, QWidget* parent = nullptr);

  // Reads the transfer's lines and shows its details.
  void showTransfer(const StockTransfer& transfer);
  // The dialog on show (details, question or save-or-share), while it is open.
  QDialog* dialog() const { return dialog_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void showList();
  void showDetails(const TransferDetails& details);
  void makeSlip(const TransferDetails& details);
  void askToCancel(const std::string& transferId);

  ProviderContainer& container_;
  Open open_;
  bool built_ = false;
  QPushButton* newTransfer_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QVBoxLayout* stateColumn_ = nullptr;
  QWidget* state_ = nullptr;  // the spinner, the empty view or the error, when one shows
  QString shownState_;        // what state_ says
  FaceList* list_ = nullptr;
  std::vector<TransferSummary> shown_;  // the listed transfers, as drawn last
  QPointer<QDialog> dialog_;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
