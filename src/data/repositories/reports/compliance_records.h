// The rows of the compliance registers: scheduled drugs sold, GST months marked as filed,
// cancelled bills, bills changed after saving, and the TDS and TCS cut on bills and
// payments. ReportQueries makes them for the register reports; plain values, money in paise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time/date_time.h"

namespace morvane {

struct ScheduleRow {
  std::string date;
  std::string number;
  std::string name;
  std::string schedule;
  std::int64_t qtyMilli = 0;  // thousandths of the line's own unit
  std::string unit;
  std::optional<std::string> batch;
  std::optional<std::string> prescription;  // the bill's prescription JSON as stored
  bool operator==(const ScheduleRow&) const = default;
};

struct FiledMonth {
  std::string id;
  std::string period;  // year-month
  std::string returnType;
  std::string filedOn;
  std::optional<std::string> arn;
  std::int64_t bills = 0;  // final sale bills of the whole month
  std::int64_t totalPaise = 0;
  bool operator==(const FiledMonth&) const = default;
};

struct CancelledBill {
  std::string id;
  std::string date;
  std::string number;
  std::string party;  // party name, else walk-in name, else empty
  std::int64_t totalPaise = 0;
  std::optional<DateTime> cancelledAt;
  std::optional<std::string> reason;
  bool operator==(const CancelledBill&) const = default;
};

struct EditedBill {
  std::string id;
  std::string date;
  std::string number;
  std::string party;
  std::string editedBy;  // empty when none was recorded
  std::int64_t totalPaise = 0;
  std::int64_t version = 0;
  std::optional<std::int64_t> firstTotalPaise;  // none without a version-1 snapshot
  std::optional<DateTime> editedAt;
  bool afterFiling = false;
  bool operator==(const EditedBill&) const = default;
};

struct TdsTcsRow {
  std::string kind;  // "tds" or "tcs"
  std::string date;
  bool onBill = false;
  std::optional<std::string> number;  // bill number, or the payment's reference
  std::optional<std::string> supplierBillNumber;
  std::string party;
  std::optional<std::string> pan;
  std::optional<std::int64_t> basePaise;  // none for payments
  std::int64_t milliPct = 0;
  std::int64_t paise = 0;                    // below 0 for what a return gives back
  std::optional<std::string> againstNumber;  // a return's: the number of its bill
  bool operator==(const TdsTcsRow&) const = default;
};

}  // namespace morvane
