// The printed-names dialog of the numbering page: one box per kind with its usual heading
// as placeholder, the bill-of-supply check and Save (only with the edit flag). The rules
// live in DocumentNamesForm; Save writes through the repository and closes on success,
// while a failure keeps the dialog open with its edits. Opened with open().
#pragma once

#include <QDialog>

#include <map>
#include <string>

#include "app/state/container.h"
#include "features/settings/document_names_form.h"

class QCheckBox;
class QLineEdit;

namespace morvane {

class DocumentNamesDialog : public QDialog {
  Q_OBJECT

 public:
  DocumentNamesDialog(ProviderContainer& container, bool mayEdit, QWidget* parent);

  const DocumentNamesForm& form() const { return form_; }
  void save();

 private:
  ProviderContainer& container_;
  DocumentNamesForm form_;
  std::map<std::string, QLineEdit*> boxes_;
  QCheckBox* billOfSupply_ = nullptr;
};

}  // namespace morvane
