// The colour and the label of an attendance status, shared by the staff pages and the
// home page's My day card. An unknown status, or none, takes the theme's outline-variant
// colour (none here: the caller supplies it) and "Not marked".
#pragma once

#include <QColor>

#include <optional>
#include <string>

namespace morvane {

class AppLocalizations;

std::optional<QColor> statusColor(const std::optional<std::string>& status);
std::string statusLabel(const AppLocalizations& texts, const std::optional<std::string>& status);

}  // namespace morvane
