// The import page at "/import/:kind": pick an Excel or CSV file, correct which column holds
// which field, see every row checked with its problems and notes, and import the good rows
// (with the product settings they need switched on), with progress after each 200 rows.
// Reading the file and importing run off the UI thread.
#pragma once

#include <QWidget>

#include <optional>

#include "app/state/container.h"
#include "data/repositories/billing/spreadsheet_import_inputs.h"
#include "features/import/import_model.h"

class QVBoxLayout;

namespace morvane {

class ImportScreen : public QWidget {
 public:
  ImportScreen(ProviderContainer& container, ImportKind kind, QWidget* parent = nullptr);

  const ImportModel& model() const { return model_; }
  void pick();
  void startImport();
  void saveProblems();
  void saveSample();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  QWidget* sheetView(QWidget* parent);
  QWidget* workingView(QWidget* parent);
  QWidget* doneView(QWidget* parent);
  void recheck();
  void saveRows(const std::vector<SheetRow>& rows, const std::string& fileName);

  ProviderContainer& container_;
  ImportModel model_;
  bool maySettings_ = false;
  std::optional<std::int64_t> progress_;
  std::optional<ImportResult> result_;
  QVBoxLayout* slot_ = nullptr;
  QWidget* body_ = nullptr;
  Subscription hsnWatch_;
};

}  // namespace morvane
