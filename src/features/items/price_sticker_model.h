// The rules of the price-sticker dialog: the label stocks offered and their names, the
// choices remembered on this computer (shared with the label generator), the typed own
// size and start label, which products lack a barcode, and the stickers each product
// gets. Plain state; StickerDialog shows it and runs the printing steps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/queries/item_records.h"
#include "features/sharing/stickers/barcode_size.h"
#include "features/sharing/stickers/sticker.h"
#include "features/sharing/stickers/sticker_layout.h"

namespace morvane {

class AppLocalizations;
class PreferencesStore;

// The name of a label stock: the ten fixed ids by their own key, anything else "My own size".
std::string stickerSizeName(const AppLocalizations& texts, std::string_view layoutId);
// The ten fixed ids in the renderer's order, then "custom".
std::vector<std::string> stickerSizeIds();

// What the device remembers of the last label print.
struct StickerChoice {
  std::optional<std::string> sizeId;
  std::optional<double> width;
  std::optional<double> height;
  std::optional<std::string> barcode;
};

// "sticker_size", "sticker_w", "sticker_h" and "sticker_barcode" of the preferences store.
class StickerPrefs {
 public:
  explicit StickerPrefs(PreferencesStore& store) : store_(store) {}
  StickerChoice read() const;
  // The layout's id and the barcode size; an own size also its width and height.
  void write(const StickerLayout& layout, BarcodeSize size);

 private:
  PreferencesStore& store_;
};

// A decimal number written with a point or a comma ("38,5" reads 38.5), already trimmed;
// none when the text is empty or anything else.
std::optional<double> decimalWithCommaOrPoint(std::string number);
// A length as typed ("38,5" reads 38.5) when it is a number from 10 to 200 mm.
std::optional<double> stickerMillimetres(std::string_view text);
// 40 gives "40", 40.5 gives "40.5".
std::string millimetreText(double mm);
// The whole number in the text, else 1; passed on as typed, 0 and negatives included.
int stickerStart(std::string_view text);
// One, or with as many as in stock one per whole unit in stock rounded up, 0 to 500; a
// product that does not track stock always gets one.
int stickerCount(const ItemStock& product, bool asInStock);

class StickerDialogModel {
 public:
  explicit StickerDialogModel(std::vector<ItemStock> products);

  std::string layoutId = "a4x65";  // "custom" for an own size
  BarcodeSize barcode;
  bool asInStock = false;
  std::string widthText = "40";
  std::string heightText = "30";
  std::string startText = "1";
  bool widthTyped = false;
  bool heightTyped = false;

  // The remembered choice, as the dialog opens.
  void apply(const StickerChoice& stored);

  bool isCustom() const { return layoutId == "custom"; }
  // The layout to print; none for an own size that is not 10 to 200 mm both ways.
  std::optional<StickerLayout> chosen() const;
  // The start field shows for sheets alone; its line reads "1 - 65".
  bool showsStart() const;
  std::string startRange() const;
  // "Between 10 and 200 mm" under a typed field whose text is no such length.
  std::optional<std::string> widthHint(const AppLocalizations& texts) const;
  std::optional<std::string> heightHint(const AppLocalizations& texts) const;

  // The ids of the given products without a barcode.
  std::vector<std::string> missing() const;
  // The tick box shows while some product lacks a barcode and the user may edit products;
  // it starts ticked then.
  bool offersBarcodes(bool mayEditProducts) const;
  bool makeBarcodes(bool mayEditProducts) const;
  void setMakeBarcodes(bool on) { makeBarcodes_ = on; }

  // The stickers of the given products found in a fresh reading of the items, in its order.
  std::vector<Sticker> stickers(const std::vector<ItemStock>& fresh, bool withMrp) const;
  const std::vector<ItemStock>& products() const { return products_; }

 private:
  std::vector<ItemStock> products_;
  std::optional<bool> makeBarcodes_;
};

}  // namespace morvane
