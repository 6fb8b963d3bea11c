// Months as the staff, expense and report pages name and move them: a year-month text
// ("2025-04") shown as the month's full name and year in the interface language, and moved
// by whole calendar months across year ends.
#pragma once

#include <string>

namespace morvane {

// "April 2025" in English; the language is one of the five codes ("hi", "bn", ...).
std::string monthLabel(const std::string& languageCode, const std::string& month);
// The year-month n months later (n may be negative).
std::string shiftMonth(const std::string& month, int n);

}  // namespace morvane
