// The settings hub at "/settings": a search field over one list of tiles, drawn from
// SettingsHubModel whenever the search, the business row, the session, the rights, the
// outbox or the sync status changes. Each tile is made once, kept by its key and updated
// in place, so a sync or a sale never takes the focus, the scroll or an open dialog of a
// tile away. It stores nothing itself; the language and the log-out go to the session
// through hubSessionActionsProvider.
#pragma once

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "app/state/providers.h"
#include "features/settings/settings_hub_model.h"

class QLineEdit;
class QVBoxLayout;

namespace morvane {

class FaceList;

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
  void refresh();
  QWidget* make(const HubRow& row);
  QWidget* attentionTile();
  void update(QWidget* tile, const HubRow& row, const HubInputs& in);
  void layOut(std::vector<std::string> keys);
  void tap(HubTile tile);

  ProviderContainer& container_;
  std::string query_;
  QLineEdit* search_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  std::vector<HubRow> rows_;
  std::map<std::string, QWidget*> tiles_;  // by row key, shown or not
  std::vector<std::string> laidOut_;       // the keys of the shown rows, in order
  FaceList* rejections_ = nullptr;         // under the needs-attention tile while it shows
  std::int64_t pendingSeen_ = 0;
  bool built_ = false;
  bool attentionOpen_ = false;
  std::vector<Subscription> watches_;
};

}  // namespace morvane
