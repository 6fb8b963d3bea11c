// The business profile dialog and the payment-terms chooser, the two editors of the
// business row that the settings hub opens. The dialog edits a ProfileForm made from the
// row as it was at opening and writes only the changed columns with one business update,
// off the UI thread; it closes when that succeeds and stays open with everything typed
// when it fails.
#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "features/settings/profile_form.h"

class QLabel;
class QPushButton;

namespace morvane {

class MoreDetailsEditor;
class ProviderContainer;

class ProfileDialog : public QDialog {
 public:
  ProfileDialog(ProviderContainer& container, BusinessData business, QWidget* parent = nullptr);

  const ProfileForm& form() const { return form_; }
  // Checks the fields and, when they pass, writes the changes; closes when done.
  void save();

 private:
  void setBusy(bool busy);

  ProviderContainer& container_;
  ProfileForm form_;
  std::map<std::string, QLabel*> errors_;
  MoreDetailsEditor* details_ = nullptr;
  QPushButton* save_ = nullptr;
};

// Shows the seven payment-term rows over context with the current one ticked and stores
// a changed choice; a failure shows over context while it is still there.
void choosePaymentTerms(QWidget* context, ProviderContainer& container,
                        std::optional<std::int64_t> current);

}  // namespace morvane
