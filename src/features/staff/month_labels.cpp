/*
 * Works on year-month texts, adding a first day to format one as a date and counting in months to
 * move one.
 */
#include "features/staff/month_labels.h"

#include <QDate>
#include <QLocale>

#include <cstdio>

namespace morvane {

std::string monthLabel(const std::string& languageCode, const std::string& month) {
  const QDate first = QDate::fromString(QString::fromStdString(month + "-01"), Qt::ISODate);
  const QLocale locale(QString::fromStdString(languageCode + "_IN"));
  return locale.toString(first, QStringLiteral("MMMM yyyy")).toStdString();
}

std::string shiftMonth(const std::string& month, int n) {
  const int year = std::stoi(month.substr(0, 4));
  // Months counted from year 0: "2025-11" plus 3 is 24310 + 3 = 24313, which is "2026-02".
  const int index = year * 12 + std::stoi(month.substr(5, 2)) - 1 + n;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", index / 12, index % 12 + 1);
  return text;
}

}  // namespace morvane
