// The loyalty settings page: the switch and, while it is on, the three amounts of the
// programme, loaded once from the business row into a LoyaltyForm and written with one
// save off the UI thread. Without the right to change settings everything is disabled.
#pragma once

#include <QWidget>

#include <optional>

#include "features/settings/business_row_page.h"
#include "features/settings/loyalty_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class LoyaltyScreen : public BusinessRowPage {
 public:
  explicit LoyaltyScreen(ProviderContainer& container, QWidget* parent = nullptr);

  // Empty until the business row has been read.
  const std::optional<LoyaltyForm>& form() const { return form_; }
  void save();

 private:
  QWidget* load(const BusinessData& row) override;
  QWidget* build();
  void showFields();

  std::optional<LoyaltyForm> form_;
  bool editable_ = false;
  bool saving_ = false;
  QCheckBox* on_ = nullptr;
  QWidget* fields_ = nullptr;
  QLineEdit* spend_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLineEdit* min_ = nullptr;
  QLabel* spendError_ = nullptr;
  QLabel* valueError_ = nullptr;
  QLabel* minError_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
