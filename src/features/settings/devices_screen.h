// The devices page ("/settings/devices"): the server's list of the business's devices,
// asked for when the page opens and after every accepted change, one card each with its
// can-bill switch and remove button. Nothing is shown changed before the server accepts
// it: a refused change leaves the card as the last list had it. Rules in DevicesPageModel.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "app/state/container.h"
#include "features/settings/devices_page_model.h"

class QStackedWidget;
class QVBoxLayout;

namespace morvane {

class AppLocalizations;

class DevicesScreen : public QWidget {
  Q_OBJECT

 public:
  explicit DevicesScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const std::vector<DeviceCard>& cards() const { return cards_; }
  bool loading() const { return loading_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  AppLocalizations texts() const;
  // Runs one request off the UI thread; a list it answers replaces the shown one.
  void request(std::function<ApiJson(ApiClient&)> call, bool loadingView);
  void showList();
  void showFailure(const std::exception_ptr& error);
  void confirmRemove(const DeviceCard& card);

  ProviderContainer& container_;
  DevicesPageModel model_;
  std::vector<DeviceCard> cards_;
  bool loading_ = false;
  QStackedWidget* stack_ = nullptr;
  QWidget* failure_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QWidget* list_ = nullptr;
};

}  // namespace morvane
