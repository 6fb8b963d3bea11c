// The stored code of every stock movement kind, in member order.
#include "domain/posting/stock_kind.h"

#include <array>

namespace morvane {

namespace {

constexpr std::array<std::string_view, 16> kCodes{
    "invoice",
    "invoice_cancel",
    "purchase",
    "purchase_cancel",
    "challan",
    "challan_cancel",
    "credit_note",
    "credit_note_cancel",
    "debit_note",
    "debit_note_cancel",
    "opening",
    "transfer_out",
    "transfer_in",
    "transfer_out_cancel",
    "transfer_in_cancel",
    "container_in",
};

static_assert(kCodes.size() == StockKind::containerIn + 1);

}  // namespace

std::string_view StockKind::code() const { return kCodes[value_]; }

}  // namespace morvane
