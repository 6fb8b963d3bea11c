// The party prices dialog: the prices at which the business last dealt with a party, its
// own prices and the CSV of them. Each run of lines is a face list under its headings,
// made once and updated in place whenever one of its live sources changes, so the
// dialog keeps its scroll. The rules live in PartyPricesDialogModel.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "app/state/container.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class FaceList;
class PartyPricesDialogModel;

// Opens the dialog over context with open() and returns it; it deletes itself when closed.
QDialog* showPartyPrices(QWidget* context, ProviderContainer& container,
                         const std::string& partyName, const std::string& partyId);

class PartyPricesDialog : public QDialog {
 public:
  PartyPricesDialog(ProviderContainer& container, std::string partyName, std::string partyId,
                    QWidget* parent);

 private:
  // Headings over a run of lines; the dialog shows one after another.
  struct Section {
    QWidget* box = nullptr;
    QVBoxLayout* headings = nullptr;
    FaceList* lines = nullptr;
  };

  PartyPricesDialogModel model() const;
  void redraw();
  Section& section(std::size_t at);
  void shareCsv();

  ProviderContainer& container_;
  std::string partyName_;
  std::string partyId_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  QLabel* none_ = nullptr;
  std::vector<Section> sections_;
  QPushButton* setPrices_ = nullptr;
  QPushButton* csv_ = nullptr;
};

}  // namespace morvane
