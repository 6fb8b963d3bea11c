// A page that stands for a screen not built yet: it names the screen and shows the
// arguments the route gave it, so the route table can be checked before the screens
// exist. Each screen's own issue replaces its stand-ins in the route table.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace morvane {

// Arguments in the order the screen takes them; absent ones are listed as absent.
using StandInArgs = std::vector<std::pair<std::string, std::optional<std::string>>>;

class StandInPage : public QWidget {
  Q_OBJECT

 public:
  StandInPage(std::string screen, StandInArgs args, QWidget* parent = nullptr);

  const std::string& screen() const { return screen_; }
  const StandInArgs& args() const { return args_; }
  // The named argument; nothing when absent or not given.
  std::optional<std::string> arg(const std::string& name) const;

 private:
  std::string screen_;
  StandInArgs args_;
};

}  // namespace morvane
