// Where a user can go: the groups and entries of the side menu and the phone menu, and
// the settings list that the side menu's filter offers besides them. Both are plain
// tables built afresh from the visible rights and the business's multi-godown switch on
// every build of a menu, so an entry comes and goes with the rights at once. Labels and
// the words taken from text keys are in the texts' language; fixed words stay as written.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane {

class AppLocalizations;
class ProviderContainer;

struct Destination {
  std::string path;
  std::string icon;  // an icon theme name
  std::string label;
  std::vector<std::string> words;
  bool inSettings = false;

  // query is already trimmed and in lower case; a plain substring search of the label,
  // then of each word, each in lower case.
  bool matches(const std::string& query) const;
};

struct NavGroup {
  std::optional<std::string> id;  // none: the entries are always shown directly
  std::optional<std::string> label;
  std::string icon;
  std::vector<Destination> entries;
};

// What the tables depend on.
struct NavFacts {
  std::vector<std::string> rights;  // the visible rights
  bool multiGodown = false;         // false while the business row loads
};

std::vector<NavGroup> navGroups(const AppLocalizations& texts, const NavFacts& facts);
std::vector<Destination> settingsDestinations(const AppLocalizations& texts, const NavFacts& facts);

// The key of an entry's control: "nav" (or "find" for the settings list) and its path
// with every "/", "?", "=" and "%" turned into "-".
std::string destinationKey(const Destination& d);

// The facts as the open business has them now: the visible rights, and the business
// row's switch only when the rights hold "stock".
NavFacts navFactsOf(ProviderContainer& container);

}  // namespace morvane
