// The change log at "/reports/activity" ("Who did what"): the server's record of every
// change, 100 entries a page, filtered by person, counter, kind and dates, one sentence
// per entry, shared as CSV, workbook or PDF in English. Only a person with "admin" sees
// it. Without a server client, or for a person without a server token, nothing is sent
// and the offline line shows.
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "app/state/container.h"
#include "features/reports/activity_model.h"

class QVBoxLayout;
class QToolButton;

namespace morvane {

class ActivityScreen : public QWidget {
 public:
  ActivityScreen(ProviderContainer& container, std::optional<std::string> user,
                 std::optional<std::string> name, QWidget* parent = nullptr);

  const ActivityModel& model() const { return model_; }
  void load(bool fresh);
  void share(const std::string& format);

 private:
  void rebuild();
  QWidget* makeList(QWidget* parent);
  ActivityLookups lookups() const;
  void chooseDates();

  ProviderContainer& container_;
  ActivityModel model_;
  bool admin_ = false;
  QVBoxLayout* slot_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<QToolButton*> shares_;
  Subscription lookupsWatch_;
};

}  // namespace morvane
