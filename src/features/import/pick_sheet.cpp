/*
 * Asks for one file without blocking and hands its name and whole content to the callback, or none
 * if nothing was chosen. A file that cannot be opened or read still reaches the callback, marked
 * unreadable. The error is thrown only when readableBytes() is called, so it surfaces where the
 * sheet is read.
 */
#include "features/import/pick_sheet.h"

#include "data/import/sheet/sheet_errors.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>

namespace morvane {

const std::vector<std::uint8_t>& PickedSheet::readableBytes() const {
  if (unreadable) throw UnreadableSheet("broken");
  return bytes;
}

const Provider<PickSheetFn> pickSheetProvider("pickSheetProvider", [](Ref&) -> PickSheetFn {
  return pickSheetWithDialog;
});

void pickSheetWithDialog(QWidget* parent, std::function<void(std::optional<PickedSheet>)> done) {
  auto* dialog = new QFileDialog(parent);
  dialog->setObjectName("open-sheet-dialog");
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilters({QStringLiteral("Excel / CSV (*.xlsx *.csv *.xls)")});
  // Shared by the two handlers, which run after this function has returned: one stores the path,
  // the other reads it.
  auto chosen = std::make_shared<std::optional<QString>>();
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                   [chosen](const QString& path) { *chosen = path; });
  QObject::connect(dialog, &QDialog::finished, dialog,
                   [chosen, done = std::move(done)](int result) {
                     if (!done) return;
                     if (result != QDialog::Accepted || !*chosen) return done(std::nullopt);
                     QFile file(**chosen);
                     PickedSheet picked;
                     picked.fileName = QFileInfo(**chosen).fileName().toStdString();
                     if (!file.open(QIODevice::ReadOnly)) {
                       picked.unreadable = true;
                       return done(std::move(picked));
                     }
                     const QByteArray data = file.readAll();
                     // readAll() returns what it got even after an error, so the error is asked
                     // for afterwards and part of a file is not taken for the whole.
                     picked.unreadable = file.error() != QFileDevice::NoError;
                     picked.bytes.assign(data.begin(), data.end());
                     done(std::move(picked));
                   });
  dialog->open();
}

}  // namespace morvane
