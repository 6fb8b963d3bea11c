// The stored code of every journal source, in member order.
#include "domain/posting/source_type.h"

#include <array>

namespace morvane {

namespace {

// Position alone ties a code to its member: kCodes[i] belongs to the member whose value is i, so a
// new pair must go in at the same place here and in the enum.
constexpr std::array<std::string_view, 23> kCodes{
    "invoice",
    "invoice_cancel",
    "purchase",
    "purchase_cancel",
    "payment",
    "payment_cancel",
    "staff_payment",
    "staff_payment_cancel",
    "expense",
    "expense_cancel",
    "money_movement",
    "money_movement_cancel",
    "credit_note",
    "credit_note_cancel",
    "debit_note",
    "debit_note_cancel",
    "commission",
    "commission_cancel",
    "tds",
    "tds_cancel",
    "tcs",
    "tcs_cancel",
    "opening",
};

// Holds only while opening stays the last member.
static_assert(kCodes.size() == SourceType::opening + 1);

}  // namespace

std::string_view SourceType::code() const { return kCodes[value_]; }

}  // namespace morvane
