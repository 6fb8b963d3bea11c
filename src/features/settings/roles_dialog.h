// The dialog in which the rights of each role are ticked, over a RolesDialogModel: one
// chip per role (never "staff"), the chosen role's grid in the grid editor, and Save,
// which sends that role only, off the UI thread. Closes with Accepted after a save.
#pragma once

#include <QDialog>

#include <memory>

#include "data/remote/api_client.h"
#include "features/settings/roles_dialog_model.h"

class QPushButton;
class QVBoxLayout;

namespace morvane {

class BackgroundRunner;
class GridEditor;

class RolesDialog : public QDialog {
 public:
  RolesDialog(RolesDialogModel model, std::shared_ptr<ApiClient> api, ApiTenant tenant,
              std::shared_ptr<BackgroundRunner> runner, QWidget* parent = nullptr);

  const RolesDialogModel& model() const { return model_; }
  void save();

 private:
  void buildEditor();

  RolesDialogModel model_;
  std::shared_ptr<ApiClient> api_;
  ApiTenant tenant_;
  std::shared_ptr<BackgroundRunner> runner_;
  QVBoxLayout* editorSlot_ = nullptr;
  GridEditor* editor_ = nullptr;
  std::vector<QPushButton*> chips_;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
