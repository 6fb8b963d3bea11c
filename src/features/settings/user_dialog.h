// The dialog that adds a person to the team or changes one, over a UserDialogModel: name,
// mobile number, role, the firms the person may use, and the ticks (for all firms or a
// firm's own) in the grid editor. Save runs the request off the UI thread; the dialog
// closes with Accepted on success and stays open with what was typed on a failure. The
// firm ticks, the chips and the own-ticks switch are made once and set in place, so the
// control just clicked keeps the focus; the grid editor starts afresh only when what it
// edits changes (the role, the chosen firm, that firm's own ticks).
#pragma once

#include <QDialog>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/remote/api_client.h"
#include "features/settings/user_dialog_model.h"

class QCheckBox;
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
  // What the grid editor edits; another one is a new editor.
  struct Edited {
    std::optional<std::string> role;
    std::optional<std::string> firm;
    bool grid = false;
    bool operator==(const Edited&) const = default;
  };

  void buildFirms(QWidget* body);
  void buildRights(QWidget* body);
  void showFirms();
  // fresh: the editor starts again even for the same grid (a role chosen again).
  void showRights(bool fresh);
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
  QCheckBox* allFirms_ = nullptr;
  std::vector<std::pair<std::string, QCheckBox*>> firmTicks_;
  QWidget* rights_ = nullptr;
  QVBoxLayout* rightsLayout_ = nullptr;
  QWidget* chips_ = nullptr;
  QPushButton* allChip_ = nullptr;
  std::vector<std::pair<std::string, QPushButton*>> firmChips_;
  QCheckBox* ownTicks_ = nullptr;
  QLabel* ownHint_ = nullptr;
  GridEditor* editor_ = nullptr;
  std::optional<Edited> edited_;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
