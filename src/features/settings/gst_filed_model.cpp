/*
 * Turns the stored period, return type and dates of a filing into the texts of its tile, and
 * supplies the starting values of a new mark. The instance methods work from the business date and
 * the change right fixed at construction, while the text helpers are static and get the language
 * or the texts with each call. newMark depends on the newest-first order of the offered months.
 */
#include "features/settings/gst_filed_model.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

#include "features/staff/month_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {

GstFiledModel::GstFiledModel(std::string today, bool canWrite,
                             const std::vector<std::string>& rights)
    : today_(std::move(today)),
      mayChange_(canWrite && std::find(rights.begin(), rights.end(), "owner") != rights.end()) {}

std::vector<std::string> GstFiledModel::offeredMonths() const {
  std::vector<std::string> months;
  const std::string current = today_.substr(0, 7);
  // Starting at 1 leaves out the running month: with today at 2025-03-10 the first entry is
  // 2025-02 and the eighteenth 2023-09.
  for (int i = 1; i <= kOfferedMonths; ++i) months.push_back(shiftMonth(current, -i));
  return months;
}

std::string GstFiledModel::returnName(const std::string& returnType) {
  return returnType == "gstr1" ? "GSTR-1" : "GSTR-3B";
}

std::string GstFiledModel::monthText(const std::string& languageCode, const std::string& period) {
  const QDate first = QDate::fromString(QString::fromStdString(period + "-01"), Qt::ISODate);
  const QLocale locale(QString::fromStdString(languageCode + "_IN"));
  return locale.toString(first, QStringLiteral("MMM yyyy")).toStdString();
}

std::string GstFiledModel::tileTitle(const std::string& languageCode, const GstFiling& filing) {
  return monthText(languageCode, filing.period) + " · " + returnName(filing.returnType);
}

std::string GstFiledModel::dayMonthYear(const std::string& date) {
  // substr throws when its start lies past the end, so a text too short for YYYY-MM-DD is answered
  // unchanged.
  if (date.size() < 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

std::string GstFiledModel::tileSubtitle(const AppLocalizations& texts, const GstFiling& filing) {
  std::string text = texts.gstFiledOn(dayMonthYear(filing.filedOn));
  if (filing.arn && !filing.arn->empty()) text += " · ARN " + *filing.arn;
  return text;
}

GstFiledModel::Mark GstFiledModel::newMark() const {
  Mark mark;
  mark.period = offeredMonths().front();
  mark.filedOn = today_;
  return mark;
}

}  // namespace morvane
