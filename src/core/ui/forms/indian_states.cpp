// A Qt view of the domain's GST state table, built once; the table itself and the
// GSTIN check belong to the tax rules.
#include "core/ui/forms/indian_states.h"

#include <QStringList>

#include "domain/tax/gst_states.h"
#include "domain/tax/gstin.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

// Passes the length along, since a string_view need not end in a zero byte.
QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

const std::vector<IndianState>& indianStates() {
  // Filled on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<IndianState> states = [] {
    std::vector<IndianState> out;
    for (const GstState& s : GstStates::all()) out.push_back({fromView(s.code), fromView(s.name)});
    return out;
  }();
  return states;
}

// Gives the name as the domain's table spells it, in no chosen language. The code must match
// exactly, leading zero included: "7" does not find "07". A missing or unknown code gives an empty
// string.
QString stateName(const std::optional<QString>& code) {
  if (!code) return {};
  for (const IndianState& s : indianStates()) {
    if (s.code == *code) return s.name;
  }
  return {};
}

QString stateName(const AppLocalizations& texts, const std::optional<QString>& code) {
  using Name = std::string (AppLocalizations::*)() const;
  // Holds pointers to the text methods and not the texts themselves, so one static table serves
  // whichever language is passed in. It is separate from the domain's table: a state added there
  // needs an entry here too, or its name comes out empty, as it does now for 25 and 28.
  static const std::vector<std::pair<QString, Name>> names = {
      {"01", &AppLocalizations::gstState01}, {"02", &AppLocalizations::gstState02},
      {"03", &AppLocalizations::gstState03}, {"04", &AppLocalizations::gstState04},
      {"05", &AppLocalizations::gstState05}, {"06", &AppLocalizations::gstState06},
      {"07", &AppLocalizations::gstState07}, {"08", &AppLocalizations::gstState08},
      {"09", &AppLocalizations::gstState09}, {"10", &AppLocalizations::gstState10},
      {"11", &AppLocalizations::gstState11}, {"12", &AppLocalizations::gstState12},
      {"13", &AppLocalizations::gstState13}, {"14", &AppLocalizations::gstState14},
      {"15", &AppLocalizations::gstState15}, {"16", &AppLocalizations::gstState16},
      {"17", &AppLocalizations::gstState17}, {"18", &AppLocalizations::gstState18},
      {"19", &AppLocalizations::gstState19}, {"20", &AppLocalizations::gstState20},
      {"21", &AppLocalizations::gstState21}, {"22", &AppLocalizations::gstState22},
      {"23", &AppLocalizations::gstState23}, {"24", &AppLocalizations::gstState24},
      {"26", &AppLocalizations::gstState26}, {"27", &AppLocalizations::gstState27},
      {"29", &AppLocalizations::gstState29}, {"30", &AppLocalizations::gstState30},
      {"31", &AppLocalizations::gstState31}, {"32", &AppLocalizations::gstState32},
      {"33", &AppLocalizations::gstState33}, {"34", &AppLocalizations::gstState34},
      {"35", &AppLocalizations::gstState35}, {"36", &AppLocalizations::gstState36},
      {"37", &AppLocalizations::gstState37}, {"38", &AppLocalizations::gstState38},
      {"96", &AppLocalizations::gstState96}, {"97", &AppLocalizations::gstState97},
  };
  if (!code) return {};
  for (const auto& [at, name] : names)
    if (at == *code) return QString::fromStdString((texts.*name)());
  return {};
}

// Spaces around the text and lower-case letters are accepted. The whole number must pass the check
// before its first two characters are taken as the state code.
std::optional<QString> stateFromGstin(const QString& text) {
  const std::string gstin = text.trimmed().toUpper().toStdString();
  if (!Gstin::isValid(gstin)) return std::nullopt;
  const QString code = QString::fromStdString(gstin.substr(0, 2));
  // The code must also be in the state table, so a code returned from here can be found in
  // indianStates().
  for (const IndianState& s : indianStates()) {
    if (s.code == code) return code;
  }
  return std::nullopt;
}

// Joins the parts that are present: "12 MG Road" and "560001" give "12 MG Road, PIN 560001", and
// the pincode alone gives "PIN 560001". With neither, the result is nothing and not an empty line.
std::optional<QString> addressLine(const std::optional<QString>& address,
                                   const std::optional<QString>& pincode) {
  QStringList parts;
  if (address) parts.append(*address);
  if (pincode) parts.append(QStringLiteral("PIN ") + *pincode);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(", "));
}

}  // namespace morvane
