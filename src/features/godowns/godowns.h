// The places a shop keeps stock in: the shop itself (no godown, shown as "Main Godown")
// and, while several godowns are on, its godowns. Gives the godown lists, this
// computer's counter godown (kept per business in the device preferences), the stock
// of an item or a place, the name of a place, the firms offered as places, and the
// entries of the godown dropdown as a plain function. UI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/providers.h"
#include "data/local/tables.h"

namespace morvane {

class AppLocalizations;

// Active godowns by name while several godowns are on; empty otherwise.
extern const StreamProvider<std::vector<Godown>> godownsProvider;
// Every godown, inactive ones included, by name.
extern const StreamProvider<std::vector<Godown>> allGodownsProvider;

// "counter_godown." and the business id (empty without one).
std::string counterGodownKey(const std::string& businessId);

class CounterGodown : public AsyncNotifier<std::optional<std::string>> {
 public:
  void build(Ref& ref, AsyncSink<std::optional<std::string>> result) override;
  // Stores the godown (none sells from the shop again), then publishes it.
  void set(const std::optional<std::string>& godownId);
};
extern const AsyncNotifierProvider<CounterGodown> counterGodownProvider;

using StockByPlace = std::map<std::optional<std::string>, std::int64_t>;
// By place scope: item id to its stock there, in thousandths of its main unit.
extern const Family<StreamProvider<std::map<std::string, std::int64_t>>, std::string>
    stockInPlaceProvider;
// By item id: firm id (none for rows without one) to the item's stock.
extern const Family<StreamProvider<StockByPlace>, std::string> stockByFirmProvider;
// By item id: godown id (none for the shop) to the item's stock.
extern const Family<StreamProvider<StockByPlace>, std::string> stockByGodownProvider;

// "Main Godown" for none, else the name of that godown in the list, else "".
std::string godownName(const AppLocalizations& texts, const std::vector<Godown>& godowns,
                       const std::optional<std::string>& godownId);

// The godown a new bill or stock entry of this computer uses for the firm (none: the
// current firm): the stored counter godown while it is active and of that firm, else
// none, the shop. Reads once.
std::optional<std::string> counterGodown(ProviderContainer& container,
                                         std::optional<std::string> firmId = std::nullopt);

// A dropdown entry: its value and its label.
using PlaceEntry = std::pair<std::optional<std::string>, std::string>;

// With two firms or more allowed, one place per firm: "firm1:" and the id for the
// business's first firm (which also owns the rows without a firm), "firm:" and the id
// for the others.
extern const Provider<std::vector<PlaceEntry>> firmPlacesProvider;

struct GodownChoice {
  std::optional<std::string> value;                      // the godown id, none for the shop
  std::optional<std::string> leaveOut = std::nullopt;    // "" leaves out the shop
  std::optional<std::string> sameFirmAs = std::nullopt;  // only godowns of its firm
};

// What the dropdown shows as chosen: the value when it is offered, else the shop.
std::optional<std::string> offeredGodown(const std::vector<Godown>& godowns,
                                         const GodownChoice& choice);
// What a save passes on for a godown choice: the chosen godown while the live list of the
// moment offers it, else none, the shop that the dropdown then shows; the choice as it is
// while the list has not come.
std::optional<std::string> godownToSave(ProviderContainer& container, const GodownChoice& choice);
// The entries of the dropdown, the shop first unless left out.
std::vector<PlaceEntry> godownEntries(const AppLocalizations& texts,
                                      const std::vector<Godown>& godowns,
                                      const GodownChoice& choice);

}  // namespace morvane
