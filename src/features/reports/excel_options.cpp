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
#include <utility>
#include <vector>

#include "core/ui/views/flow_layout.h"

namespace morvane {

namespace {

constexpr int kBoxWidth = 300;
constexpr int kBoxGap = 16;
// What the options may take of a 800-high window before they scroll.
constexpr int kMostContentHeight = 520;
// And of a 1280-wide window: two boxes a row only while both fit.
constexpr int kMostContentWidth = 1000;

}  // namespace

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
  // The column takes the whole width and the wraps are as tall as their rows need there
  // (aligning the column would squeeze it to one box's size and stack the rows over the
  // heading); a stretch keeps everything at the top.
  auto* column = new QVBoxLayout(content);
  auto* free = new FlowLayout(nullptr, kBoxGap, 8);
  auto* always = new FlowLayout(nullptr, kBoxGap, 8);
  // Every box as wide as the widest, so that the boxes stand in straight columns.
  std::vector<std::pair<QCheckBox*, bool>> boxes;
  int widest = kBoxWidth;
  for (const auto& option : model_.options()) {
    boxes.emplace_back(box(option, texts), option.locked);
    widest = std::max(widest, boxes.back().first->sizeHint().width());
  }
  for (const auto& [check, locked] : boxes) {
    check->setFixedWidth(widest);
    (locked ? always : free)->addWidget(check);
  }
  column->addLayout(free);
  column->addSpacing(12);
  auto* heading = new QLabel(QString::fromStdString(texts.excelAlways()), content);
  heading->setObjectName(QStringLiteral("excel-always"));
  heading->setWordWrap(true);
  column->addWidget(heading);
  column->addLayout(always);
  column->addStretch(1);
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

  // Two boxes a row to start with (one when two are too wide), and as tall as every row
  // needs up to the room a dialog has; the rest scrolls.
  const int margins = column->contentsMargins().left() + column->contentsMargins().right();
  const int perRow = 2 * widest + kBoxGap <= kMostContentWidth ? 2 : 1;
  const int wide = perRow * widest + (perRow - 1) * kBoxGap + margins;
  content->setMinimumWidth(wide);
  const int scrollBar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  scroll->setMinimumWidth(wide + scrollBar);
  scroll->setMinimumHeight(std::min(column->heightForWidth(wide), kMostContentHeight));
}

QCheckBox* ExcelOptionsDialog::box(const ExcelOption& option, const AppLocalizations& texts) {
  auto* check = new QCheckBox(QString::fromStdString(option.label(texts)), this);
  check->setObjectName(QString::fromStdString("excel-" + option.key));
  check->ensurePolished();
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
