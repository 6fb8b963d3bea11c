#include "features/reports/export/export_model.h"

#include "core/ui/format/medium_date.h"

namespace morvane {

namespace {

const QString kDay = QStringLiteral("yyyy-MM-dd");

}  // namespace

ExportModel::ExportModel(QDate today) : from_(today.year(), today.month(), 1), to_(today) {}

void ExportModel::setRange(QDate from, QDate to) {
  from_ = from;
  to_ = to;
}

void ExportModel::start() {
  cancelled_->store(false);
  progress_ = std::pair{0, 0};
}

void ExportModel::setProgress(int done, int total) {
  if (progress_) progress_ = std::pair{done, total};
}

ExportRequest ExportModel::request() const {
  ExportRequest out;
  out.from = from_.toString(kDay).toStdString();
  out.to = to_.toString(kDay).toStdString();
  out.everything = everything_;
  return out;
}

QString ExportModel::dateText(const QString& languageCode) const {
  return mediumDate(from_, languageCode) + QStringLiteral(" \u2013 ") +
         mediumDate(to_, languageCode);
}

QString ExportModel::fileName(const std::string& businessName) const {
  return QString::fromStdString(businessName) + " " + from_.toString(kDay) + " to " +
         to_.toString(kDay) + ".zip";
}

}  // namespace morvane
