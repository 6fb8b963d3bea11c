/*
 * Holds the chosen period and switch and turns them into an export request, whose callbacks act on
 * the run that start() made, so start() has to come before request().
 */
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

std::shared_ptr<WorkProgress> ExportModel::start() {
  work_ = std::make_shared<WorkProgress>();
  return work_;
}

ExportRequest ExportModel::request() const {
  ExportRequest out;
  out.from = from_.toString(kDay).toStdString();
  out.to = to_.toString(kDay).toStdString();
  out.everything = everything_;
  // The callbacks hold the shared progress itself and not this model, so they stay valid after the
  // page and its model are gone. While idle the request keeps its default callbacks.
  if (const std::shared_ptr<WorkProgress> work = work_) {
    out.isCancelled = [work] { return work->cancelled(); };
    out.onProgress = [work](int done, int total) {
      work->set(static_cast<std::size_t>(done), static_cast<std::size_t>(total));
    };
  }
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
