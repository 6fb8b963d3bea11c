// What the sync badge says and what a tap on it does, and the needs-attention list of
// changes the server refused: the row texts, which buttons a row offers, and the
// messages the retry and renumber flows end with. Pure: the badge and the dialog
// (sync_badge.h) feed it the providers' values and carry out what it decides.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/local/app_database.h"
#include "data/repositories/billing_repository.h"
#include "data/sync/sync_status.h"
#include "l10n/app_localizations.h"

namespace morvane {

enum class SyncBadgeIcon { needsAttention, syncing, offline, done, upload };

struct SyncBadgeState {
  SyncBadgeIcon icon = SyncBadgeIcon::done;
  std::string text;  // also the tooltip
  bool opensNeedsAttention = false;
  bool operator==(const SyncBadgeState&) const = default;
};

class SyncBadgeModel {
 public:
  // status: none while the engine has given none yet; waiting: the outbox count, none
  // while unknown (counts as 0).
  static SyncBadgeState state(const AppLocalizations& texts,
                              const std::optional<SyncStatus>& status,
                              std::optional<std::int64_t> waiting, std::size_t refusals);

  // A tap: with refusals it opens the list; otherwise it shows the text and then asks
  // for a sync through syncNow.
  struct Tap {
    std::function<void()> openNeedsAttention;
    std::function<void(const std::string&)> showText;
    std::function<void()> syncNow;
  };
  static void tap(const SyncBadgeState& state, const Tap& tap);

  // The message after a refresh, from the sync status as it stands then.
  static std::string refreshMessage(const AppLocalizations& texts,
                                    const std::optional<SyncStatus>& status);
};

// The refusal in the user's words, by the server's reason code.
std::string rejectionReason(const AppLocalizations& texts, const std::string& code);
// The row title: what kind of change it was, with its amount where the payload has one.
// A payload that is absent or not a JSON object counts as an empty object.
// A change that lost to another counter's change of the same state reads as what it did
// to which document ("Edit of Bill A-0012 ₹177.00"), from its payload and the document
// facts kept with it.
std::string rejectionTitle(const AppLocalizations& texts, const SyncRejection& rejection);
// Why a refusal stands: by its reason code, and for a change that lost, with the time of
// the change that won (else the time the loss was found) in the viewer's language.
std::string rejectionReason(const AppLocalizations& texts, const SyncRejection& rejection);
// Whether another counter's change of the same document was kept in this one's place.
bool lostToAnotherCounter(const SyncRejection& rejection);

class NeedsAttentionModel {
 public:
  struct Row {
    std::string opId;
    std::string title;
    std::string reason;
    // cannotRetry's text for a refusal kept without its payload; empty otherwise.
    std::string cannotRetry;
    bool renumber = false;
    bool retry = false;
    // A change kept as lost: it cannot be sent again, only dismissed once read.
    bool dismiss = false;
  };

  // canRenumber: the repository's answer for one refusal.
  static std::vector<Row> rows(const AppLocalizations& texts,
                               const std::vector<SyncRejection>& rejections,
                               const std::function<bool(const SyncRejection&)>& canRenumber);

  // After Try again: whether the refusals read afterwards still hold the operation.
  static bool stillRefused(const std::vector<SyncRejection>& after, const std::string& opId);
  static std::string retryMessage(const AppLocalizations& texts, bool stillRefused);

  // What a give-a-new-number run found; needsInternet when the number could not be
  // asked of the server (nothing else was done then).
  struct RenumberOutcome {
    bool needsInternet = false;
    Renumbered renumbered;
    bool stillRefused = false;
  };
  // The text of the "New number given" dialog.
  static std::string newNumberText(const AppLocalizations& texts, const RenumberOutcome& outcome);
  // The page of the renumbered document: "/bill/<id>" for a bill, "/payment/<id>" else.
  static std::string documentRoute(const SyncRejection& rejection);

  // The run itself, off the UI thread: renumber, send the moved operations again and
  // read the refusals afterwards. NeedsInternetToNumber ends it with needsInternet;
  // any other failure passes out.
  struct RenumberCalls {
    std::function<Renumbered(const std::string&)> renumberRefused;
    std::function<void(const std::vector<std::string>&)> retryAll;
    std::function<std::vector<SyncRejection>()> readRejections;
  };
  static RenumberOutcome renumber(const RenumberCalls& calls, const std::string& opId);
};

}  // namespace morvane
