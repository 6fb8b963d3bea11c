// Bills with taxed lines for the GST report tests: a business in state 27 and a helper that
// stores a final document with its lines, splitting each line's tax into IGST or CGST and
// SGST by the place of supply the way a saved bill carries it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/query_fixture.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/tax/gstin.h"

namespace morvane::query_test {

struct TaxedLine {
  std::int64_t rateBp = 1800;
  std::int64_t taxablePaise = 10000;
  std::optional<std::string> hsn = std::string("1006");
  std::int64_t qtyMilli = 1000;
  std::optional<std::string> supplyKind = std::nullopt;
  std::string unit = "pcs";
};

struct TaxedDoc {
  std::string id;
  std::string type = "sale";
  std::int64_t number = 1;
  std::string date = "2025-04-10";
  std::optional<std::string> partyId = std::nullopt;
  std::optional<std::string> placeOfSupply = std::nullopt;  // none: the home state
  std::vector<TaxedLine> lines = {TaxedLine{}};
  std::optional<std::int64_t> totalPaise = std::nullopt;  // none: the lines' totals
  std::optional<std::string> sourceId = std::nullopt;
  std::string seriesId = "s-inv";
  std::string status = "final";
  std::optional<std::string> firmId = std::nullopt;
  bool taxInCost = false;
};

class GstReportTest : public QueryTest {
 protected:
  void SetUp() override {
    standardShop();
    put(db->invoiceSeries(), seriesRow("s-cn", "CN"));
    db->execute("UPDATE business SET gstin = ?", {validGstin("27AAAAA0000A1Z")});
    Party registered = partyRow("reg", "Kiran Traders");
    registered.gstin = validGstin("29BBBBB1111B1Z");
    put(db->parties(), registered);
    put(db->parties(), partyRow("walkin", "Walk-in"));
  }

  static std::string validGstin(const std::string& first14) {
    return first14 + Gstin::checkDigit(first14);
  }

  // The tax of a line at its rate, all IGST when the supply crosses the state border.
  static void splitTax(InvoiceLine& l, bool interState) {
    const std::int64_t tax = l.taxablePaise * l.taxRateBp / 10000;
    l.igstPaise = interState ? tax : 0;
    l.cgstPaise = interState ? 0 : tax / 2;
    l.sgstPaise = interState ? 0 : tax - tax / 2;
    l.totalPaise = l.taxablePaise + tax;
  }

  void store(const TaxedDoc& d) {
    Invoice i = invoiceRow(d.id, d.type, d.number, d.date, 0, d.partyId);
    i.seriesId = d.seriesId;
    i.status = d.status;
    i.placeOfSupply = d.placeOfSupply;
    i.sourceDocumentId = d.sourceId;
    i.firmId = d.firmId;
    i.taxInCost = d.taxInCost;
    const bool interState = d.placeOfSupply && *d.placeOfSupply != "27";
    std::vector<InvoiceLine> lines;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < d.lines.size(); ++k) {
      const TaxedLine& t = d.lines[k];
      InvoiceLine l = lineRow(d.id + "-l" + std::to_string(k), d.id,
                              static_cast<std::int64_t>(k + 1), std::nullopt, t.qtyMilli);
      l.unit = t.unit;
      l.hsnSac = t.hsn;
      l.taxRateBp = t.rateBp;
      l.taxablePaise = t.taxablePaise;
      if (t.supplyKind) l.details = R"({"supply_kind":")" + *t.supplyKind + R"("})";
      splitTax(l, interState);
      i.subtotalPaise += l.taxablePaise;
      i.igstPaise += l.igstPaise;
      i.cgstPaise += l.cgstPaise;
      i.sgstPaise += l.sgstPaise;
      total += l.totalPaise;
      lines.push_back(l);
    }
    i.totalPaise = d.totalPaise.value_or(total);
    put(db->invoices(), i);
    for (const auto& l : lines) put(db->invoiceLines(), l);
  }

  // A March B2C large sale to another state (taxable 90,000, IGST 16,200) returned in full
  // on 29 April, and an April B2B sale within the state (CGST 90, SGST 90).
  void returnedLargeSaleAndALocalOne() {
    store({.id = "m1",
           .date = "2025-03-20",
           .partyId = "walkin",
           .placeOfSupply = "29",
           .lines = {TaxedLine{.taxablePaise = 9'000'000}}});  // IGST 16,200
    store({.id = "n1",
           .type = "credit_note",
           .date = "2025-04-29",
           .partyId = "walkin",
           .placeOfSupply = "29",
           .lines = {TaxedLine{.taxablePaise = 9'000'000}},
           .sourceId = "m1",
           .seriesId = "s-cn"});
    store(
        {.id = "a1", .number = 2, .partyId = "reg", .lines = {TaxedLine{.taxablePaise = 100'000}}});
  }

  ReportQueries reports{*db};
  const DateRange april{"2025-04-01", "2025-04-30"};
};

}  // namespace morvane::query_test
