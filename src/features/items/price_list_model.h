// The rules of the price-list pages: who may change lists and prices, what the naming
// dialog's answer writes, how many products a list prices, the rows of one list, and the
// text of each price box with what leaving it writes. A box is filled only once the
// list's prices have arrived; until the user types in it, it follows the stored price,
// and leaving it writes only what was typed since it was filled.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/async_value.h"
#include "data/repositories/queries/queries.h"
#include "l10n/app_localizations.h"

namespace morvane {

// How the naming dialog closed: cancelled, with a delete request, or with a trimmed text.
struct PriceListAnswer {
  bool deleteRequest = false;
  std::string name;
};

struct PriceListWrite {
  enum class Kind { Save, Delete };
  Kind kind = Kind::Save;
  std::optional<std::string> id;  // none for a new list
  std::string name;
  bool operator==(const PriceListWrite&) const = default;
};

class PriceListsModel {
 public:
  static constexpr int kNameMax = 60;

  // Lists and prices change only where the computer may write and the rights that allow
  // changes include "items".
  static bool mayEdit(bool canWrite, const std::vector<std::string>& editRights);

  // What the dialog for the list (none for a new one) of presentName writes: nothing for
  // a cancel, an empty text or the present name again.
  static std::optional<PriceListWrite> afterNaming(const std::optional<std::string>& id,
                                                   const std::string& presentName,
                                                   const std::optional<PriceListAnswer>& answer);

  // The products priced in a list; 0 while its prices load.
  static std::int64_t priced(const AsyncValue<PriceMap>& prices);
};

struct PriceListProductRow {
  std::string itemId;
  std::string key;     // "price-row-" and the name
  std::string boxKey;  // "price-box-" and the name
  std::string name;
  std::string own;  // "Own price: ₹50 / pcs"
};

// What leaving a box does.
struct PriceBoxLeave {
  enum class Kind { Nothing, Invalid, Write };
  Kind kind = Kind::Nothing;
  std::optional<std::int64_t> pricePaise;  // for a write; none clears the price
  bool operator==(const PriceBoxLeave&) const = default;
};

class PriceListPricesModel {
 public:
  // The list's prices as they arrive; boxes not typed in take the new stored text.
  void setPrices(const PriceMap& prices);
  bool pricesLoaded() const { return prices_.has_value(); }
  std::optional<std::int64_t> stored(const std::string& itemId) const;

  static std::vector<PriceListProductRow> rows(const AppLocalizations& texts,
                                               const std::vector<ItemStock>& items);

  // The box's text, made from the stored price when first asked for; nothing until the
  // prices have arrived, since a box is made only then.
  std::optional<std::string> boxText(const std::string& itemId);
  void type(const std::string& itemId, const std::string& text);
  bool typed(const std::string& itemId) const;

  // Enter or the focus leaving the box. A box not typed in since it was filled writes
  // nothing; an unreadable amount writes nothing and keeps its text; an amount equal to
  // the stored one writes nothing. The box counts as filled again after anything but an
  // unreadable amount.
  PriceBoxLeave leave(const std::string& itemId);

  // 12345 paise as "123.45", 12300 as "123", none as "".
  static std::string priceText(std::optional<std::int64_t> paise);

 private:
  struct Box {
    std::string text;
    bool typed = false;
  };
  std::optional<std::map<std::string, std::int64_t>> prices_;
  std::map<std::string, Box> boxes_;
};

}  // namespace morvane
