// Narrows this computer's copy of the documents to the firms the user may see, when the
// server's firm scope shrinks. Called by the sync engine inside the transaction that
// stores the new scope. The allowed ids come from the server, so they are bound (as one
// JSON list) and never written into the SQL text.
#pragma once

#include <string>
#include <vector>

#include "data/local/app_database.h"

namespace morvane {

// Deletes the bills, their lines, versions and allocations, the payments, expenses,
// stock transfers, stock movements (with their serial entries) and journal lines of every
// firm not in allowedFirmIds; a row without a firm belongs to the business's first firm.
// Journal lines whose source has no firm of its own (staff payments, money movements,
// opening balances of parties and money accounts) stay, as do master rows.
void dropOtherFirms(AppDatabase& db, const std::string& businessId,
                    const std::vector<std::string>& allowedFirmIds);

}  // namespace morvane
