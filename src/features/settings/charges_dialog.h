// The additional-charges dialog of the numbering page: the master switch and the three
// charge slots with their name, kind, SAC and GST rate. The rules live in ChargesForm;
// Save shows the first failing check in the message bar, or writes through the repository
// and closes on success. Opened with open().
#pragma once

#include <QDialog>

#include <array>
#include <vector>

#include "app/state/container.h"
#include "features/settings/charges_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace morvane {

class ChargesDialog : public QDialog {
  Q_OBJECT

 public:
  ChargesDialog(ProviderContainer& container, bool mayEdit, QWidget* parent);

  const ChargesForm& form() const { return form_; }
  void save();

 private:
  struct Slot {
    QCheckBox* on = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* kind = nullptr;
    QLineEdit* sac = nullptr;
    QCheckBox* taxed = nullptr;
    QComboBox* rate = nullptr;
  };

  void showState();
  void showRates();

  ProviderContainer& container_;
  bool mayEdit_;
  ChargesForm form_;
  std::vector<TaxRate> offered_;
  QCheckBox* master_ = nullptr;
  std::array<Slot, 3> slots_;
  Subscription ratesWatch_;
};

}  // namespace morvane
