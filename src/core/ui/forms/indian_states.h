// The Indian states and union territories by two-digit GST state code, in the order of
// the GST state table (by name, then the two special codes), with the lookups the
// forms share: a state's name, the state of a GSTIN and the one-line address. A screen
// shows a state by its name in the person's language; the English name is the table's.
#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace morvane {

struct IndianState {
  QString code;  // two characters, "04"
  QString name;  // the table's English name
};

class AppLocalizations;

const std::vector<IndianState>& indianStates();

// The name of the state with the code; the empty text for none or an unknown code.
QString stateName(const std::optional<QString>& code);

// The same in the texts' language.
QString stateName(const AppLocalizations& texts, const std::optional<QString>& code);

// The first two characters of a valid GSTIN (after trimming and upper-casing) when
// they are a code of the table; nothing otherwise.
std::optional<QString> stateFromGstin(const QString& text);

// The address and "PIN " with the PIN code, those given, joined with ", "; nothing
// when both are missing. A given empty text still counts.
std::optional<QString> addressLine(const std::optional<QString>& address,
                                   const std::optional<QString>& pincode);

}  // namespace morvane
