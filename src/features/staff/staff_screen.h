// The attendance register of one day at "/staff": every person working for the shop that
// day with that day's mark, four chips to mark each one, "Mark the rest present", day
// navigation, and the ways to add a person and to open a person's month. The rules live
// in StaffDayModel; the page watches the day's live list and writes through the repository
// off the UI thread.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/staff/staff_day_model.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

template <class W>
class KeptWidgets;
class StaffDayCard;

class StaffScreen : public QWidget {
 public:
  // open takes a route to push over this page ("/staff/new", "/staff/<id>").
  using Open = std::function<void(const std::string& uri)>;
  StaffScreen(ProviderContainer& container, Open open, QWidget* parent = nullptr);
  ~StaffScreen() override;

  StaffDayModel& model() { return model_; }
  // True while a run of "Mark the rest present" goes on.
  bool marking() const { return marking_; }
  void setDay(const std::string& day);

 protected:
  bool event(QEvent* event) override;

 private:
  void ensureBuilt();
  void follow();
  void showList();
  void showCards(const std::vector<StaffDayRow>& rows);
  void mark(const std::string& staffId, const std::string& status);
  void markRest();
  void pickDay();

  ProviderContainer& container_;
  Open open_;
  StaffDayModel model_;
  bool built_ = false;
  bool marking_ = false;
  QToolButton* previous_ = nullptr;
  QToolButton* next_ = nullptr;
  QPushButton* dayButton_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* state_ = nullptr;
  QPushButton* rest_ = nullptr;
  std::unique_ptr<KeptWidgets<StaffDayCard>> cards_;
  Subscription watch_;
};

}  // namespace morvane
