// The workbook options dialog: which columns and sheets go in a report's workbook file.
// The model holds the ticked keys (every locked option among them, never removable); the
// dialog shows one check box per option, the locked ones under "Always in the file", and
// gives the ticked keys when the file is made, none when cancelled or closed.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/reports/report_defs.h"

class QCheckBox;

namespace morvane {

class ExcelOptionsModel {
 public:
  // form is "xlsx", "csv" or "pdf".
  ExcelOptionsModel(std::vector<ExcelOption> options, std::set<std::string> chosen,
                    std::string form);

  const std::vector<ExcelOption>& options() const { return options_; }
  const std::string& form() const { return form_; }
  // "CSV", "PDF" or "Excel", the same in every language.
  std::string kind() const;
  bool on(const std::string& key) const { return on_.count(key) > 0; }
  // A locked option stays ticked.
  void tick(const std::string& key, bool on);
  const std::set<std::string>& ticked() const { return on_; }

 private:
  bool locked(const std::string& key) const;

  std::vector<ExcelOption> options_;
  std::set<std::string> on_;
  std::string form_;
};

class ExcelOptionsDialog : public QDialog {
 public:
  ExcelOptionsDialog(ExcelOptionsModel model, const AppLocalizations& texts,
                     QWidget* parent = nullptr);
  ExcelOptionsModel& model() { return model_; }

 private:
  QCheckBox* box(const ExcelOption& option, const AppLocalizations& texts);

  ExcelOptionsModel model_;
};

// Opens the dialog over parent, not waiting; done gets the ticked keys when the file is
// made and none otherwise. Returns the dialog (deleted when closed).
ExcelOptionsDialog* showExcelOptions(
    QWidget* parent, ExcelOptionsModel model, const AppLocalizations& texts,
    std::function<void(std::optional<std::set<std::string>>)> done);

}  // namespace morvane
