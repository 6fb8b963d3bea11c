// The dialog that adds a person to the team or changes one, over a UserDialogModel: name,
// mobile number, role, the firms the person may use, and the ticks (for all firms or a
// firm's own) in the grid editor. Save runs the request off the UI thread; the dialog
// closes with Accepted on success and stays open with what was typed on a failure.
#pragma once

#include <QDialog>

#include <memory>

#include "data/remote/api_client.h"
#include "features/settings/user_dialog_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class BackgroundRunner;
class GridEditor;

class UserDialog : public QDialog {
 public:
  UserDialog(UserDialogModel model, std::shared_ptr<ApiClient> api, ApiTenant tenant,
             std::shared_ptr<BackgroundRunner> runner, QWidget* parent = nullptr);

  const UserDialogModel& model() const { return model_; }
  void save();

 private:
  void buildFirms();
  void buildRights();
  void showErrors(const UserDialogModel::FieldErrors& errors);

  UserDialogModel model_;
  std::shared_ptr<ApiClient> api_;
  ApiTenant tenant_;
  std::shared_ptr<BackgroundRunner> runner_;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QComboBox* role_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLabel* phoneError_ = nullptr;
  QLabel* roleError_ = nullptr;
  QWidget* firms_ = nullptr;
  QVBoxLayout* firmsLayout_ = nullptr;
  QWidget* rights_ = nullptr;
  QVBoxLayout* rightsLayout_ = nullptr;
  GridEditor* editor_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
