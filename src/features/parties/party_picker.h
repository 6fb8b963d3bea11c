// The party picker of the payment flow and the documents filter ("Who is it from?" or
// "Who did you pay?"): a search over the live party list, the add row ("pick-add-party")
// when the user may add parties, the parties as a face list ("pick-list") and Cancel. Opened with
// open(); ends through closedWith with a party's id, an add request or nothing.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/parties/party_picker_model.h"

class QLabel;
class QLineEdit;

namespace morvane {

class FaceList;

class PartyPicker : public QDialog {
  Q_OBJECT

 public:
  PartyPicker(ProviderContainer& container, bool isIn, QWidget* parent);

  const PartyPickerModel& model() const { return model_; }

 signals:
  void closedWith(std::optional<std::string> result);

 private:
  void follow();
  void showRows();
  void closeWith(std::optional<std::string> result);

  ProviderContainer& container_;
  PartyPickerModel model_;
  Subscription watch_;
  QLineEdit* search_ = nullptr;
  QLabel* none_ = nullptr;
  FaceList* rows_ = nullptr;
  std::optional<std::string> result_;
  bool reported_ = false;
};

// Opens the picker over context (deleted when closed); done gets what closedWith gives.
PartyPicker* showPartyPicker(QWidget* context, ProviderContainer& container, bool isIn,
                             std::function<void(std::optional<std::string>)> done);

}  // namespace morvane
