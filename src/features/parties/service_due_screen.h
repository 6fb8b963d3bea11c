// The service follow-ups page ("/service-due"): one card per sold line whose service is
// due within the week or overdue (the icon in the error colour), opening its bill when
// tapped, with WhatsApp, "In 7 days" and Done for a user who may bill or collect on a
// computer that may write. The rules live in ServiceDueModel.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/queries/item_records.h"

class QVBoxLayout;

namespace morvane {

class ServiceDueModel;

class ServiceDueScreen : public QWidget {
 public:
  explicit ServiceDueScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~ServiceDueScreen() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void redraw();
  QWidget* card(const ServiceDue& row, QWidget* parent);

  ProviderContainer& container_;
  std::unique_ptr<ServiceDueModel> model_;
  std::vector<Subscription> watches_;
  QVBoxLayout* content_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
