// Live lists of parties and their prices. Party-wise prices are in use when the product
// switch "party_prices" says so, or, while it was never set, once a price list exists;
// the party's list prices then follow every change of parties, price lists and items.
#pragma once

#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

struct PartyPricesKey {
  std::string partyId;
  bool purchase = false;
  bool operator==(const PartyPricesKey&) const = default;
};

extern const Family<StreamProvider<std::vector<PartyBalance>>, std::string> partiesProvider;
extern const Family<StreamProvider<std::optional<Party>>, std::string> partyByIdProvider;
extern const Family<StreamProvider<std::vector<LastPrice>>, PartyPricesKey> partyLastPricesProvider;
extern const Family<StreamProvider<PriceMap>, std::string> partyOwnPricesProvider;
// The party's own prices, then those of its price list; one empty list while off.
extern const Family<StreamProvider<std::vector<LastPrice>>, std::string> partyListPricesProvider;
extern const Family<StreamProvider<std::vector<PartyOwnPrice>>, std::string>
    ownPricesOfItemProvider;
extern const StreamProvider<std::vector<PriceList>> priceListsProvider;
extern const Provider<bool> partyPricesOnProvider;
extern const Provider<bool> partyPricesEditProvider;

}  // namespace morvane
