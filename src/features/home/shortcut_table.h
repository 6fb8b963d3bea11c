// The application's keyboard shortcuts as data: which bindings exist for the three
// flags of the frame (may bill, may take money in, may pay out) and the rows of the
// shortcut sheet. The desktop frame binds the actions; nothing here touches widgets.
#pragma once

#include <QKeySequence>

#include <string>
#include <vector>

namespace morvane {

class AppLocalizations;
class ProviderContainer;

struct ShortcutFlags {
  bool mayBill = false;
  bool mayTakeMoneyIn = false;
  bool mayPayOut = false;
  bool operator==(const ShortcutFlags&) const = default;
};

// The flags from the computer's write permission and the user's edit rights.
ShortcutFlags shortcutFlags(bool canWrite, const std::vector<std::string>& editRights);
ShortcutFlags shortcutFlagsOf(ProviderContainer& container);

enum class ShortcutAction {
  newBill,
  quickCounter,
  search,
  moneyIn,
  moneyOut,
  sheet,
  back,
  textBigger,
  textSmaller,
  textNormal,
};

struct ShortcutBinding {
  ShortcutAction action;
  std::vector<QKeySequence> keys;
};

class ShortcutTable {
 public:
  explicit ShortcutTable(ShortcutFlags flags);

  const std::vector<ShortcutBinding>& bindings() const { return bindings_; }
  bool has(ShortcutAction action) const;

  struct SheetRow {
    std::string keys;
    std::string text;
  };
  // The sheet's rows in order, for the flags.
  std::vector<SheetRow> sheetRows(const AppLocalizations& texts) const;

 private:
  ShortcutFlags flags_;
  std::vector<ShortcutBinding> bindings_;
};

// The label of a Ctrl or Cmd shortcut on screen, in the platform's own text: "Ctrl+N"
// here, "⌘N" on macOS.
std::string shortcutLabel(const std::string& key);

}  // namespace morvane
