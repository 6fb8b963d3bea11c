// Today's business date (Indian time) under businessDayProvider, moved on at 00:00 Indian
// time by a timer of the scheduler, so that figures watching it follow a computer left on
// over midnight. The date is the scheduler clock's, so tests drive it with a manual one.
#pragma once

#include <memory>
#include <string>

#include "app/state/providers.h"
#include "core/platform/scheduler.h"

namespace morvane {

class BusinessDay : public Notifier<std::string> {
 public:
  std::string build(Ref& ref) override;

 private:
  std::string today() const;
  void armForMidnight();

  std::shared_ptr<Scheduler> scheduler_;
  Timer midnight_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~BusinessDay() override { *alive_ = false; }
};

extern const NotifierProvider<BusinessDay> businessDayProvider;

}  // namespace morvane
