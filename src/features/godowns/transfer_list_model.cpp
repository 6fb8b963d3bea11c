/*
 * Turns stored stock transfers into what a user reads: titles, subtitles, detail lines and a
 * printable slip. The functions keep no state and work only on their arguments, so load can run on
 * a background thread while the others run on the page. Data flows from load, which gathers a
 * transfer's lines with their items and batches, through shownLines, which matches them by id, to
 * the details dialog and to slip. Rights and the transfer's status together decide whether it may
 * be cancelled.
 */
#include "features/godowns/transfer_list_model.h"

#include <nlohmann/json.hpp>

#include "data/local/app_database.h"
#include "domain/billing/calendar_day.h"
#include "domain/units/quantity.h"
#include "features/godowns/godown_page_parts.h"
#include "features/godowns/godowns.h"
#include "features/godowns/godowns_page_model.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

// The serial numbers of a stored line; a value that is no list of texts shows none.
std::vector<std::string> serialsOf(const std::optional<std::string>& stored) {
  std::vector<std::string> out;
  if (!stored) return out;
  // Exceptions are switched off for this parse: broken text gives a discarded value, which is no
  // array and so ends in an empty list. In a good list, entries that are not texts are passed
  // over: ["S1", 5, "S2"] gives S1 and S2.
  const auto json = nlohmann::json::parse(*stored, nullptr, false);
  if (!json.is_array()) return out;
  for (const auto& s : json)
    if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  // The separator goes in only once something stands before it, so {"S1", "S2"} with ", " gives
  // "S1, S2" and an empty list gives empty text.
  for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
  return out;
}

}  // namespace

std::string TransferListModel::title(const AppLocalizations& texts, const StockTransfer& transfer,
                                     const std::vector<Godown>& godowns) {
  return transfer.number + " · " + godownName(texts, godowns, transfer.fromGodownId) + " → " +
         godownName(texts, godowns, transfer.toGodownId);
}

std::string TransferListModel::subtitle(const AppLocalizations& texts,
                                        const TransferSummary& summary) {
  const auto& t = summary.transfer;
  return joinDotted({CalendarDay::dayMonthYear(t.transferDate),
                     texts.transferLines(summary.lineCount),
                     t.status == "cancelled" ? texts.cancelled() : std::string(),
                     t.note.value_or(std::string())});
}

bool TransferListModel::canChangeStock(const std::vector<std::string>& editRights, bool canWrite) {
  return canEditGodowns(editRights, canWrite);
}

bool TransferListModel::canCancel(const std::vector<std::string>& editRights, bool canWrite,
                                  const StockTransfer& transfer) {
  // Only a transfer with status "final" qualifies, so one already cancelled cannot be cancelled
  // again.
  return canChangeStock(editRights, canWrite) && transfer.status == "final";
}

TransferDetails TransferListModel::load(AppDatabase& db, const StockTransfer& transfer) {
  TransferDetails details;
  details.transfer = transfer;
  // Read by position because shownLines keeps this order and slip numbers its rows from it.
  details.lines =
      db.select(db.stockTransferLines(), "WHERE transfer_id = ? ORDER BY position", {transfer.id});
  // The subquery brings each item once, even when several lines name it. An item whose row is gone
  // is simply absent, which shownLines allows for.
  details.items = db.select(
      db.items(), "WHERE id IN (SELECT item_id FROM stock_transfer_lines WHERE transfer_id = ?)",
      {transfer.id});
  // Lines without a batch have a null batch_id, which matches no row here.
  details.batches = db.select(
      db.batches(), "WHERE id IN (SELECT batch_id FROM stock_transfer_lines WHERE transfer_id = ?)",
      {transfer.id});
  return details;
}

std::vector<ShownTransferLine> TransferListModel::shownLines(const TransferDetails& details) {
  std::vector<ShownTransferLine> out;
  for (const auto& line : details.lines) {
    // Stays null when the item was not found. The line is still shown, with its quantity but with
    // empty name and unit, so that no moved stock drops out of the list.
    const Item* item = nullptr;
    for (const auto& i : details.items)
      if (i.id == line.itemId) item = &i;
    std::string batch;
    if (line.batchId)
      for (const auto& b : details.batches)
        if (b.id == *line.batchId) batch = b.number;
    const std::string unit = item ? item->unit : std::string();
    out.push_back({item ? item->name : std::string(),
                   joinDotted({batch, joined(serialsOf(line.serials), ", ")}),
                   Quantity::format(line.qtyMilli) + " " + unit});
  }
  return out;
}

ReportDoc TransferListModel::slip(const AppLocalizations& texts, const TransferDetails& details,
                                  const std::vector<Godown>& godowns) {
  const auto& t = details.transfer;
  const std::string subtitle = CalendarDay::dayMonthYear(t.transferDate) + " · " +
                               texts.transferFrom() + ": " +
                               godownName(texts, godowns, t.fromGodownId) + " · " +
                               texts.transferTo() + ": " + godownName(texts, godowns, t.toGodownId);
  ReportSection section;
  section.title = texts.colItem();
  section.headers = {texts.ptCol_sno(), texts.colItem(), "", texts.qty()};
  // Raised before use, so the rows count from 1: three lines give 1, 2 and 3.
  std::int64_t position = 0;
  for (const auto& line : shownLines(details))
    section.rows.push_back({NumberCell{++position}, TextCell{line.name}, TextCell{line.detail},
                            TextCell{line.quantity}});
  std::vector<std::string> notes;
  // An absent note and an empty one both leave the slip without notes.
  if (t.note && !t.note->empty()) notes.push_back(*t.note);
  return ReportDoc(texts.transferSlip() + " " + t.number, subtitle, {}, {std::move(section)},
                   std::move(notes));
}

}  // namespace morvane
