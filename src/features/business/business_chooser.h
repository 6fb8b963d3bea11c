// The business chooser of the start page and of the switch dialog: the businesses the
// server lists for the person (loaded once, and again on "Try again"), each opened on
// this computer with a tap, and the form that creates a new business. One open or
// create request runs at a time; a failure leaves the session as it was.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/session/session.h"
#include "features/auth/entry_page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class StatePicker;

class BusinessChooser : public EntryPage {
 public:
  // done runs after a successful open or create (the switch dialog closes itself).
  BusinessChooser(ProviderContainer& container, bool inDialog, std::function<void()> done = {},
                  QWidget* parent = nullptr);

 protected:
  void relabel() override;

 private:
  void load();
  void rebuild();
  QWidget* makeList(QWidget* parent);
  QWidget* makeForm(QWidget* parent);
  void open(const BusinessChoice& choice);
  void create();
  void setBusy(bool busy);

  bool inDialog_;
  std::function<void()> done_;
  enum class Load { loading, failed, loaded } load_ = Load::loading;
  std::exception_ptr loadError_;
  std::vector<BusinessChoice> choices_;
  bool formShown_ = false;
  bool busy_ = false;
  QWidget* body_ = nullptr;
  QVBoxLayout* slot_;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  StatePicker* state_ = nullptr;
  QCheckBox* gst_ = nullptr;
  QLineEdit* gstin_ = nullptr;
  QLabel* gstinError_ = nullptr;
  std::optional<QString> chosenState_;
  std::vector<QPushButton*> actions_;
};

// Opens the chooser in a dialog over the page that calls it.
void showSwitchBusiness(ProviderContainer& container, QWidget* page);

}  // namespace morvane
