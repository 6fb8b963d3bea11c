// The custom bill fields on the numbering page: a card per field in slot order and
// "Add a field" while a slot is free, both only acting with the edit flag. Opening a
// field asks off the UI thread whether bills use it; the dialog's answer is put into a
// copy of the stored map, which is saved whole. The cards follow the stored row.
#pragma once

#include <QWidget>

#include <memory>
#include <string>

#include "app/state/container.h"
#include "core/ui/views/kept_widgets.h"
#include "domain/billing/bill_fields.h"

class QToolButton;
class QVBoxLayout;

namespace morvane {

class AppLocalizations;

// The name of a field type as the section and the dialog show it.
std::string billFieldTypeText(const AppLocalizations& texts, BillFieldType type);

class BillFieldsSection : public QWidget {
  Q_OBJECT

 public:
  BillFieldsSection(ProviderContainer& container, bool mayEdit, QWidget* parent = nullptr);

  const BillFieldMap& fields() const { return fields_; }
  void setMayEdit(bool mayEdit);
  // Opens the dialog for the slot once it is known whether bills use it.
  void edit(const std::string& slot);

 signals:
  // The dialog of a slot was opened (for tests and the page).
  void dialogOpened(QWidget* dialog);

 private:
  void showFields();

  ProviderContainer& container_;
  bool mayEdit_;
  BillFieldMap fields_;
  // The fields' cards, kept by slot.
  std::unique_ptr<KeptWidgets<QToolButton>> cards_;
  QToolButton* add_ = nullptr;
  Subscription businessWatch_;
};

}  // namespace morvane
