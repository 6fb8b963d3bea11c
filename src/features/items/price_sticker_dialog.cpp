/*
 * Lets a person choose how price stickers are printed and then runs the print job. The choices
 * live in model_: handlers write changes there and refresh copies the state back to the widgets,
 * so build has to run before the first refresh. The remembered choice is read by a background job
 * started in the constructor. print starts a second job that saves the choice, makes barcodes
 * where wanted and reads the items again; its completion turns them into stickers, closes the
 * dialog and passes the PDF work to the print service. printing_ blocks another run while that job
 * is under way.
 */
#include "features/items/price_sticker_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/session/session_services.h"
#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "features/sharing/stickers/sticker_pdf.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QLabel* heading(QWidget* parent, const std::string& text) {
  auto* label = new QLabel(q(text), parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// A QButtonGroup is exclusive by default, so joining the group is what makes a row of these
// buttons behave as a single choice.
QPushButton* segment(QWidget* parent, const QString& key, const std::string& text,
                     QButtonGroup* group) {
  auto* button = dialogButton(parent, key, q(text), "segment");
  button->setCheckable(true);
  group->addButton(button);
  return button;
}

}  // namespace

StickerDialog::StickerDialog(ProviderContainer& container, std::vector<ItemStock> products,
                             QWidget* page)
    : QDialog(page), container_(container), model_(std::move(products)), page_(page) {
  setObjectName(QStringLiteral("sticker-dialog"));
  const auto rights = container_.read(rightsProvider);
  // Both general write access and the "items" right are needed. The answer is taken once, so a
  // change of rights while the dialog is open has no effect on it.
  mayEdit_ = container_.read(canWriteProvider) &&
             std::find(rights.begin(), rights.end(), "items") != rights.end();
  build();
  // Shows the model's defaults until the stored choice arrives.
  refresh();
  auto store = container_.read(preferencesStoreProvider);
  container_.read(backgroundRunnerProvider)
      ->runInBackground([store] { return StickerPrefs(*store).read(); },
                        [this](BackgroundResult<StickerChoice>& result) {
                          try {
                            // If value() throws, apply does not run and the defaults stay; the
                            // refresh below follows either way.
                            model_.apply(result.value());
                          } catch (...) {
                            showError(this, std::current_exception());
                          }
                          refresh();
                        },
                        this);
}

void StickerDialog::build() {
  const auto& t = TextScope::of(parentWidget() ? parentWidget() : this);
  setWindowTitle(q(t.priceStickers()));
  setFixedWidth(440);
  auto* layout = new QVBoxLayout(this);

  layout->addWidget(new QLabel(q(t.labelSize()), this));
  size_ = new QComboBox(this);
  size_->setObjectName(QStringLiteral("sticker-size"));
  // The id travels as the entry's data, and both the handler below and refresh go by it, so the
  // order of the entries does not matter to them.
  for (const auto& id : stickerSizeIds()) size_->addItem(q(stickerSizeName(t, id)), q(id));
  connect(size_, &QComboBox::activated, this, [this](int index) {
    model_.layoutId = size_->itemData(index).toString().toStdString();
    refresh();
  });
  layout->addWidget(size_);

  ownSize_ = new QWidget(this);
  auto* own = new QHBoxLayout(ownSize_);
  own->setContentsMargins(0, 0, 0, 0);
  // Builds one column of the own-size box and hands the new edit and hint back through the
  // reference parameters. typed and text must refer to fields of model_: the handler keeps using
  // them after this lambda has returned, so a local variable passed here would dangle.
  auto field = [&](const QString& key, const std::string& label, QLineEdit*& edit, QLabel*& hint,
                   bool& typed, std::string& text) {
    auto* box = new QVBoxLayout;
    box->addWidget(new QLabel(q(label), ownSize_));
    edit = new QLineEdit(ownSize_);
    edit->setObjectName(key);
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    hint = new QLabel(ownSize_);
    hint->setObjectName(key + QStringLiteral("-hint"));
    // textEdited fires for typing but not for setText, so refresh can fill the box without marking
    // it as typed and bringing up a hint.
    connect(edit, &QLineEdit::textEdited, this, [this, &typed, &text](const QString& value) {
      typed = true;
      text = value.toStdString();
      refresh();
    });
    box->addWidget(edit);
    box->addWidget(hint);
    own->addLayout(box);
  };
  field(QStringLiteral("sticker-width"), t.stickerWidth(), width_, widthHint_, model_.widthTyped,
        model_.widthText);
  field(QStringLiteral("sticker-height"), t.stickerHeight(), height_, heightHint_,
        model_.heightTyped, model_.heightText);
  layout->addWidget(ownSize_);

  layout->addWidget(heading(this, t.barcodeSize()));
  auto* sizes = new QWidget(this);
  sizes->setObjectName(QStringLiteral("barcode-size"));
  auto* sizeRow = new QHBoxLayout(sizes);
  sizeRow->setContentsMargins(0, 0, 0, 0);
  auto* sizeGroup = new QButtonGroup(this);
  // The order matters: refresh compares each button's position with the numeric value of
  // model_.barcode, so these entries must follow the order of the BarcodeSize values.
  const std::pair<BarcodeSize::Value, std::string> sizeTexts[] = {
      {BarcodeSize::small, t.sizeSmall()},
      {BarcodeSize::medium, t.sizeMedium()},
      {BarcodeSize::large, t.sizeLarge()}};
  for (const auto& [value, text] : sizeTexts) {
    const BarcodeSize size(value);
    auto* button = segment(sizes, QStringLiteral("barcode-size-") + q(std::string(size.name())),
                           text, sizeGroup);
    connect(button, &QPushButton::clicked, this, [this, size] {
      model_.barcode = size;
      refresh();
    });
    sizeRow->addWidget(button);
    barcodeButtons_.push_back(button);
  }
  layout->addWidget(sizes);

  layout->addWidget(heading(this, t.stickersEach()));
  auto* countRow = new QHBoxLayout;
  // A group of its own, so that picking a count does not release the chosen barcode size.
  auto* countGroup = new QButtonGroup(this);
  oneEach_ = segment(this, QStringLiteral("stickers-one"), t.oneEach(), countGroup);
  asInStock_ = segment(this, QStringLiteral("stickers-in-stock"), t.asInStock(), countGroup);
  for (auto* button : {oneEach_, asInStock_}) {
    connect(button, &QPushButton::clicked, this, [this, button] {
      // One handler serves both buttons: the model gets true from the in-stock button and false
      // from the other.
      model_.asInStock = button == asInStock_;
      refresh();
    });
    countRow->addWidget(button);
  }
  layout->addLayout(countRow);

  startBox_ = new QWidget(this);
  auto* startLayout = new QVBoxLayout(startBox_);
  startLayout->setContentsMargins(0, 0, 0, 0);
  startLayout->addWidget(new QLabel(q(t.startAtLabel()), startBox_));
  start_ = new QLineEdit(startBox_);
  start_->setObjectName(QStringLiteral("sticker-start"));
  start_->setInputMethodHints(Qt::ImhDigitsOnly);
  // No refresh here, since no other widget depends on the start text.
  connect(start_, &QLineEdit::textEdited, this,
          [this](const QString& value) { model_.startText = value.toStdString(); });
  startRange_ = new QLabel(startBox_);
  startLayout->addWidget(start_);
  startLayout->addWidget(startRange_);
  layout->addWidget(startBox_);

  // The number in the label is fixed now; missing() looks at the products the dialog was opened
  // with, so it does not change later.
  makeBarcodes_ = new QCheckBox(q(t.makeBarcodesFor(std::ssize(model_.missing()))), this);
  makeBarcodes_->setObjectName(QStringLiteral("make-barcodes"));
  // toggled also fires when refresh changes the tick, so a box that starts ticked stores that
  // value in the model too. It is the value the model just gave, so nothing loops.
  connect(makeBarcodes_, &QCheckBox::toggled, this,
          [this](bool on) { model_.setMakeBarcodes(on); });
  layout->addWidget(makeBarcodes_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel = dialogButton(this, QStringLiteral("sticker-cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  print_ =
      dialogButton(this, QStringLiteral("sticker-print"), QStringLiteral("🖨 ") + q(t.print()));
  connect(print_, &QPushButton::clicked, this, [this] { print(); });
  buttons->addWidget(cancel);
  buttons->addWidget(print_);
  layout->addLayout(buttons);
}

// Copies the whole model to the widgets and can be called after any change. The combo box and the
// size and count buttons report through activated and clicked, which code does not trigger here,
// so their handlers are not run again.
void StickerDialog::refresh() {
  const auto& t = TextScope::of(parentWidget() ? parentWidget() : this);
  size_->setCurrentIndex(size_->findData(q(model_.layoutId)));
  ownSize_->setVisible(model_.isCustom());
  // setText moves the cursor to the end, so the text is written only when it differs. While a
  // person types, the model already holds the same text and the cursor stays put.
  if (width_->text().toStdString() != model_.widthText) width_->setText(q(model_.widthText));
  if (height_->text().toStdString() != model_.heightText) height_->setText(q(model_.heightText));
  const auto widthHint = model_.widthHint(t);
  const auto heightHint = model_.heightHint(t);
  widthHint_->setText(q(widthHint.value_or("")));
  widthHint_->setVisible(widthHint.has_value());
  heightHint_->setText(q(heightHint.value_or("")));
  heightHint_->setVisible(heightHint.has_value());
  for (std::size_t i = 0; i < barcodeButtons_.size(); ++i) {
    // In an exclusive group the checked button ignores setChecked(false); it is released when the
    // loop checks another one.
    barcodeButtons_[i]->setChecked(static_cast<int>(i) == model_.barcode.value());
  }
  oneEach_->setChecked(!model_.asInStock);
  asInStock_->setChecked(model_.asInStock);
  startBox_->setVisible(model_.showsStart());
  if (start_->text().toStdString() != model_.startText) start_->setText(q(model_.startText));
  startRange_->setText(q(model_.startRange()));
  makeBarcodes_->setVisible(model_.offersBarcodes(mayEdit_));
  makeBarcodes_->setChecked(model_.makeBarcodes(mayEdit_));
  // Print is off while an own size is not a valid length both ways, and while a job is running.
  print_->setEnabled(model_.chosen().has_value() && !printing_);
}

void StickerDialog::print() {
  const auto layout = model_.chosen();
  // The same condition that disables the button, tested again because layout is dereferenced
  // below.
  if (!layout || printing_) return;
  try {
    const BarcodeSize size = model_.barcode;
    // An empty list stands for "make none", whether the box is unticked or no product lacks a
    // barcode; the repository is then not fetched and the job skips that step.
    const auto missing =
        model_.makeBarcodes(mayEdit_) ? model_.missing() : std::vector<std::string>{};
    auto store = container_.read(preferencesStoreProvider);
    auto repository = missing.empty() ? nullptr : container_.read(repositoryProvider);
    auto queries = container_.read(queriesProvider);
    // Set only after the providers have been read, then shown at once by refresh, which disables
    // Print before the job starts.
    printing_ = true;
    refresh();
    container_.read(backgroundRunnerProvider)
        ->runInBackground(
            [store, repository, queries, missing, layout = *layout, size] {
              // The job works on copies of the layout, size and ids, so changes made in the dialog
              // meanwhile do not alter them.
              StickerPrefs(*store).write(layout, size);
              if (repository) repository->makeBarcodes(missing);
              // Has to come after makeBarcodes, so that the items read here carry the new
              // barcodes.
              return queries->items().now();
            },
            [this, layout = *layout, size](BackgroundResult<std::vector<ItemStock>>& result) {
              // Cleared before anything can throw, so each refresh below enables Print again.
              printing_ = false;
              try {
                const auto settings = container_.read(productSettingsProvider);
                // The MRP is printed only when both settings are on.
                const bool mrp = settings.on("mrp") && settings.on("mrp_on_stickers");
                auto stickers = model_.stickers(result.value(), mrp);
                if (stickers.empty()) {
                  // An empty sheet would only fail in the print dialog.
                  const auto& t = TextScope::ofOrEnglish(this);
                  // Reached for instance when every product tracks stock and has none; the dialog
                  // stays open so that another count can be picked.
                  showMessage(this, q(t.asInStock() + ": " + t.inStock("0")));
                  refresh();
                  return;
                }
                std::optional<std::string> shop;
                const auto business = container_.read(businessProvider);
                // Without a loaded business row, shop stays empty and is passed on that way.
                if (const auto* row = business.valueOrNull(); row && *row) shop = (*row)->name;
                const int start = stickerStart(model_.startText);
                auto service = container_.read(printServiceProvider);
                // A local copy for the callback below, which must not rely on the dialog: it may
                // run after the dialog is gone. QPointer turns null if the page is destroyed, and
                // the error is then dropped.
                QPointer<QWidget> page = page_;
                // Closing comes before the print call, so from here on isVisible() is false and
                // the catch below reports to the page.
                accept();
                service->printWithDialog(
                    page, QStringLiteral("stickers.pdf"), layout.pageFormat(),
                    [stickers = std::move(stickers), size, layout, shop, start] {
                      return StickerPdf::document(stickers, size, layout, shop, start);
                    },
                    [page](bool, std::exception_ptr error) {
                      if (error && page) showError(page, error);
                    });
              } catch (...) {
                // Before closing the dialog shows it; after, the calling page does.
                if (isVisible()) {
                  showError(this, std::current_exception());
                } else if (page_) {
                  showError(page_, std::current_exception());
                }
                refresh();
              }
            },
            this);
  } catch (...) {
    // Covers a failure before or while the job is started: its completion cannot be counted on to
    // clear the flag, and Print would stay disabled.
    printing_ = false;
    showError(this, std::current_exception());
    refresh();
  }
}

}  // namespace morvane
