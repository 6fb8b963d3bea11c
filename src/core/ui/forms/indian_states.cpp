// A Qt view of the domain's GST state table, built once; the table itself and the
// GSTIN check belong to the tax rules.
#include "core/ui/forms/indian_states.h"

#include <QStringList>

#include "domain/tax/gst_states.h"
#include "domain/tax/gstin.h"

namespace morvane {

namespace {

QString fromView(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

const std::vector<IndianState>& indianStates() {
  static const std::vector<IndianState> states = [] {
    std::vector<IndianState> out;
    for (const GstState& s : GstStates::all()) out.push_back({fromView(s.code), fromView(s.name)});
    return out;
  }();
  return states;
}

QString stateName(const std::optional<QString>& code) {
  if (!code) return {};
  for (const IndianState& s : indianStates()) {
    if (s.code == *code) return s.name;
  }
  return {};
}

std::optional<QString> stateFromGstin(const QString& text) {
  const std::string gstin = text.trimmed().toUpper().toStdString();
  if (!Gstin::isValid(gstin)) return std::nullopt;
  const QString code = QString::fromStdString(gstin.substr(0, 2));
  for (const IndianState& s : indianStates()) {
    if (s.code == code) return code;
  }
  return std::nullopt;
}

std::optional<QString> addressLine(const std::optional<QString>& address,
                                   const std::optional<QString>& pincode) {
  QStringList parts;
  if (address) parts.append(*address);
  if (pincode) parts.append(QStringLiteral("PIN ") + *pincode);
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(", "));
}

}  // namespace morvane
