// The party prices dialog: the prices at which the business last dealt with a party, its
// own prices and the CSV of them, rebuilt whenever one of its live sources changes. The
// rules live in PartyPricesDialogModel.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "app/state/container.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class PartyPricesDialogModel;

// Opens the dialog over context with open() and returns it; it deletes itself when closed.
QDialog* showPartyPrices(QWidget* context, ProviderContainer& container,
                         const std::string& partyName, const std::string& partyId);

class PartyPricesDialog : public QDialog {
 public:
  PartyPricesDialog(ProviderContainer& container, std::string partyName, std::string partyId,
                    QWidget* parent);

 private:
  PartyPricesDialogModel model() const;
  void redraw();
  void shareCsv();

  ProviderContainer& container_;
  std::string partyName_;
  std::string partyId_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  QPushButton* setPrices_ = nullptr;
  QPushButton* csv_ = nullptr;
};

}  // namespace morvane
