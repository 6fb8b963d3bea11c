// Whether a bill has room for a return: a final bill of the kind the note returns, with
// as much of each line left as the note takes back, counting the final returns that
// stand against it. The local store checks it where a return is applied or restored, and
// the repository where a person restores one.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "data/local/app_database.h"

namespace morvane {

// The kind of note that returns goods of a bill of `kind` ("credit_note" for a sale,
// "debit_note" for a purchase), if bills of that kind take returns.
std::optional<std::string> returnKindOf(const std::string& kind);

// The thousandths each line of the bill has had taken back by the final returns that stand
// against it, by line id; a line nothing was returned of is not in it.
std::map<std::string, std::int64_t> returnedByLine(AppDatabase& db, const std::string& billId);

enum class ReturnRoom { Fits, BillNotFinal, MoreThanLeft };

// `taken` maps bill line ids to the thousandths the note takes back from each.
ReturnRoom returnRoom(AppDatabase& db, const std::string& billId, const std::string& noteType,
                      const std::map<std::string, std::int64_t>& taken);

// Whether a return in the recycle bin may come back: another return may have taken the
// same goods while it was there. Anything that is not a return of a bill fits.
ReturnRoom roomToRestore(AppDatabase& db, const Invoice& document);

}  // namespace morvane
