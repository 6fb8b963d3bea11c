// The print setup page: the settings list of the viewed layout (designs, colour, top space
// and note, receipt options, the ticks of what to print with the copies, the bill name and
// the item-table tile) beside a live preview of a sample bill, with Save in the top bar.
// PrintSetupModel holds the rules. The sample bill is made once per opening and every
// preview is rendered off the UI thread; while one renders, only the newest change waits,
// so typing never queues renders. Nothing is written before Save.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "features/settings/business_row_page.h"
#include "features/settings/print_setup_model.h"
#include "features/sharing/bill/bill_facts_input.h"
#include "features/sharing/print/pdf_preview.h"

class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace morvane {

class SegmentedSwitch;

class PrintSetupScreen : public BusinessRowPage {
 public:
  PrintSetupScreen(ProviderContainer& container, PdfViewBuilder previewBuilder,
                   QWidget* parent = nullptr);

  // Empty until the business row has been read.
  const std::optional<PrintSetupModel>& model() const { return model_; }
  void save();
  // The key of the preview shown last, empty before the first.
  const std::string& shownPreviewKey() const { return shownKey_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The settings' column asks again for its width whenever its contents change theirs.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* load(const BusinessData& row) override;
  void placePanes(QSize size);
  void buildViewed();
  void refresh();
  void change(const std::function<void(PrintSetupModel&)>& edit);
  void startSample();
  void requestPreview();
  void startRender();
  void showPreviewError(const QString& text);
  void openColumns();
  bool gstShop() const;
  bool mayChange() const;
  QWidget* tickGroup(ShowGroup group, QWidget* parent);
  QWidget* copiesBlock(QWidget* parent);
  QWidget* tableTile(QWidget* parent);

  PdfViewBuilder previewBuilder_;
  std::optional<PrintSetupModel> model_;
  QBoxLayout* body_ = nullptr;
  QWidget* settingsPane_ = nullptr;
  QWidget* divider_ = nullptr;
  QWidget* previewPane_ = nullptr;
  QVBoxLayout* viewedColumn_ = nullptr;
  QWidget* viewed_ = nullptr;
  QPushButton* save_ = nullptr;
  SegmentedSwitch* toggle_ = nullptr;
  QStackedLayout* previewStack_ = nullptr;
  QLabel* previewError_ = nullptr;
  QWidget* previewView_ = nullptr;
  std::vector<std::function<void()>> refreshers_;
  std::optional<BillFactsInput> sample_;
  bool sampleStarted_ = false;
  bool waitingForFirms_ = false;
  bool rendering_ = false;
  bool saving_ = false;
  std::string wantedKey_;
  std::string shownKey_;
  Subscription firmsWatch_;
};

}  // namespace morvane
