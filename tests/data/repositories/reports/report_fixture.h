// A small business for the report tests, written through the operation log so that its
// journal lines and stock movements come from the posting rules, not from the test: a
// GST-regular business, one bill series, and builders of bills, payments and items.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/reports/report_queries.h"
#include "data/store/store_fixture.h"

namespace morvane::report_test {

// A line of qty units at unit price paise without tax: taxable = total = qty x price.
inline Payload plainLine(const std::string& id, std::optional<std::string> itemId,
                         std::int64_t qtyMilli, std::int64_t unitPricePaise) {
  Payload l = store_test::line(id, std::move(itemId), qtyMilli);
  const std::int64_t amount = qtyMilli * unitPricePaise / 1000;
  l["unit_price_paise"] = unitPricePaise;
  l["tax_rate_bp"] = 0;
  l["taxable_paise"] = amount;
  l["cgst_paise"] = 0;
  l["sgst_paise"] = 0;
  l["total_paise"] = amount;
  return l;
}

class ReportTest : public store_test::StoreTest {
 protected:
  void SetUp() override {
    db->execute(
        "INSERT INTO business (id, name, gst_mode, multi_firm, multi_godown, field_hlcs) VALUES "
        "('biz', 'Asha Stores', 'regular', 0, 0, '{}')");
    db->execute(
        "INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('series-1', 'INV', "
        "'d')");
  }

  void party(const std::string& id, const std::string& name, Payload more = Payload::object()) {
    more["name"] = name;
    more["type"] = "customer";
    apply(op("party", id, "create", more));
  }
  void item(const std::string& id, Payload more = Payload::object()) {
    more["name"] = "Item " + id;
    more["unit"] = "pcs";
    if (!more.contains("track_stock")) more["track_stock"] = true;
    apply(op("item", id, "create", more));
  }

  // A final document of untaxed lines; the totals are the lines' sums.
  void document(const std::string& id, const std::string& type, const std::string& date,
                std::vector<Payload> lines, std::optional<std::string> partyId = std::nullopt,
                Payload more = Payload::object()) {
    Payload p = documentPayload(type, date, std::move(lines), partyId, std::move(more));
    p["number"] = ++number_;
    numbers_[id] = number_;
    apply(op("invoice", id, "finalize", p));
  }
  // An edit of a saved document read at version baseVersion: its lines replaced, its number
  // kept.
  void edit(const std::string& id, std::int64_t baseVersion, const std::string& type,
            const std::string& date, std::vector<Payload> lines,
            std::optional<std::string> partyId = std::nullopt) {
    Payload p = documentPayload(type, date, std::move(lines), partyId, Payload::object());
    p["base_version"] = baseVersion;
    p["edited_at"] = "2025-04-20T10:00:00Z";
    p["number"] = numbers_.at(id);
    apply(op("invoice", id, "edit", p));
  }

  void payment(const std::string& id, std::optional<std::string> partyId, std::string direction,
               std::int64_t amountPaise, const std::string& date, std::string mode = "cash",
               Payload more = Payload::object()) {
    Payload p = {{"party_id", partyId ? Payload(*partyId) : Payload(nullptr)},
                 {"direction", std::move(direction)},
                 {"mode", std::move(mode)},
                 {"amount_paise", amountPaise},
                 {"paid_on", date},
                 {"allocations", nullptr}};
    for (auto& [key, value] : more.items()) p[key] = value;
    apply(op("payment", id, "create", p));
  }

 private:
  static Payload documentPayload(const std::string& type, const std::string& date,
                                 std::vector<Payload> lines,
                                 const std::optional<std::string>& partyId, Payload more) {
    std::int64_t total = 0;
    for (const Payload& l : lines) total += l["total_paise"].get<std::int64_t>();
    Payload p = store_test::bill(type, std::move(lines), date, partyId.value_or(""));
    if (!partyId) p["party_id"] = nullptr;
    p["subtotal_paise"] = total;
    p["cgst_paise"] = 0;
    p["sgst_paise"] = 0;
    p["total_paise"] = total;
    for (auto& [key, value] : more.items()) p[key] = value;
    return p;
  }

  std::int64_t number_ = 0;
  std::map<std::string, std::int64_t> numbers_;
};

}  // namespace morvane::report_test
