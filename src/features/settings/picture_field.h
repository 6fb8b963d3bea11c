// A picture of the business row (logo, signature) inside a form: the picture in a small
// box, a button that chooses a PNG or JPEG file and shrinks it to stored size, and a
// remove button. The field keeps no state of its own: the owner holds the Base64 text
// and hears every change. The file dialog comes from pictureFilePickerProvider, so that
// tests can hand it a file without a dialog; the chosen file is read and shrunk on the
// background runner.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "app/state/providers.h"

class QLabel;
class QToolButton;

namespace morvane {

class BackgroundRunner;

// Asks for one picture file over parent and answers its path, or nothing when cancelled.
using PictureFilePicker =
    std::function<void(QWidget* parent, std::function<void(std::optional<QString>)> done)>;

// The native open dialog with one "Pictures" group of png, jpg and jpeg.
extern const Provider<PictureFilePicker> pictureFilePickerProvider;

class PictureField : public QWidget {
 public:
  using OnChange = std::function<void(const std::optional<QString>& picture)>;

  // titleKey names the field (its objectName); title is its label.
  PictureField(const QString& titleKey, const QString& title, std::optional<QString> picture,
               OnChange onChange, PictureFilePicker picker,
               std::shared_ptr<BackgroundRunner> runner, QWidget* parent = nullptr);

  const std::optional<QString>& picture() const { return picture_; }
  void setPicture(std::optional<QString> picture);

 private:
  void choose();
  void showPicture();

  std::optional<QString> picture_;
  OnChange onChange_;
  PictureFilePicker picker_;
  std::shared_ptr<BackgroundRunner> runner_;
  QLabel* box_;
  QToolButton* remove_;
};

}  // namespace morvane
