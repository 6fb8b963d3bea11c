#include "features/reports/excel_options.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "core/ui/views/flow_layout.h"

namespace morvane {

ExcelOptionsModel::ExcelOptionsModel(std::vector<ExcelOption> options, std::set<std::string> chosen,
                                     std::string form)
    : options_(std::move(options)), on_(std::move(chosen)), form_(std::move(form)) {
  for (const auto& option : options_)
    if (option.locked) on_.insert(option.key);
}

std::string ExcelOptionsModel::kind() const {
  if (form_ == "csv") return "CSV";
  if (form_ == "pdf") return "PDF";
  return "Excel";
}

bool ExcelOptionsModel::locked(const std::string& key) const {
  return std::any_of(options_.begin(), options_.end(),
                     [&](const ExcelOption& o) { return o.key == key && o.locked; });
}

void ExcelOptionsModel::tick(const std::string& key, bool on) {
  if (locked(key)) return;
  if (on) {
    on_.insert(key);
  } else {
    on_.erase(key);
  }
}

ExcelOptionsDialog::ExcelOptionsDialog(ExcelOptionsModel model, const AppLocalizations& texts,
                                       QWidget* parent)
    : QDialog(parent), model_(std::move(model)) {
  setObjectName(QStringLiteral("excel-options"));
  setWindowTitle(QString::fromStdString(texts.fileChoose(model_.kind())));
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* column = new QVBoxLayout(content);
  column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  auto* free = new FlowLayout(nullptr, 16, 8);
  auto* always = new FlowLayout(nullptr, 16, 8);
  for (const auto& option : model_.options())
    (option.locked ? always : free)->addWidget(box(option, texts));
  column->addLayout(free);
  column->addSpacing(12);
  column->addWidget(new QLabel(QString::fromStdString(texts.excelAlways()), content));
  column->addLayout(always);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);

  auto* buttons = new QDialogButtonBox(this);
  auto* cancel =
      buttons->addButton(QString::fromStdString(texts.cancel()), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("excel-cancel"));
  auto* make = buttons->addButton(QString::fromStdString(texts.fileMake(model_.kind())),
                                  QDialogButtonBox::AcceptRole);
  make->setObjectName(QStringLiteral("excel-make"));
  make->setDefault(true);
  const char* icon = model_.form() == "csv"   ? "text-csv"
                     : model_.form() == "pdf" ? "application-pdf"
                                              : "x-office-spreadsheet";
  make->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);
}

QCheckBox* ExcelOptionsDialog::box(const ExcelOption& option, const AppLocalizations& texts) {
  auto* check = new QCheckBox(QString::fromStdString(option.label(texts)));
  check->setObjectName(QString::fromStdString("excel-" + option.key));
  check->setFixedWidth(300);
  check->setChecked(model_.on(option.key));
  check->setEnabled(!option.locked);
  connect(check, &QCheckBox::toggled, this,
          [this, key = option.key](bool on) { model_.tick(key, on); });
  return check;
}

ExcelOptionsDialog* showExcelOptions(
    QWidget* parent, ExcelOptionsModel model, const AppLocalizations& texts,
    std::function<void(std::optional<std::set<std::string>>)> done) {
  auto* dialog = new ExcelOptionsDialog(std::move(model), texts, parent);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setModal(true);
  auto finish =
      std::make_shared<std::function<void(std::optional<std::set<std::string>>)>>(std::move(done));
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, finish](int result) {
    if (!*finish) return;
    auto call = std::move(*finish);
    *finish = nullptr;
    if (result == QDialog::Accepted) {
      call(dialog->model().ticked());
    } else {
      call(std::nullopt);
    }
  });
  dialog->open();
  return dialog;
}

}  // namespace morvane
