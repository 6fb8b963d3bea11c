// What the documents list decides, without widgets: its title and new-document button by
// list type, the filters and the query they make, the due-only cut made on the screen,
// the chips' texts and the summary line shown while any filter is set.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/live/document_providers.h"
#include "data/repositories/queries/bill_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct DocumentFilters {
  std::optional<std::string> partyId = std::nullopt;
  std::optional<std::string> partyName = std::nullopt;
  std::optional<std::string> from = std::nullopt;  // year-month-day, with to
  std::optional<std::string> to = std::nullopt;
  std::string search;
  bool dueOnly = false;
};

struct NewDocument {
  std::string label;
  std::string path;
};

class DocumentsModel {
 public:
  explicit DocumentsModel(std::string type) : type_(std::move(type)) {}

  const std::string& type() const { return type_; }
  bool supplierSide() const;
  bool carriesMoney() const { return type_ == "sale" || type_ == "purchase"; }

  std::string title(const AppLocalizations& t) const;
  // gstMode is the business row's GST mode text.
  std::optional<NewDocument> newDocument(const AppLocalizations& t,
                                         const std::vector<std::string>& rights, bool canWrite,
                                         const std::string& gstMode) const;
  bool repeatBills(const std::vector<std::string>& rights) const;
  bool billsFromOrders(const std::vector<std::string>& editRights, bool canWrite) const;

  static bool filtered(const DocumentFilters& filters);
  // The filtered list's query (due only stays on the screen).
  DocumentFilter query(const DocumentFilters& filters) const;
  static std::vector<BillSummary> kept(const std::vector<BillSummary>& documents,
                                       const DocumentFilters& filters);

  std::string partyChip(const DocumentFilters& filters, const AppLocalizations& t) const;
  static std::string datesChip(const DocumentFilters& filters, const AppLocalizations& t);
  // Over the documents kept: count and sum of the live ones, what they still owe, and how
  // many are cancelled.
  static std::string summary(const std::vector<BillSummary>& kept, const AppLocalizations& t);

 private:
  std::string type_;
};

}  // namespace morvane
