// Choosing, showing and removing a stored picture.
#include "features/settings/picture_field.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/picture/shrink_picture.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Size in pixels of the preview; showPicture scales to these same limits, so a picture always fits
// the box.
constexpr int kBoxWidth = 120;
constexpr int kBoxHeight = 56;

}  // namespace

// The picker returns at once and answers later through done: with a path from fileSelected, or
// with nullopt from rejected. Both connections use parent as context, so done is not called once
// parent is destroyed.
const Provider<PictureFilePicker> pictureFilePickerProvider(
    "pictureFilePickerProvider", [](Ref&) -> PictureFilePicker {
      return [](QWidget* parent, std::function<void(std::optional<QString>)> done) {
        const auto& texts = TextScope::of(parent);
        auto* dialog = new QFileDialog(parent);
        // Nothing else deletes the dialog after use; without this each choice would leave one more
        // child on parent.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        dialog->setNameFilter(q(texts.psPictures()) + " (*.png *.jpg *.jpeg)");
        QObject::connect(dialog, &QFileDialog::fileSelected, parent,
                         [done](const QString& path) { done(path); });
        QObject::connect(dialog, &QFileDialog::rejected, parent, [done] { done(std::nullopt); });
        dialog->open();
      };
    });

PictureField::PictureField(const QString& titleKey, const QString& title,
                           std::optional<QString> picture, OnChange onChange,
                           PictureFilePicker picker, std::shared_ptr<BackgroundRunner> runner,
                           QWidget* parent)
    : QWidget(parent),
      picture_(std::move(picture)),
      onChange_(std::move(onChange)),
      picker_(std::move(picker)),
      runner_(std::move(runner)) {
  setObjectName(titleKey);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(title, this));
  auto* row = new QHBoxLayout();
  box_ = new QLabel(this);
  box_->setObjectName("picture");
  box_->setFixedSize(kBoxWidth, kBoxHeight);
  box_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  row->addWidget(box_);
  const auto& texts = TextScope::of(this);
  auto* choose = new QToolButton(this);
  choose->setObjectName("psChoosePicture");
  choose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  choose->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  choose->setText(q(texts.psChoosePicture()));
  // The local button variable is also named choose, so this-> is needed to reach the method.
  connect(choose, &QToolButton::clicked, this, [this] { this->choose(); });
  row->addWidget(choose);
  remove_ = new QToolButton(this);
  remove_->setObjectName("remove");
  remove_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  remove_->setToolTip(q(texts.remove()));
  connect(remove_, &QToolButton::clicked, this, [this] {
    // The field is updated before the owner is told, so onChange_ receives the new empty value.
    setPicture(std::nullopt);
    onChange_(picture_);
  });
  row->addWidget(remove_);
  row->addStretch(1);
  column->addLayout(row);
  // Must come after box_ and remove_ are created, because showPicture uses both.
  showPicture();
}

// Does not call onChange_, so an owner can set a picture without hearing its own change back.
void PictureField::setPicture(std::optional<QString> picture) {
  picture_ = std::move(picture);
  showPicture();
}

void PictureField::choose() {
  // The field may be destroyed while the dialog is open; the QPointer then turns null and the
  // answer is dropped.
  QPointer<PictureField> self(this);
  picker_(this, [self](std::optional<QString> path) {
    if (!self || !path) return;
    // The work captures only a copy of the path, not the widget, because widgets may be touched
    // only on the GUI thread.
    self->runner_->runInBackground(
        [path = *path] {
          QFile file(path);
          std::optional<QString> shrunk;
          if (file.open(QIODevice::ReadOnly)) shrunk = shrinkPicture(file.readAll());
          return shrunk;
        },
        [self](BackgroundResult<std::optional<QString>>& result) {
          // A failed job, an unopened file and an empty shrink result all end as nullopt, so they
          // share one message and the former picture stays.
          std::optional<QString> shrunk = result.ok() ? result.value() : std::nullopt;
          if (!shrunk) {
            showMessage(self, q(TextScope::of(self).psPictureNotRead()));
            return;
          }
          self->setPicture(std::move(shrunk));
          self->onChange_(self->picture_);
        },
        self);
  });
}

void PictureField::showPicture() {
  remove_->setVisible(picture_.has_value());
  box_->clear();
  if (!picture_) return;
  QPixmap pixmap;
  // Text that does not decode to an image shows a warning icon; the remove button stays visible,
  // so the bad value can still be cleared.
  if (!pixmap.loadFromData(QByteArray::fromBase64(picture_->toLatin1()))) {
    box_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(24, 24));
    return;
  }
  // Scales by the tighter side: 600 by 100 becomes 120 by 20, and 200 by 200 becomes 56 by 56.
  // Small pictures are enlarged too.
  box_->setPixmap(
      pixmap.scaled(kBoxWidth, kBoxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace morvane
