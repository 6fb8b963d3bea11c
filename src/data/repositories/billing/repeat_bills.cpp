// Repeat-bill templates and the maker that turns them into sale bills when they fall due.
// A made bill's id is derived from the template and the date, so no bill is made twice.
// A refused bill never stops the other templates: a date inside closed books is skipped
// for good, any other refusal ends that template's run until the next one. Each refusal is
// reported once per template and date; this computer's local state remembers which.
#include "core/error_log/error_log.h"
#include "data/repositories/billing_repository.h"
#include "domain/billing/calendar_day.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// Template id to the dates refused at the last run, as JSON text in local state.
constexpr const char* kRefusalsKey = "repeat_bill_refusals";

// None becomes an explicit null rather than a missing key, so an update that clears a value says
// so.
Payload orNull(const std::optional<std::string>& v) { return v ? Payload(*v) : Payload(nullptr); }
Payload orNull(const std::optional<int>& v) { return v ? Payload(*v) : Payload(nullptr); }

// The eight keys that a save writes, in their order.
Payload templatePayload(const std::vector<BillLine>& lines, const std::optional<std::string>& notes,
                        const std::string& partyId, const RepeatSchedule& schedule) {
  Payload list = Payload::array();
  for (const auto& line : lines) list.push_back(BillingRepository::templateLineJson(line));
  return {{"party_id", partyId},
          {"lines", list},
          {"notes", notes && !notes->empty() ? Payload(*notes) : Payload(nullptr)},
          {"frequency", schedule.weekly() ? "weekly" : "monthly"},
          {"weekday", orNull(schedule.weekday())},
          {"month_day", orNull(schedule.monthDay())},
          {"start_on", schedule.startOn()},
          {"end_on", orNull(schedule.endOn())}};
}

// An absent key and a null both read as none; a value that is not a string throws, which
// makeDueRepeatBills reports as an unreadable template.
std::optional<std::string> optText(const Payload& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  return it->get<std::string>();
}

// Goes through a count of days, so month ends carry over: 2024-01-25 plus 10 days is 2024-02-04.
std::string addDays(const std::string& date, std::int64_t days) {
  return CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(date)) + days));
}

// Reports each refusal not already reported at the last run, and keeps this run's set.
class RefusalBook {
 public:
  RefusalBook(AppDatabase& db, RepeatBillRefusalSink sink) : db_(db), sink_(std::move(sink)) {
    const auto stored = db_.stateValue(kRefusalsKey);
    if (stored) {
      // Parses without exceptions. Text that is not a JSON object leaves the earlier set empty, so
      // at worst a refusal is reported a second time.
      const auto parsed = Payload::parse(*stored, nullptr, false);
      if (parsed.is_object()) before_ = parsed;
    }
  }

  void refused(const std::string& templateId, const std::string& date, const std::exception& e) {
    // The date is added to this run's set before the check for an earlier report, so a refusal
    // that persists stays remembered. Refused on two runs, it is reported on the first and silent
    // on the second; after a run without it, it is forgotten and would be reported afresh.
    Payload& dates = now_[templateId];
    if (!dates.is_array()) dates = Payload::array();
    dates.push_back(date);
    if (seenBefore(templateId, date)) return;
    // The application's own errors give their code; any other exception is reported under "error".
    const auto* known = dynamic_cast<const MorvaneError*>(&e);
    RepeatBillRefusal refusal{templateId, date, known ? known->code() : "error", e.what()};
    if (sink_) {
      sink_(refusal);
    } else {
      ErrorLog::instance().recordDescription("Repeat bill " + templateId + " for " +
                                             (date.empty() ? "its schedule" : date) +
                                             " not made: " + ErrorLog::describe(e));
    }
  }

  // Replaces the stored set with this run's instead of merging them, so it must run after the last
  // template. An unchanged set is not written again.
  void keep() {
    if (now_ == before_) return;
    db_.setState(kRefusalsKey, now_.dump());
  }

 private:
  bool seenBefore(const std::string& templateId, const std::string& date) const {
    const auto it = before_.find(templateId);
    if (it == before_.end() || !it->is_array()) return false;
    for (const auto& d : *it) {
      if (d.is_string() && d.get<std::string>() == date) return true;
    }
    return false;
  }

  AppDatabase& db_;
  RepeatBillRefusalSink sink_;
  Payload before_ = Payload::object();
  Payload now_ = Payload::object();
};

}  // namespace

// The inverse of templateLines, and the two must change together. A unit of none is stored as an
// empty string and read back as none; the optional keys at the end are written only when they hold
// something.
Payload BillingRepository::templateLineJson(const BillLine& line) {
  Payload j = {{"item_id", orNull(line.itemId)},
               {"name", line.name},
               {"hsn_sac", orNull(line.hsnSac)},
               {"unit", line.unit.value_or("")},
               {"qty_milli", line.qtyMilli},
               {"unit_price_paise", line.unitPricePaise},
               {"discount_paise", line.discountPaise},
               {"tax_rate_bp", line.taxRateBp},
               {"price_includes_tax", line.priceIncludesTax}};
  // 1000 is what templateLines assumes when the key is missing, so only other sizes are written.
  if (line.unitSizeMilli != 1000) j["unit_size_milli"] = line.unitSizeMilli;
  if (line.details && line.details->is_object() && !line.details->empty()) {
    j["details"] = *line.details;
  }
  if (line.batchId) j["batch_id"] = *line.batchId;
  return j;
}

std::vector<BillLine> BillingRepository::templateLines(std::string_view linesJson) {
  // Malformed text throws here, as does a line below without its name, quantity, price, discount,
  // tax rate or tax flag. One bad line therefore fails the whole template, so no bill is made with
  // lines missing.
  const Payload list = Payload::parse(linesJson);
  if (!list.is_array()) throw RepositoryArgumentError("The lines of a repeat bill are a list.");
  std::vector<BillLine> lines;
  for (const auto& j : list) {
    BillLine l;
    l.itemId = optText(j, "item_id");
    l.name = j.at("name").get<std::string>();
    l.hsnSac = optText(j, "hsn_sac");
    l.unit = optText(j, "unit");
    if (l.unit && l.unit->empty()) l.unit.reset();
    l.qtyMilli = j.at("qty_milli").get<std::int64_t>();
    l.unitPricePaise = j.at("unit_price_paise").get<std::int64_t>();
    l.discountPaise = j.at("discount_paise").get<std::int64_t>();
    l.taxRateBp = j.at("tax_rate_bp").get<std::int64_t>();
    l.priceIncludesTax = j.at("price_includes_tax").get<bool>();
    l.unitSizeMilli = j.value("unit_size_milli", std::int64_t{1000});
    if (const auto it = j.find("details"); it != j.end() && it->is_object() && !it->empty()) {
      l.details = *it;
    }
    l.batchId = optText(j, "batch_id");
    lines.push_back(std::move(l));
  }
  return lines;
}

std::string BillingRepository::saveRepeatBill(const std::optional<std::string>& id,
                                              const std::vector<BillLine>& lines,
                                              const std::optional<std::string>& notes,
                                              const std::string& partyId,
                                              const RepeatSchedule& schedule) {
  require({"billing"});
  if (lines.empty()) throw RepositoryArgumentError("A repeat bill needs at least one line.");
  Payload p = templatePayload(lines, notes, partyId, schedule);
  if (id) {
    // An update leaves out the active flag and the maker device, so editing a paused template does
    // not start it again or move it to this computer.
    store_.record(op("repeat_bill", "update", *id, std::move(p)));
    return *id;
  }
  // A new template starts active and is made by the computer that created it.
  p["active"] = true;
  p["maker_device_id"] = makerDeviceId_;
  const std::string newTemplate = newId();
  store_.record(op("repeat_bill", "create", newTemplate, std::move(p)));
  return newTemplate;
}

void BillingRepository::setRepeatBillActive(const std::string& id, bool active) {
  require({"billing"});
  store_.record(op("repeat_bill", "update", id, {{"active", active}}));
}

// makeDueRepeatBills picks templates by maker_device_id, so changing it hands the making of later
// bills to the other device.
void BillingRepository::moveRepeatBill(const std::string& id, const std::string& makerDeviceId) {
  require({"billing"});
  store_.record(op("repeat_bill", "update", id, {{"maker_device_id", makerDeviceId}}));
}

void BillingRepository::deleteRepeatBill(const std::string& id) {
  require({"billing"});
  store_.record(op("repeat_bill", "delete", id, Payload::object()));
}

std::vector<std::string> BillingRepository::makeDueRepeatBills(
    const RepeatBillRefusalSink& onRefused) {
  std::vector<std::string> made;
  // Returns an empty list instead of throwing, unlike the operations above that demand the right.
  if (waitingForRestoreSync() || !canWrite_ || !can("billing")) return made;
  const std::string until = today();
  // Only templates assigned to this computer are taken, so two devices with the same data do not
  // both make their bills.
  const auto templates =
      db_.select(db_.repeatBills(),
                 "WHERE maker_device_id = ? AND active = 1 AND deleted_at IS NULL ORDER BY rowid",
                 {makerDeviceId_});
  if (templates.empty()) return made;
  const auto business = businessRow();
  // Without payment terms this is 0, and the bills below get no due date.
  const std::int64_t termsDays =
      business && business->paymentTermsDays ? *business->paymentTermsDays : 0;

  RefusalBook book(db_, onRefused);
  for (const auto& t : templates) {
    // A template whose party is deleted or not stored is passed over without a report. It stays
    // active, so its bills are tried again once the party is back.
    if (db_.query("SELECT 1 FROM parties WHERE id = ? AND deleted_at IS NULL", {t.partyId})
            .empty()) {
      continue;
    }
    // Declared outside the try because the loop below uses both; a failure while reading skips the
    // template before any bill is made.
    std::vector<std::string> dates;
    std::vector<BillLine> lines;
    try {
      lines = templateLines(t.lines);
      const auto schedule = RepeatSchedule::from(
          {t.frequency, t.weekday ? std::optional<int>(static_cast<int>(*t.weekday)) : std::nullopt,
           t.monthDay ? std::optional<int>(static_cast<int>(*t.monthDay)) : std::nullopt, t.startOn,
           t.endOn});
      // The newest bill of this template, whatever its status, marks how far it has come. The
      // query gives one row even without bills, with a null date, hence the check of the type.
      const auto last =
          db_.query("SELECT max(invoice_date) AS d FROM invoices WHERE repeat_bill_id = ?", {t.id});
      std::optional<std::string> lastDate;
      if (!last.empty() && std::holds_alternative<std::string>(last.front().at("d"))) {
        lastDate = std::get<std::string>(last.front().at("d"));
      }
      dates = schedule.dueDates(
          lastDate ? std::optional<std::string_view>(*lastDate) : std::nullopt, until);
    } catch (const std::exception& e) {
      // A template that cannot be read is reported once, not once per date.
      book.refused(t.id, "", e);
      continue;
    }
    for (const auto& date : dates) {
      // The same template and date give the same id on each run. A stored bill with that id, even
      // a cancelled one, means the date is done.
      const std::string billId = DeterministicId::repeat(t.id, date);
      if (!db_.query("SELECT 1 FROM invoices WHERE id = ?", {billId}).empty()) continue;
      BillOptions o;
      o.id = billId;
      // Ties the bill to its template; the next run finds its latest date through this field.
      o.repeatBillId = t.id;
      o.partyId = t.partyId;
      o.notes = t.notes;
      o.date = date;
      if (termsDays > 0) o.dueDate = addDays(date, termsDays);
      // PeriodClosed has its own handler ahead of the general one. Were it caught there, one
      // closed date would hold back the open dates after it on each run.
      try {
        made.push_back(createBill(lines, o));
      } catch (const PeriodClosed& e) {
        // Nothing can ever be billed on this date: go on with the next one.
        book.refused(t.id, date, e);
      } catch (const std::exception& e) {
        // Later dates wait for this one, or it would be passed over for good.
        book.refused(t.id, date, e);
        // With 1, 8 and 15 May due and the 8th refused, the bill of the 1st stands and the 15th is
        // not tried. The latest bill date stays 1 May, so the next run starts again at the 8th.
        break;
      }
    }
  }
  // Bills already made are kept and returned even when others were refused; the refusals are saved
  // only now, with the whole run known.
  book.keep();
  return made;
}

}  // namespace morvane
