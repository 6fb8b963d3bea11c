// The rules of the phone home, without widgets: the quick links a user gets and the
// contents of a recent-bill card (name, chip, date, amount due and its tone, share).
#pragma once

#include <string>
#include <vector>

#include "core/ui/format/money_tone.h"
#include "data/repositories/queries/bill_records.h"

namespace morvane {

class AppLocalizations;

enum class QuickLinkAction { newMenu, open, switchTo };

struct QuickLink {
  std::string icon;
  std::string label;
  QuickLinkAction action;
  std::string path;
  std::string key;
};

class QuickLinksModel {
 public:
  static std::vector<QuickLink> links(const AppLocalizations& texts, bool canWrite,
                                      const std::vector<std::string>& rights);
  // Whether the recent bills are listed (and read) at all.
  static bool showsBills(const std::vector<std::string>& rights);
};

struct BillCardModel {
  static constexpr std::size_t kMaxCards = 50;

  explicit BillCardModel(const BillSummary& bill) : bill_(bill) {}

  std::string name(const AppLocalizations& texts) const;
  bool cancelled() const { return bill_.invoice.status == "cancelled"; }
  std::string chip(const AppLocalizations& texts) const;
  // "dd MMM yy" in the language of the texts.
  std::string date(const std::string& localeCode) const;
  std::int64_t duePaise() const { return bill_.duePaise(); }
  // The loss tone when 1 paisa or more is due; plain otherwise.
  MoneyTone dueTone() const;
  bool shares() const { return !cancelled(); }
  std::string path() const { return "/bill/" + bill_.invoice.id; }
  std::string sharePath() const { return path() + "?share=1"; }

 private:
  const BillSummary& bill_;
};

}  // namespace morvane
