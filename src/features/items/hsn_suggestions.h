// Help with a product's HSN/SAC code: the shop's own products' codes by name
// (shopHsnProvider), the official list shipped with the application and indexed once per
// run off the UI thread (hsnIndexProvider), the row of at most three suggestion chips under
// the product form's HSN field (HsnSuggestions) and the search dialog (showHsnSearch).
// HsnSuggestionsModel holds what the chips and the dialog's rows say.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/state/providers.h"
#include "domain/hsn/hsn_index.h"
#include "l10n/app_localizations.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace morvane {

class FlowLayout;
class HsnRowList;

// The names of the shop's products with the codes they carry, one entry per name (a later
// product of the same name replaces the code of an earlier one), in the product list's
// order; empty while the list loads or has failed.
extern const Provider<ShopCodes> shopHsnProvider;
// Where the list is read from: the embedded asset unless a test gives a file.
extern const Provider<std::string> hsnAssetPathProvider;
// The official list, read and indexed once; a missing or damaged asset is the
// AssetReadError the value holds.
extern const FutureProvider<std::shared_ptr<const HsnIndex>> hsnIndexProvider;
// The list once it has loaded, else null (still loading, or failed).
const HsnIndex* loadedHsnIndex(ProviderContainer& container);

// Decompresses the gzip bytes, checks that they are UTF-8 and indexes the lines.
HsnIndex hsnIndexFromGzip(std::string_view bytes);

enum class HsnSource { shop, usual, official };

struct HsnChoice {
  std::string code;     // as stored, without blanks
  std::string label;    // "1006 30 · Rice: chawal"
  std::string tooltip;  // the match text, a line break and the source text
  std::string source;   // the source text alone (the dialog's subtitle)
  HsnSource from = HsnSource::official;
  bool operator==(const HsnChoice&) const = default;
};

struct HsnSuggestionsModel {
  static constexpr std::size_t kChips = 3;
  static constexpr std::size_t kRows = 25;

  // The description, with its extra words when it is shorter than 25 characters.
  static std::string matchText(const HsnCode& code);
  // Nothing for a name under 3 characters; the product being edited (ownName) is left
  // out of the shop's codes. Labels longer than 32 characters are cut to 30 and "…".
  static std::vector<HsnChoice> chips(const AppLocalizations& texts, const HsnIndex& index,
                                      const std::string& name, bool service, ShopCodes shop,
                                      const std::optional<std::string>& ownName);
  // The dialog's rows for the text as typed, never cut.
  static std::vector<HsnChoice> rows(const AppLocalizations& texts, const HsnIndex& index,
                                     const std::string& query, bool service, const ShopCodes& shop);
};

// The chips for the name typed so far; shows nothing when it has nothing to offer. At most
// three chips are ever made: a code that stays on show keeps its chip (and the focus, when
// it has it) through a keystroke or a change of the shop's codes, and a new code takes a
// chip left free.
class HsnSuggestions : public QWidget {
 public:
  HsnSuggestions(ProviderContainer& container, std::function<void(const std::string&)> onPick,
                 QWidget* parent = nullptr);

  void show(const std::string& name, bool service, const std::optional<std::string>& ownName);

 private:
  void redraw();

  ProviderContainer& container_;
  std::function<void(const std::string&)> onPick_;
  std::vector<Subscription> watches_;
  FlowLayout* flow_ = nullptr;
  QLabel* lead_ = nullptr;
  std::vector<QPushButton*> chips_;    // made as needed, at most HsnSuggestionsModel::kChips
  std::vector<QPushButton*> laidOut_;  // the chips in the flow after the lead, in order
  std::string name_;
  bool service_ = false;
  std::optional<std::string> ownName_;
  std::vector<std::string> shown_;  // the codes on show
  bool drawn_ = false;
};

// The search dialog: the field "hsn-search" over the list "hsn-rows" (row keys "hsn-pick-"
// + code), a spinner while the list loads or when it cannot be read. Each keystroke and
// each change of the shop's codes updates the rows in place; the field is never touched.
// Open it with open().
class HsnSearchDialog : public QDialog {
  Q_OBJECT

 public:
  HsnSearchDialog(ProviderContainer& container, const QString& query, bool service,
                  QWidget* parent);
  HsnRowList* rows() const { return rows_; }

 signals:
  void closedWith(std::optional<std::string> code);

 private:
  void redraw();

  ProviderContainer& container_;
  bool service_;
  std::vector<Subscription> watches_;
  QLineEdit* text_ = nullptr;
  QStackedWidget* results_ = nullptr;
  HsnRowList* rows_ = nullptr;
  std::optional<std::string> result_;
  bool reported_ = false;
};

// Opens the dialog over context with text in its field; done gets the picked code, or
// nothing when it is cancelled or dismissed.
HsnSearchDialog* showHsnSearch(QWidget* context, ProviderContainer& container, const QString& text,
                               bool service, std::function<void(std::optional<std::string>)> done);

}  // namespace morvane
