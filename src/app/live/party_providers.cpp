// The list prices are a one-time read that joins several tables; a live query over
// those tables runs it again on the database worker after each change of any of them.
#include "app/live/party_providers.h"

#include <algorithm>

#include "app/business/product_settings_providers.h"
#include "app/live/live_family.h"

namespace morvane {

const Family<StreamProvider<std::vector<PartyBalance>>, std::string> partiesProvider =
    liveFamily<std::vector<PartyBalance>, std::string>(
        "partiesProvider",
        [](Ref&, const Queries& q, const std::string& search) { return q.parties(search); });

const Family<StreamProvider<std::optional<Party>>, std::string> partyByIdProvider =
    liveFamily<std::optional<Party>, std::string>(
        "partyByIdProvider",
        [](Ref&, const Queries& q, const std::string& id) { return q.party(id); });

const Family<StreamProvider<std::vector<LastPrice>>, PartyPricesKey> partyLastPricesProvider =
    liveFamily<std::vector<LastPrice>, PartyPricesKey>(
        "partyLastPricesProvider", [](Ref&, const Queries& q, const PartyPricesKey& key) {
          return q.partyLastPrices(key.partyId, key.purchase);
        });

const Family<StreamProvider<PriceMap>, std::string> partyOwnPricesProvider =
    liveFamily<PriceMap, std::string>("partyOwnPricesProvider",
                                      [](Ref&, const Queries& q, const std::string& partyId) {
                                        return q.partyOwnPrices(partyId);
                                      });

// Written out rather than made with liveFamily, because the member must decide whether party
// prices are in use before it opens any query.
const Family<StreamProvider<std::vector<LastPrice>>, std::string> partyListPricesProvider(
    "partyListPricesProvider", [](const std::string& partyId) {
      return StreamProvider<std::vector<LastPrice>>(
          [partyId](Ref& ref, AsyncSink<std::vector<LastPrice>> sink) {
            // While off, one empty list is sent and nothing listens; the stream still has a value,
            // so watchers don't wait. The switch is watched, so turning it on builds the member
            // again and goes on to the query.
            if (!ref.select(partyPricesOnProvider, [](bool on) { return on; })) {
              sink.data({});
              return;
            }
            auto queries = ref.watch(queriesProvider);
            // A copy for the read below, which outlives this function. The shared pointer itself
            // goes to followLive, which holds it until the listening has ended.
            const Queries q = *queries;
            LiveQuery<std::vector<LastPrice>> feed(
                q.database(),
                {"parties", "price_lists", "price_list_prices", "party_prices", "items"},
                [q, partyId] { return q.partyListPrices(partyId); });
            followLive(ref, std::move(sink), std::move(feed), queries);
          });
    });

const Family<StreamProvider<std::vector<PartyOwnPrice>>, std::string> ownPricesOfItemProvider =
    liveFamily<std::vector<PartyOwnPrice>, std::string>(
        "ownPricesOfItemProvider", [](Ref&, const Queries& q, const std::string& itemId) {
          return q.ownPricesOfItem(itemId);
        });

const StreamProvider<std::vector<PriceList>> priceListsProvider =
    liveStream<std::vector<PriceList>>("priceListsProvider",
                                       [](Ref&, const Queries& q) { return q.priceLists(); });

// Answers in two steps: a stored switch decides alone, and only without one does the existence of
// a price list count.
const Provider<bool> partyPricesOnProvider("partyPricesOnProvider", [](Ref& ref) {
  const auto stored = ref.select(savedProductSettingsProvider, [](const ProductSettings& s) {
    const auto& switches = s.switches();
    // Searches the stored entries themselves to tell three cases apart: no entry gives nullopt, an
    // entry gives its true or false. A plain on/off answer would merge "never set" with "off".
    const auto it = std::find_if(switches.begin(), switches.end(),
                                 [](const auto& entry) { return entry.first == "party_prices"; });
    return it == switches.end() ? std::optional<bool>() : std::optional<bool>(it->second);
  });
  // A stored false wins even when price lists exist. The test is on the optional being filled, not
  // on the value in it.
  if (stored) return *stored;
  // Reduced to a bool, so further lists rebuild nothing: with no switch stored, 0 lists gives
  // false, 1 gives true, and a second leaves it true. Lists still loading or failed count as off.
  return ref.select(priceListsProvider, [](const AsyncValue<std::vector<PriceList>>& lists) {
    const auto* loaded = lists.valueOrNull();
    return loaded && !loaded->empty();
  });
});

// Follows partyPricesOnProvider unchanged, so editing is offered exactly while the prices are in
// use.
const Provider<bool> partyPricesEditProvider("partyPricesEditProvider", [](Ref& ref) {
  return ref.watch(partyPricesOnProvider);
});

}  // namespace morvane
