// The settings hub at "/settings": a search field over one list of tiles, rebuilt from
// SettingsHubModel whenever the business row, the session, the rights, the outbox or the
// sync status changes. It stores nothing itself; the language and the log-out go to the
// session through hubSessionActionsProvider.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/settings/settings_hub_model.h"

class QLineEdit;
class QVBoxLayout;

namespace morvane {

// The session operations the hub calls, run off the UI thread by default.
struct HubSessionActions {
  std::function<void(const std::string& code)> setLocale;
  std::function<void()> logout;
};
extern const Provider<HubSessionActions> hubSessionActionsProvider;

class SettingsScreen : public QWidget {
  Q_OBJECT

 public:
  SettingsScreen(ProviderContainer& container, std::string query, QWidget* parent = nullptr);

  const std::vector<HubRow>& rows() const { return rows_; }
  // Opens the log-out question; the answer runs the session's logout.
  void askLogout();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  HubInputs inputs() const;
  void rebuild();
  QWidget* tileFor(const HubRow& row);
  QWidget* attentionTile(const HubRow& row);
  void tap(const HubRow& row);

  ProviderContainer& container_;
  std::string query_;
  QLineEdit* search_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  std::vector<HubRow> rows_;
  std::int64_t pendingSeen_ = 0;
  bool built_ = false;
  bool attentionOpen_ = false;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
