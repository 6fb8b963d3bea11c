// The period ZIP export: everything an accountant needs for a period in one ZIP file. A CSV
// of the period's documents ("bills.csv"), one of their lines ("bill-lines.csv"), one PDF
// per document under "bills/" and, with `everything`, the master data and the period's
// payments, expenses, stock changes, staff and attendance. The documents and payments are
// those the person's sight lets through, as their lists show them. Reads the business
// database with plain SQL; runs off the UI thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/errors/morvane_error.h"
#include "data/local/app_database.h"
#include "domain/users/bill_sight.h"

namespace morvane {

// Thrown when the cancel check answers true before a row of the two bill sheets or before a
// document's PDF.
class ExportCancelled : public MorvaneError {
 public:
  ExportCancelled() : MorvaneError("export_cancelled", "The export was cancelled.") {}
};

struct ExportRequest {
  std::string from;  // year-month-day, included
  std::string to;    // year-month-day, included
  bool everything = false;
  // What the person may see: only those documents and payments go into the file.
  BillSight sight = {};
  // Asked before each row of "bills.csv" and "bill-lines.csv" and before each document's
  // PDF; true stops the export. The further sheets of `everything` are not stopped.
  std::function<bool()> isCancelled = [] { return false; };
  // (done, total) documents: (i, n) before the i-th PDF and (n, n) after the last.
  std::function<void(int done, int total)> onProgress = [](int, int) {};
};

// Writes the ZIP file at target, entry by entry, so that a long period never has to fit in
// memory. Fails with ExportCancelled, ZipWriteError, or any error of the database or the
// bill renderer; the target is then removed.
void buildExport(AppDatabase& db, const ExportRequest& request,
                 const std::filesystem::path& target);

}  // namespace morvane
