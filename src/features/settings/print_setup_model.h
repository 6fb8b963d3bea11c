// The rules of the print setup page, without widgets: the working PrintSetup taken once from
// the business row's print_settings and the JSON text it was saved as; which layout is viewed
// (page bills or receipts); the typed texts of the top space, the top note and the copy
// labels; the ticks of what to print with their GST locks; the copies, the bill name, the
// item-table columns and their summary; whether Save is open; and the preview's key. Every
// edit builds a new setup from the old one; nothing is written here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/printing/print_setup.h"
#include "domain/printing/show_switches.h"
#include "domain/products/product_settings.h"

namespace morvane {

class AppLocalizations;

// A design as the page offers it: its stored name, title and hint.
struct PrintDesignChoice {
  std::string name;
  std::string title;
  std::string hint;
};

class PrintSetupModel {
 public:
  static constexpr std::int64_t kMaxTopSpaceMm = 80;
  static constexpr std::int64_t kMaxExtraLines = 10;
  static constexpr int kCopyLabelLength = 40;
  static constexpr int kTopNoteLength = 80;

  // printSettings: the business row's stored text; none or empty gives the default setup.
  explicit PrintSetupModel(const std::optional<std::string>& printSettings);

  const PrintSetup& setup() const { return setup_; }
  std::string json() const;
  bool changed() const { return json() != savedJson_; }
  bool canSave(bool mayChange) const { return mayChange && changed(); }
  // After a save: the working setup is the stored one.
  void markSaved() { savedJson_ = json(); }
  // "t" or "r" for the viewed layout, then the setup's JSON text.
  std::string previewKey() const;

  bool thermal() const { return thermal_; }
  void setThermal(bool thermal) { thermal_ = thermal; }

  // The designs of the viewed layout, in the page's order; the current one's name.
  std::vector<PrintDesignChoice> designs(const AppLocalizations& t) const;
  std::string design() const;
  // A name that is no design of the viewed layout changes nothing.
  void chooseDesign(const std::string& name);

  // The twelve colours offered for page bills, opaque ARGB, the default first.
  static const std::vector<std::uint32_t>& colours();
  void setColour(std::uint32_t argb);

  const std::string& topSpaceText() const { return topSpaceText_; }
  // Stores the text read as a whole number (0 when it is none), held within 0 to 80 mm;
  // the text stays as typed.
  void setTopSpaceText(std::string text);
  bool topNoteShown() const { return setup_.regular.design == RegularDesign::distributor; }
  const std::string& topNoteText() const { return topNoteText_; }
  // A blank text removes the note.
  void setTopNoteText(std::string text);

  void setBold(bool bold);
  void setExtraLines(std::int64_t lines);

  // The groups of ticks in page order with their headings; the item table has none.
  static const std::vector<ShowGroup>& tickGroups();
  static std::string groupHeading(const AppLocalizations& t, ShowGroup group);
  static std::string tickLabel(const AppLocalizations& t, const std::string& key);
  // The tick as the viewed layout prints it.
  bool ticked(const std::string& key, bool gstShop) const;
  // Forced on by GST registration: not for the receipt's signature.
  bool locked(const std::string& key, bool gstShop) const;
  // Stores the value in the viewed layout's map; a locked tick changes nothing.
  void setTick(const std::string& key, bool on, bool gstShop);

  // The three copies, the defaults while none were saved.
  std::vector<BillCopy> copies() const;
  bool copiesShown(bool gstShop) const { return ticked("copy_label", gstShop); }
  const std::string& copyLabelText(std::size_t position) const;
  void setCopyOn(std::size_t position, bool on);
  void setCopyLabel(std::size_t position, std::string label);

  void setBillName(BillName name);

  std::vector<TableColumn> columns(const ProductSettings& settings) const;
  void setColumns(std::vector<TableColumn> columns);
  // The columns a bill shows: recorded, on or locked, a custom field only with a name.
  std::vector<std::string> shownColumnNames(const AppLocalizations& t,
                                            const ProductSettings& settings,
                                            const std::vector<std::optional<std::string>>& names,
                                            bool gstShop) const;
  std::string tableSummary(const AppLocalizations& t, const ProductSettings& settings,
                           const std::vector<std::optional<std::string>>& names,
                           bool gstShop) const;

 private:
  void setCopies(std::vector<BillCopy> copies);
  const ShowSwitches& viewedShow() const;

  PrintSetup setup_;
  std::string savedJson_;
  bool thermal_ = false;
  std::string topSpaceText_;
  std::string topNoteText_;
  std::array<std::string, 3> copyLabels_;
};

}  // namespace morvane
