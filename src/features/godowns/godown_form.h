// The godown dialog: adds a godown or edits one, through GodownFormModel. Save runs the
// repository off the UI thread; a failure is shown and keeps everything typed.
#pragma once

// Before any Qt header: Qt's "slots" keyword would clash with names in the engine's headers.
#include "data/repositories/billing_repository.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/godowns/godown_form_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace morvane {

class GodownForm : public QDialog {
  Q_OBJECT

 public:
  GodownForm(ProviderContainer& container, std::optional<Godown> godown, QWidget* parent);

  const GodownFormModel& model() const { return model_; }

 signals:
  // The saved godown's id, or nothing when closed without saving or when nothing changed.
  void closedWith(std::optional<std::string> godownId);

 private:
  void showFirms();
  void save();
  void takeFields();
  void finish(std::optional<std::string> id);

  ProviderContainer& container_;
  GodownFormModel model_;
  std::vector<Firm> firms_;
  Subscription firmsWatch_;
  QComboBox* firm_ = nullptr;
  QComboBox* kind_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QLineEdit* phone_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* gstin_ = nullptr;
  QLabel* gstinError_ = nullptr;
  QLineEdit* pincode_ = nullptr;
  QPlainTextEdit* address_ = nullptr;
  QCheckBox* active_ = nullptr;
  QPushButton* save_ = nullptr;
  bool reported_ = false;
};

// Opens the dialog over context for the godown, or for a new one when none (deleted when
// closed); done gets what closedWith gives.
GodownForm* showGodownForm(QWidget* context, ProviderContainer& container,
                           std::optional<Godown> godown,
                           std::function<void(std::optional<std::string>)> done = {});

}  // namespace morvane
