// The service follow-ups page ("/service-due"): one card per sold line whose service is
// due within the week or overdue (the icon in the error colour), opening its bill when
// tapped (a FaceList, so thousands of lines cost no widget each), with WhatsApp, "In 7 days" and
// Done for a user who may bill or collect on a computer that may write. The rules live in
// ServiceDueModel.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "core/ui/views/row_face.h"
#include "data/repositories/queries/item_records.h"
#include "l10n/app_localizations.h"

class QLabel;
class QVBoxLayout;

namespace morvane {

class FaceList;
class ServiceDueModel;

class ServiceDueScreen : public QWidget {
 public:
  explicit ServiceDueScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~ServiceDueScreen() override;

  // The icon of an overdue line's row.
  static constexpr int kOverdueIcon = 1;
  FaceList* list() const { return list_; }
  // The listed lines, in the list's order.
  const std::vector<ServiceDue>& rows() const { return rows_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  RowFace face(const AppLocalizations& t, const ServiceDue& row) const;
  const ServiceDue* rowOf(const std::string& lineId) const;
  void press(const std::string& lineId, const std::string& button);

  ProviderContainer& container_;
  std::unique_ptr<ServiceDueModel> model_;
  std::vector<Subscription> watches_;
  std::vector<ServiceDue> rows_;
  QVBoxLayout* content_ = nullptr;
  QLabel* title_ = nullptr;
  QVBoxLayout* state_ = nullptr;  // the spinner, error or empty text
  QLabel* hint_ = nullptr;
  FaceList* list_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
