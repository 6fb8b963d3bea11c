// The page at "/items/barcodes": an entry card that picks a product and its barcode, label
// count, header and four lines, a one-label preview beside it, the list of label rows (a
// table model that a live change leaves alone) and a bottom bar that previews and prints
// all of them; a side panel keeps the label settings.
// Shows LabelGeneratorModel; writes only barcodes (makeBarcodes, updateItem), off the UI
// thread. The previewer and the printer can be replaced by a host or a test.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "app/background/background_result.h"
#include "app/state/providers.h"
#include "features/items/label_generator_model.h"
#include "features/sharing/print/pdf_preview.h"
#include "features/sharing/print/print_service.h"

class QBoxLayout;
class QCheckBox;
class QCompleter;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class LabelRowsTable;

// Prints the labels of a layout from the builder's document; done tells whether they went
// to a printer (false for a cancelled dialog) or the error that stopped the job.
using LabelPrint =
    std::function<void(const StickerLayout& layout, DocumentBuilder build, PrintDone done)>;

class BarcodeGeneratorScreen : public QWidget {
  Q_OBJECT

 public:
  // An empty print prints through the print service's dialog as "labels.pdf".
  explicit BarcodeGeneratorScreen(ProviderContainer& container,
                                  PdfViewBuilder preview = billPdfView, LabelPrint print = {},
                                  QWidget* parent = nullptr);

  const LabelGeneratorModel& model() const { return model_; }
  const LabelPrint& print() const { return print_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  QWidget* buildForm(QWidget* parent);
  QWidget* buildPanel();
  QLineEdit* lineField(QWidget* parent, QBoxLayout* row, const QString& key,
                       const std::string& label, std::string& text);
  void loadSettings();
  void settingsChanged();
  void saveSettings();
  void scheduleRefresh();
  void readProviders();
  void refresh();
  void refreshForm();
  void refreshPanel();
  void refreshList();
  void refreshPreview();
  // Puts the label made for key in place of the one shown (a blank one when it failed).
  void showPreview(const std::string& key, BackgroundResult<QByteArray>& made);
  void openPreview(const QByteArray& pdf);
  void offerProducts();
  void assign();
  void add();
  void showAll();
  void generate();
  void placePanel();
  void elideSummary();
  PdfBuilder listPdf() const;
  DocumentBuilder listDocument() const;

  ProviderContainer& container_;
  PdfViewBuilder preview_;
  LabelPrint print_;
  LabelGeneratorModel model_;
  std::vector<Subscription> watches_;
  bool refreshQueued_ = false;
  bool saving_ = false;
  bool saveAgain_ = false;
  std::string shownPreviewKey_;

  QLabel* summary_ = nullptr;
  QBoxLayout* cards_ = nullptr;
  QFrame* previewCard_ = nullptr;
  QVBoxLayout* previewHolder_ = nullptr;
  QPointer<QWidget> labelPreview_;
  QLineEdit* product_ = nullptr;
  QCompleter* completer_ = nullptr;
  QStandardItemModel* offered_ = nullptr;
  QLineEdit* code_ = nullptr;
  QPushButton* assign_ = nullptr;
  QLineEdit* count_ = nullptr;
  QPushButton* fromStock_ = nullptr;
  QLabel* noCode_ = nullptr;
  QLineEdit* header_ = nullptr;
  std::vector<QLineEdit*> lines_;
  std::vector<QToolButton*> pickers_;
  QPushButton* add_ = nullptr;
  QWidget* empty_ = nullptr;
  LabelRowsTable* labelRows_ = nullptr;
  QTableView* table_ = nullptr;
  QWidget* bottom_ = nullptr;
  QLabel* need_ = nullptr;
  QFrame* panel_ = nullptr;
  QRadioButton* labelPrinter_ = nullptr;
  QRadioButton* regularPrinter_ = nullptr;
  std::vector<std::pair<std::string, QRadioButton*>> sizes_;
  QWidget* ownSize_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* height_ = nullptr;
  QWidget* startBox_ = nullptr;
  QLineEdit* start_ = nullptr;
  QLabel* startRange_ = nullptr;
  std::vector<QPushButton*> bars_;
  std::vector<std::pair<LabelField, QCheckBox*>> fieldBoxes_;
};

}  // namespace morvane
