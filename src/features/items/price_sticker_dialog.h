// The price-sticker dialog over the item list or the product form: label stock, barcode
// size, stickers per product, the first free label of a sheet and in-store barcodes for
// products without one. Printing remembers the choice, makes the barcodes, reads the
// products afresh, closes and hands "stickers.pdf" to the print service's dialog; a print
// failure after closing shows on the calling page. Open it with open().
#pragma once

#include <QDialog>
#include <QPointer>

#include <vector>

#include "app/state/providers.h"
#include "features/items/price_sticker_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class StickerDialog : public QDialog {
  Q_OBJECT

 public:
  StickerDialog(ProviderContainer& container, std::vector<ItemStock> products, QWidget* page);

  const StickerDialogModel& model() const { return model_; }

 private:
  void build();
  void refresh();
  void print();

  ProviderContainer& container_;
  StickerDialogModel model_;
  bool mayEdit_ = false;
  bool printing_ = false;
  QPointer<QWidget> page_;
  QComboBox* size_ = nullptr;
  QWidget* ownSize_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QLabel* widthHint_ = nullptr;
  QLabel* heightHint_ = nullptr;
  std::vector<QPushButton*> barcodeButtons_;
  QPushButton* oneEach_ = nullptr;
  QPushButton* asInStock_ = nullptr;
  QWidget* startBox_ = nullptr;
  QLineEdit* start_ = nullptr;
  QLabel* startRange_ = nullptr;
  QCheckBox* makeBarcodes_ = nullptr;
  QPushButton* print_ = nullptr;
};

}  // namespace morvane
