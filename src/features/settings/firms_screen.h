// The firms page ("/settings/firms"): the Multiple Firms and Multiple Godowns switches,
// the stock line and, while firms are on, one card per firm, this computer's firm and the
// add button; FirmDialog adds or changes a firm over FirmForm. Everything follows the live
// business row and firm lists, set in place so that a switch or card keeps the focus. Rules in
// FirmsPageModel and FirmForm.
#pragma once

#include <QDialog>
#include <QWidget>

#include <memory>

#include "app/state/container.h"
#include "features/settings/firm_form.h"
#include "features/settings/firms_page_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace morvane {

class AppLocalizations;
class StatePicker;

class FirmDialog : public QDialog {
  Q_OBJECT

 public:
  FirmDialog(ProviderContainer& container, std::optional<Firm> firm, QWidget* parent);
  FirmForm& form() { return form_; }
  // Checks the fields and, when they pass, records the firm; closes once it is stored.
  void save();
  // Whether closing would throw typed work away.
  bool holdsWork() const;
  // Esc and Cancel: with typed work, only once the person chose to throw it away.
  void reject() override;

 private:
  // What the boxes show, to tell whether anything was typed.
  QStringList typed() const;

  ProviderContainer& container_;
  FirmForm form_;
  QLineEdit* name_;
  QLineEdit* gstin_;
  QLineEdit* address_;
  QLineEdit* pincode_;
  QLineEdit* phone_;
  QLabel* nameError_;
  QLabel* gstinError_;
  QLabel* phoneError_;
  class MoreDetailsEditor* details_;
  QCheckBox* inUse_ = nullptr;
  bool saving_ = false;
  QStringList start_;
  std::optional<QString> startState_;
  bool asking_ = false;
};

class FirmsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit FirmsScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~FirmsScreen() override;
  FirmsPageModel model() const;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  AppLocalizations texts() const;
  struct Parts;
  // The page's widgets, made once; refresh sets them from the live rows and lists.
  void build();
  void refresh();
  void showCounterChoice(const FirmsPageModel& m);

  ProviderContainer& container_;
  QVBoxLayout* column_ = nullptr;
  std::unique_ptr<Parts> parts_;
  Subscription businessWatch_, firmsWatch_, myFirmsWatch_, currentWatch_, rightsWatch_,
      canWriteWatch_;
};

}  // namespace morvane
