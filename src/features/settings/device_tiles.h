// The hub's tiles for the settings of this one computer: the look summary, the barcode
// scanner switch, the scale labels and the printer. Each watches its own provider and
// redraws when it or the language changes; the scale and printer tiles open their dialogs.
#pragma once

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <optional>

#include "app/state/container.h"
#include "core/ui/widgets/laid_out_button.h"
#include "features/settings/print_settings_model.h"
#include "features/settings/scale_dialog_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace morvane {

// A flat button of one title line and an optional smaller subtitle line, as tall as
// they need at its width.
class SettingsTileButton : public LaidOutButton {
  Q_OBJECT

 public:
  explicit SettingsTileButton(QWidget* parent = nullptr);
  void setTexts(const std::string& title, const std::string& subtitle);
  QString titleText() const;
  QString subtitleText() const;

 private:
  QLabel* title_;
  QLabel* subtitle_;
};

class ThemeSettingsTile : public SettingsTileButton {
 public:
  ThemeSettingsTile(ProviderContainer& container, std::function<void()> onTap,
                    QWidget* parent = nullptr);

 private:
  void redraw();
  ProviderContainer& container_;
  Subscription watch_;
};

class BarcodeScannerTile : public QWidget {
 public:
  explicit BarcodeScannerTile(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void redraw();
  ProviderContainer& container_;
  QCheckBox* switch_;
  QLabel* title_;
  QLabel* hint_;
  Subscription watch_;
};

// Edits a copy of the scale layout; Save hands the result to ScaleFormatNotifier.
class ScaleDialog : public QDialog {
 public:
  ScaleDialog(ProviderContainer& container, const std::optional<ScaleFormat>& current,
              QWidget* parent = nullptr);
  const ScaleDialogModel& model() const { return model_; }

 private:
  void refresh();
  ProviderContainer& container_;
  ScaleDialogModel model_;
  QCheckBox* use_;
  QWidget* fields_;
  QLineEdit* prefix_;
  QComboBox* digits_;
  QPushButton* weight_;
  QPushButton* price_;
  QLabel* layout_;
  QPushButton* save_;
};

class ScaleLabelsTile : public SettingsTileButton {
 public:
  explicit ScaleLabelsTile(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void redraw();
  ProviderContainer& container_;
  Subscription watch_;
};

// Edits a working copy of this computer's print settings, taken once they have loaded.
class PrintSettingsDialog : public QDialog {
 public:
  explicit PrintSettingsDialog(ProviderContainer& container, QWidget* parent = nullptr);
  // Empty until the settings have loaded.
  const std::optional<PrintSettingsDialogModel>& model() const { return model_; }
  void choosePrinter();

 private:
  void loadWhenReady();
  void build();
  void refresh();
  ProviderContainer& container_;
  std::optional<PrintSettingsDialogModel> model_;
  Subscription watch_;
  QWidget* content_ = nullptr;
  QLabel* printer_ = nullptr;
  QCheckBox* direct_ = nullptr;
  QCheckBox* upi_ = nullptr;
  QLabel* copies_ = nullptr;
  QPushButton* less_ = nullptr;
  QPushButton* more_ = nullptr;
  std::vector<QPushButton*> papers_;
};

class PrintSettingsTile : public SettingsTileButton {
 public:
  explicit PrintSettingsTile(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void redraw();
  ProviderContainer& container_;
  Subscription watch_;
};

}  // namespace morvane
