// The rules of the barcode and label generator page: the product chooser, the entry form
// with its assign and add steps, the list of label rows, the label settings remembered on
// this computer, the texts each label field gives for a product, the one-label preview and
// the stickers of the whole list. Plain state; BarcodeGeneratorScreen shows it, runs the
// repository steps in the background and hands the model their outcome.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/item_records.h"
#include "features/sharing/stickers/barcode_size.h"
#include "features/sharing/stickers/sticker.h"
#include "features/sharing/stickers/sticker_layout.h"

namespace morvane {

class AppLocalizations;
class PreferencesStore;

enum class LabelField { business, product, salePrice, mrp, discount, category, brand };

// The seven fields in their order, which is also the order of the pickers and check boxes.
const std::vector<LabelField>& labelFields();
// "business", "product", "salePrice", "mrp", "discount", "category", "brand".
std::string_view labelFieldName(LabelField field);
std::optional<LabelField> labelFieldFrom(std::string_view name);
// The field's display name; business reads "Firm name" while the business has a current firm.
std::string labelFieldTitle(const AppLocalizations& texts, LabelField field, bool hasFirm);

// Basis points as a percentage: 1250 gives "12.5", 1000 "10", 5 "0.05".
std::string labelPercent(std::int64_t bp);
// The text one label field gives for a product; mrp is empty unless mrpOn and an MRP is set.
std::string labelValue(LabelField field, const ItemStock& product, const std::string& business,
                       bool mrpOn);
// The current firm's name, else the business's legal name, else its name, else empty.
std::string labelBusiness(const std::vector<Firm>& firms,
                          const std::optional<std::string>& currentFirmId,
                          const std::optional<BusinessData>& business);

struct LabelRow {
  ItemStock itemStock;
  std::string code;
  int count = 0;
  std::string header;
  std::array<std::string, 4> lines;
};

// The page's label settings; all but the start field are kept in the preferences.
struct LabelSettings {
  StickerLayout layout = StickerLayout::from("roll2x50x25");
  BarcodeSize barcode;
  std::set<LabelField> fields{labelFields().begin(), labelFields().end()};
  std::string widthText = "40";
  std::string heightText = "30";
  std::string startText = "1";
};

// What the preferences hold of the settings; absent keys stay absent.
struct StoredLabelSettings {
  std::optional<std::string> sizeId;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<std::string> barcode;
  std::optional<std::vector<std::string>> fields;
};

// The shared sticker keys through StickerPrefs and "barcode_fields".
StoredLabelSettings readLabelSettings(PreferencesStore& store);
void writeLabelSettings(PreferencesStore& store, const LabelSettings& settings);

// One entry of a header or line picker.
struct LabelPick {
  LabelField field;
  std::string text;   // what picking it puts into the field
  std::string title;  // its label
  bool enabled = false;
};

class LabelGeneratorModel {
 public:
  static constexpr int kMaxCount = 1000;
  static constexpr std::size_t kMaxOffered = 30;
  // The preview's barcode while the code field is empty.
  static constexpr const char* kSampleCode = "2000000000015";

  // What the page reads from the business; the page refreshes it as the providers change.
  std::vector<ItemStock> products;
  bool canEdit = false;
  std::string business;
  bool hasFirm = false;
  bool mrpOn = false;
  bool mrpOnStickers = false;

  // The form.
  std::string productText;
  std::string codeText;
  std::string countText;
  std::string headerText;
  std::array<std::string, 4> lineTexts;

  LabelSettings settings;

  // ---- the chooser and the form
  // Neither services nor variant parents; the trimmed text found in the lower-cased name
  // or in the barcode; at most 30, in the list's order.
  std::vector<ItemStock> offered() const;
  // Typing into the product field; a text other than the chosen product's name forgets it.
  void typeProduct(const std::string& text);
  void choose(const ItemStock& product);
  const std::optional<ItemStock>& chosen() const { return chosen_; }

  bool codeEditable() const;
  bool showsAssign() const;
  // The note that someone with the Products right can give the product a barcode.
  bool showsNoCode() const;
  // The stock taken up to the next whole unit, for a stock-tracked product with stock.
  std::optional<std::int64_t> fromStock() const;
  void pressFromStock();

  int wanted() const;
  int total() const;
  bool busy() const { return busy_; }
  bool ready() const;

  // Assigning: the id to make a barcode for (busy from then on), none when not offered.
  std::optional<std::string> startAssign();
  // The product read afresh (none when it is gone): chosen again with its new barcode.
  void finishAssign(const std::optional<ItemStock>& fresh);
  void failAssign() { busy_ = false; }

  // Adding: the row about to be added (busy from then on), none unless ready. A code to
  // save first is given by needsBarcode.
  std::optional<LabelRow> startAdd();
  bool needsBarcode(const LabelRow& row) const;
  // Appends the row and clears the form; a failed add keeps the form.
  void finishAdd(const LabelRow& row);
  void failAdd() { busy_ = false; }

  void clear();
  void remove(std::size_t index);
  const std::vector<LabelRow>& rows() const { return rows_; }
  void clearRows() { rows_.clear(); }
  void addRow(LabelRow row) { rows_.push_back(std::move(row)); }

  // ---- the settings
  void apply(const StoredLabelSettings& stored);
  bool labelPrinter() const { return !settings.layout.isSheet(); }
  void chooseLabelPrinter();
  void chooseRegularPrinter();
  void chooseLayout(const std::string& id);
  // Both texts numbers (a comma counts as a point): the custom size of them, true; else
  // nothing changes and false.
  bool typeSize(const std::string& width, const std::string& height);
  void chooseBarcode(BarcodeSize size) { settings.barcode = size; }
  void toggleField(LabelField field, bool on);
  // The fixed ids of the marked printer kind in the renderer's order.
  std::vector<std::string> layoutsOffered() const;
  std::string summary(const AppLocalizations& texts) const;
  std::string startRange() const;

  // ---- pickers, preview and print
  bool pickerEnabled() const { return !settings.fields.empty(); }
  std::vector<LabelPick> picks(const AppLocalizations& texts) const;
  std::string previewKey() const;
  Sticker previewSticker(const AppLocalizations& texts) const;
  StickerLayout previewLayout() const;
  // count stickers a row, in row order; every one with lines.
  std::vector<Sticker> stickers() const;
  int start() const;

 private:
  std::string value(LabelField field, const ItemStock& product) const;

  std::optional<ItemStock> chosen_;
  std::vector<LabelRow> rows_;
  bool busy_ = false;
};

}  // namespace morvane
