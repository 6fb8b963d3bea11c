// Ctrl+key is written Qt::CTRL: Qt maps it to Command on macOS. A binding without
// modifiers fires only while none is held, which QShortcut does by itself.
#include "features/home/shortcut_table.h"

#include <algorithm>

#include "app/business/rights_providers.h"
#include "app/state/providers.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

bool holds(const std::vector<std::string>& rights, const char* right) {
  return std::find(rights.begin(), rights.end(), right) != rights.end();
}

}  // namespace

// Without write permission all three flags are false, whatever the rights. Otherwise "collection"
// alone gives only mayTakeMoneyIn, whereas "billing" alone gives both mayBill and mayTakeMoneyIn.
ShortcutFlags shortcutFlags(bool canWrite, const std::vector<std::string>& rights) {
  if (!canWrite) return {};
  return {holds(rights, "billing"), holds(rights, "billing") || holds(rights, "collection"),
          holds(rights, "purchases")};
}

ShortcutFlags shortcutFlagsOf(ProviderContainer& container) {
  return shortcutFlags(container.read(canWriteProvider), container.read(editRightsProvider));
}

// The bindings are fixed here from the flags, so changed flags need a new table. With all flags
// false, search, the sheet, back and the three text sizes remain.
ShortcutTable::ShortcutTable(ShortcutFlags flags) : flags_(flags) {
  using A = ShortcutAction;
  if (flags.mayBill) {
    bindings_.push_back({A::newBill, {QKeySequence(Qt::CTRL | Qt::Key_N)}});
    bindings_.push_back({A::quickCounter, {QKeySequence(Qt::Key_F2)}});
  }
  bindings_.push_back({A::search, {QKeySequence(Qt::CTRL | Qt::Key_K)}});
  if (flags.mayTakeMoneyIn) bindings_.push_back({A::moneyIn, {QKeySequence(Qt::Key_F3)}});
  if (flags.mayPayOut) bindings_.push_back({A::moneyOut, {QKeySequence(Qt::Key_F4)}});
  bindings_.push_back({A::sheet, {QKeySequence(Qt::Key_F1)}});
  bindings_.push_back({A::back, {QKeySequence(Qt::Key_Escape)}});
  // One action needs several sequences because plus is typed differently: unshifted on the equals
  // key, with Shift, as a plus key of its own, or on the keypad, which Qt reports with an extra
  // modifier.
  bindings_.push_back(
      {A::textBigger,
       {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal),
        QKeySequence(Qt::CTRL | Qt::Key_Plus),
        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)}});
  bindings_.push_back({A::textSmaller,
                       {QKeySequence(Qt::CTRL | Qt::Key_Minus),
                        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)}});
  bindings_.push_back({A::textNormal, {QKeySequence(Qt::CTRL | Qt::Key_0)}});
}

bool ShortcutTable::has(ShortcutAction action) const {
  return std::any_of(bindings_.begin(), bindings_.end(),
                     [&](const ShortcutBinding& b) { return b.action == action; });
}

// The rows are written out from the flags, not derived from bindings_, so a shortcut added or
// changed in the constructor must be changed here as well.
std::vector<ShortcutTable::SheetRow> ShortcutTable::sheetRows(const AppLocalizations& t) const {
  std::vector<SheetRow> rows;
  if (flags_.mayBill) {
    rows.push_back({shortcutLabel("N"), t.newBill()});
    rows.push_back({"F2", t.quickCounter()});
  }
  rows.push_back({shortcutLabel("K"), t.search()});
  if (flags_.mayTakeMoneyIn) rows.push_back({"F3", t.receivePayment()});
  if (flags_.mayPayOut) rows.push_back({"F4", t.payOut()});
  rows.push_back({"Esc", t.backOrClose()});
  // Two actions share this row. The second sign is the typographic minus, for display only; the
  // binding itself uses Key_Minus.
  rows.push_back({shortcutLabel("+") + " / " + shortcutLabel("\u2212"),
                  t.textBigger() + " / " + t.textSmaller()});
  rows.push_back({shortcutLabel("0"), t.textNormal()});
  rows.push_back({"F1", t.thisList()});
  return rows;
}

std::string shortcutLabel(const std::string& key) {
  // The native text of Ctrl+N without its key: "Ctrl+" here, "⌘" on macOS.
  const QString n = QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText);
  // Dropping the last character removes the N: "Ctrl+N" becomes "Ctrl+", and with the key "K" the
  // label is "Ctrl+K".
  return n.chopped(1).toStdString() + key;
}

}  // namespace morvane
