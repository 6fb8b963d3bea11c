/*
 * Holds the rules of a document list as plain functions of the list type, the filters, the rights
 * and the loaded bills. The filters take two paths: query() turns party, dates and search into
 * what the database is asked, while kept() applies dueOnly to the rows that came back. summary()
 * expects the rows kept() returned, so that its sums match the list on screen. Unknown types are
 * tolerated: they fall through to a general title and no new-document button.
 */
#include "features/documents/documents_model.h"

#include <algorithm>
#include <cstdint>

#include "core/money/money.h"
#include "data/local/values/json_text.h"

namespace morvane {

namespace {

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

// "2024-05-01" as "01/05/2024".
std::string chipDate(const std::string& ymd) {
  // The length is the one thing checked; text that is not 10 characters long is returned
  // unchanged.
  if (ymd.size() != 10) return ymd;
  return ymd.substr(8, 2) + "/" + ymd.substr(5, 2) + "/" + ymd.substr(0, 4);
}

}  // namespace

bool DocumentsModel::supplierSide() const {
  return type_ == "purchase" || type_ == "purchase_order" || type_ == "debit_note";
}

std::string DocumentsModel::title(const AppLocalizations& t) const {
  if (type_ == "sale") return t.billsLabel();
  if (type_ == "quotation") return t.quotations();
  if (type_ == "sale_order") return t.saleOrders();
  if (type_ == "delivery_challan") return t.challans();
  if (type_ == "purchase") return t.purchases();
  if (type_ == "purchase_order") return t.supplierOrders();
  if (type_ == "proforma") return t.advanceBills();
  if (type_ == "credit_note") return t.customerReturns();
  if (type_ == "debit_note") return t.returnsToSupplier();
  if (type_ == "cancelled") return t.cancelledBills();
  return t.recentBills();
}

std::optional<NewDocument> DocumentsModel::newDocument(const AppLocalizations& t,
                                                       const std::vector<std::string>& rights,
                                                       bool canWrite,
                                                       const std::string& gstMode) const {
  if (!canWrite) return std::nullopt;
  const bool billing = holds(rights, "billing");
  // The billing right includes the orders right, so a biller may also start quotations, sale
  // orders and proformas.
  const bool orders = billing || holds(rights, "orders");
  const bool purchases = holds(rights, "purchases");
  struct Entry {
    const char* type;
    bool allowed;
    std::string label;
    const char* path;
  };
  // One row per type that can be started here; a type without a row, such as debit_note, gets no
  // button. The credit_note row needs the billing right and a GST mode other than regular.
  const Entry entries[] = {
      {"sale", billing, t.newBill(), "/bill/new"},
      {"quotation", orders, t.newQuotation(), "/quotation/new"},
      {"sale_order", orders, t.newSaleOrder(), "/sale-order/new"},
      {"delivery_challan", billing, t.newChallan(), "/challan/new"},
      {"purchase", purchases, t.newPurchase(), "/purchase/new"},
      {"purchase_order", purchases, t.newSupplierOrder(), "/order/new"},
      {"proforma", orders, t.newAdvanceBill(), "/proforma/new"},
      {"credit_note", billing && gstMode != "regular", t.returnWithoutBill(), "/return/new"},
  };
  for (const auto& e : entries) {
    if (type_ == e.type) {
      if (!e.allowed) return std::nullopt;
      return NewDocument{e.label, e.path};
    }
  }
  return std::nullopt;
}

bool DocumentsModel::repeatBills(const std::vector<std::string>& rights) const {
  return type_ == "sale" && holds(rights, "billing");
}

bool DocumentsModel::billsFromOrders(const std::vector<std::string>& editRights,
                                     bool canWrite) const {
  return type_ == "sale_order" && canWrite && holds(editRights, "billing");
}

bool DocumentsModel::filtered(const DocumentFilters& filters) {
  // to and partyName do not count by themselves, and a search of blanks is no filter.
  return filters.partyId || filters.from || !json_text::trimmed(filters.search).empty() ||
         filters.dueOnly;
}

DocumentFilter DocumentsModel::query(const DocumentFilters& filters) const {
  DocumentFilter q;
  q.kind = type_;
  q.partyId = filters.partyId;
  q.from = filters.from;
  q.to = filters.to;
  std::string search = json_text::trimmed(filters.search);
  // A blank search leaves the field unset instead of asking for an empty text.
  if (!search.empty()) q.search = std::move(search);
  return q;
}

std::vector<BillSummary> DocumentsModel::kept(const std::vector<BillSummary>& documents,
                                              const DocumentFilters& filters) {
  if (!filters.dueOnly) return documents;
  std::vector<BillSummary> out;
  // Cancelled bills are dropped even if they still show a due amount.
  for (const auto& d : documents)
    if (d.invoice.status != "cancelled" && d.duePaise() > 0) out.push_back(d);
  return out;
}

std::string DocumentsModel::partyChip(const DocumentFilters& filters,
                                      const AppLocalizations& t) const {
  if (filters.partyName) return *filters.partyName;
  return supplierSide() ? t.filterAnySupplier() : t.filterAnyCustomer();
}

std::string DocumentsModel::datesChip(const DocumentFilters& filters, const AppLocalizations& t) {
  if (!filters.from || !filters.to) return t.filterAllDates();
  return t.periodRange(chipDate(*filters.from), chipDate(*filters.to));
}

std::string DocumentsModel::summary(const std::vector<BillSummary>& kept,
                                    const AppLocalizations& t) {
  // Cancelled bills are counted apart and add to no sum: live bills of 10000 and 5000 paise owing
  // 0 and 2000, plus one cancelled, give count 2, total 15000, due 2000 and cancelled 1. Zero due
  // and zero cancelled leave their parts out.
  std::int64_t count = 0, total = 0, due = 0, cancelled = 0;
  for (const auto& d : kept) {
    if (d.invoice.status == "cancelled") {
      ++cancelled;
      continue;
    }
    ++count;
    total += d.invoice.totalPaise;
    due += d.duePaise();
  }
  std::string text = t.docsCount(count) + " · " + Money(total).format();
  if (due > 0) text += " · " + t.dueAmount(Money(due).format());
  if (cancelled > 0) text += " · " + t.cancelledBills() + ": " + std::to_string(cancelled);
  return text;
}

}  // namespace morvane
