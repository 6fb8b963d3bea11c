// Adds a person to the staff ("/staff/new") or edits one ("/staff/:id/edit"): the stored
// row is read once, the business's app users are asked for once when the person may see
// users, and Save sends what StaffFormModel decides. closed runs after a save (or an edit
// with nothing to send), removed after the person was taken off the staff.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/staff/staff_form_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace morvane {

class StaffFormScreen : public QWidget {
 public:
  StaffFormScreen(ProviderContainer& container, std::optional<std::string> id,
                  std::function<void()> closed, std::function<void()> removed,
                  QWidget* parent = nullptr);

  StaffFormModel& model() { return model_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void build();
  void loadRow();
  void askUsers();
  void showState();
  void showUsers();
  void showDates();
  void readFields();
  void pickDate(bool joining);
  void save();
  void remove();

  ProviderContainer& container_;
  StaffFormModel model_;
  std::function<void()> closed_;
  std::function<void()> removed_;
  bool built_ = false;
  bool filling_ = false;
  QWidget* spinner_ = nullptr;
  QWidget* missing_ = nullptr;
  QWidget* body_ = nullptr;  // the scrolling form
  QWidget* form_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QPushButton* monthly_ = nullptr;
  QPushButton* daily_ = nullptr;
  QLabel* rateLabel_ = nullptr;
  QLineEdit* rate_ = nullptr;
  QLineEdit* incentive_ = nullptr;
  QLabel* offHint_ = nullptr;
  std::array<QPushButton*, 7> offs_{};
  QPushButton* joined_ = nullptr;
  QPushButton* left_ = nullptr;
  QToolButton* clearLeft_ = nullptr;
  QProgressBar* usersLoading_ = nullptr;
  QLabel* usersOffline_ = nullptr;
  QWidget* usersBox_ = nullptr;
  QComboBox* users_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLabel* rateError_ = nullptr;
  QLabel* incentiveError_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
