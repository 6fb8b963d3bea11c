// The transport dialog's form: the texts of its boxes, the chosen LR date and mode, the
// checks run when "Done" is pressed and the Transport they give, and the one-line summary
// the details block shows for a bill's transport.
#pragma once

#include <optional>
#include <string>

#include "domain/billing/transport.h"
#include "l10n/app_localizations.h"

namespace morvane {

class TransportForm {
 public:
  static constexpr std::int64_t kMaxKm = 4000;

  explicit TransportForm(const Transport& current = {});

  std::string transporter;
  std::string vehicle;
  std::string lrNo;
  std::optional<std::string> lrDate;  // year-month-day
  std::optional<std::string> mode;
  std::string km;

  // The messages of the failed checks, shown under their boxes after done().
  std::optional<std::string> vehicleError;
  std::optional<std::string> kmError;

  // The transport the form holds, or nothing (with the messages set) when a check fails.
  std::optional<Transport> done(const AppLocalizations& texts);
  // The LR date as the button shows it: day/month/year, else "LR date".
  std::string lrDateText(const AppLocalizations& texts) const;

  // "Add transport details" for an empty transport, else its printed texts joined.
  static std::string summary(const AppLocalizations& texts, const Transport& transport);
};

}  // namespace morvane
