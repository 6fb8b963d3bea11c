// Rows, add buttons and messages of the detail editor.
#include "features/settings/more_details_editor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"
#include "core/ui/views/flow_layout.h"
#include "features/settings/more_details_controller.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kNameWidth = 160;
constexpr int kNameMax = 30;
constexpr int kValueMax = 60;

// The grip of a row: pressing it and releasing over another row's place moves the row.
class DragHandle : public QLabel {
 public:
  DragHandle(MoreDetailsEditor* editor, std::size_t index, QWidget* parent)
      : QLabel(QStringLiteral("⠿"), parent), editor_(editor), index_(index) {
    setCursor(Qt::OpenHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) setCursor(Qt::ClosedHandCursor);
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    setCursor(Qt::OpenHandCursor);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = editor_->mapFromGlobal(event->globalPosition().toPoint());
    editor_->dropRow(index_, at);
  }

 private:
  MoreDetailsEditor* editor_;
  std::size_t index_;
};

QLabel* errorLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setProperty("role", "error");
  label->setVisible(false);
  return label;
}

void showFieldError(QLabel* label, const std::optional<std::string>& error) {
  label->setText(q(error.value_or("")));
  label->setVisible(error.has_value());
}

}  // namespace

MoreDetailsEditor::MoreDetailsEditor(MoreDetailsController& controller, const QString& hint,
                                     QWidget* parent)
    : QWidget(parent), controller_(controller) {
  setObjectName("moreDetails");
  const auto& texts = TextScope::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* heading = new QLabel(q(texts.moreDetails()), this);
  heading->setProperty("role", "title");
  column->addWidget(heading);
  auto* hintLabel = new QLabel(hint, this);
  hintLabel->setWordWrap(true);
  hintLabel->setProperty("role", "small");
  column->addWidget(hintLabel);
  rowsBox_ = new QWidget(this);
  rowsLayout_ = new QVBoxLayout(rowsBox_);
  rowsLayout_->setContentsMargins(0, 0, 0, 0);
  column->addWidget(rowsBox_);
  tickLegend_ = new QLabel(QStringLiteral("☑ ") + q(texts.moreDetailPrint()), this);
  tickLegend_->setAlignment(Qt::AlignRight);
  tickLegend_->setProperty("role", "small");
  column->addWidget(tickLegend_);
  addsBox_ = new QWidget(this);
  adds_ = new FlowLayout(addsBox_, 6, 6);
  column->addWidget(addsBox_);
  rebuildRows();
}

void MoreDetailsEditor::rebuildRows() {
  for (RowWidgets& row : rows_) {
    row.line->hide();
    row.line->deleteLater();  // its fields go once the next frame is drawn
  }
  rows_.clear();
  const auto& texts = TextScope::of(this);
  const auto& rows = controller_.rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* line = new QWidget(rowsBox_);
    line->setObjectName(QStringLiteral("moreDetailRow%1").arg(i));
    auto* grid = new QVBoxLayout(line);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QHBoxLayout();
    auto* handle = new DragHandle(this, i, line);
    handle->setObjectName("moreDetailDrag");
    handle->setToolTip(q(texts.moreDetailDrag()));
    fields->addWidget(handle);
    auto* name = new QLineEdit(q(rows[i].name), line);
    name->setObjectName("moreDetailName");
    name->setPlaceholderText(q(texts.nameLabel()));
    name->setMaxLength(kNameMax);
    name->setFixedWidth(kNameWidth);
    connect(name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      controller_.setName(i, text.toStdString());
      rebuildAdds();
    });
    fields->addWidget(name);
    auto* value = new QLineEdit(q(rows[i].value), line);
    value->setObjectName("moreDetailValue");
    value->setPlaceholderText(q(texts.moreDetailValue()));
    value->setMaxLength(kValueMax);
    connect(value, &QLineEdit::textEdited, this,
            [this, i](const QString& text) { controller_.setValue(i, text.toStdString()); });
    fields->addWidget(value, 1);
    auto* print = new QCheckBox(line);
    print->setObjectName("moreDetailPrint");
    print->setToolTip(q(texts.moreDetailPrint()));
    print->setChecked(rows[i].print);
    connect(print, &QCheckBox::toggled, this, [this, i](bool on) { controller_.setPrint(i, on); });
    fields->addWidget(print);
    auto* remove = new QToolButton(line);
    remove->setObjectName("remove");
    remove->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    remove->setToolTip(q(texts.remove()));
    connect(remove, &QToolButton::clicked, this, [this, i] {
      controller_.remove(i);
      rebuildRows();
    });
    fields->addWidget(remove);
    grid->addLayout(fields);
    RowWidgets widgets{line, errorLabel(line), errorLabel(line)};
    auto* errors = new QHBoxLayout();
    errors->addSpacing(handle->sizeHint().width());
    errors->addWidget(widgets.nameError);
    errors->addWidget(widgets.valueError, 1);
    grid->addLayout(errors);
    rowsLayout_->addWidget(line);
    rows_.push_back(widgets);
  }
  tickLegend_->setVisible(!rows.empty());
  rebuildAdds();
}

void MoreDetailsEditor::rebuildAdds() {
  while (QLayoutItem* item = adds_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  addsBox_->setVisible(controller_.canAdd());
  if (!controller_.canAdd()) return;
  const auto& texts = TextScope::of(this);
  auto addButton = [this](const QString& text, const QString& key, const std::string& name,
                          QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(addsBox_);
    button->setObjectName(key);
    button->setText(text);
    button->setIcon(style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(button, &QToolButton::clicked, this, [this, name] {
      controller_.add(name);
      rebuildRows();
    });
    adds_->addWidget(button);
  };
  for (const std::string& name : controller_.offeredNames()) {
    addButton(QStringLiteral("+ ") + q(name), QStringLiteral("moreDetailAdd:") + q(name), name,
              QStyle::SP_FileDialogNewFolder);
  }
  addButton(q(texts.moreDetailAdd()), "moreDetailAdd", {}, QStyle::SP_FileDialogDetailedView);
}

bool MoreDetailsEditor::validate() {
  const auto& texts = TextScope::of(this);
  bool ok = true;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const DetailRowErrors errors = controller_.check(texts, i);
    showFieldError(rows_[i].nameError, errors.name);
    showFieldError(rows_[i].valueError, errors.value);
    ok = ok && errors.ok();
  }
  return ok;
}

void MoreDetailsEditor::dropRow(std::size_t from, QPoint at) {
  if (rows_.empty()) return;
  const int y = rowsBox_->mapFrom(this, at).y();
  std::size_t to = rows_.size() - 1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (y < rows_[i].line->geometry().bottom()) {
      to = i;
      break;
    }
  }
  if (to == from) return;
  controller_.move(from, to);
  rebuildRows();
}

}  // namespace morvane
