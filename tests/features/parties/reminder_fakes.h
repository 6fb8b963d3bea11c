// Stand-ins for where reminders go: a URL launcher that records each link and answers as
// the test says, and a clipboard that records each text or fails when told to.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

#include "features/parties/reminder_outlets.h"

namespace morvane {

struct FakeOutlets {
  bool linksOpen = true;
  bool clipboardFails = false;
  std::vector<std::string> opened;
  std::vector<QString> copied;

  std::vector<Override> overrides() {
    return {overrideWithValue(urlLauncherProvider, UrlLauncher([this](const std::string& url) {
                                opened.push_back(url);
                                return linksOpen;
                              })),
            overrideWithValue(clipboardProvider, ClipboardWriter([this](const QString& text) {
                                if (clipboardFails) throw std::runtime_error("clipboard is busy");
                                copied.push_back(text);
                              }))};
  }
};

}  // namespace morvane
