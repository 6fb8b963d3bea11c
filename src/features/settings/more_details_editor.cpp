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
#include "core/ui/widgets/shown_values.h"
#include "features/settings/more_details_controller.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kNameWidth = 160;
// Character limits of the two boxes. They live in the widgets only; the controller applies none
// when a name or value is set.
constexpr int kNameMax = 30;
constexpr int kValueMax = 60;

// The grip of a row: pressing it and releasing over another row's place moves the row.
class DragHandle : public QLabel {
 public:
  // The index belongs to the line, not to a particular detail. Lines never change places, only
  // their contents do, so the index always names the row now shown beside this grip.
  DragHandle(MoreDetailsEditor* editor, std::size_t index, QWidget* parent)
      : QLabel(QStringLiteral("⠿"), parent), editor_(editor), index_(index) {
    setCursor(Qt::OpenHandCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) setCursor(Qt::ClosedHandCursor);
    // Accepting the press makes this label receive the matching release too, even when the pointer
    // is over another row by then.
    event->accept();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    setCursor(Qt::OpenHandCursor);
    if (event->button() != Qt::LeftButton) return;
    // The release may happen far outside the grip, so the point goes through global coordinates
    // into the editor's own, which dropRow() expects.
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

// Keeps a reference to the controller, which must outlive the editor. The order matters:
// rowsLayout_ must exist before ensureLines(), and tickLegend_ and the add buttons before
// showRows(), which sets the visibility of all of them.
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
  ensureLines(MoreDetailsController::kMaxRows);
  column->addWidget(rowsBox_);
  tickLegend_ = new QLabel(QStringLiteral("☑ ") + q(texts.moreDetailPrint()), this);
  tickLegend_->setAlignment(Qt::AlignRight);
  tickLegend_->setProperty("role", "small");
  column->addWidget(tickLegend_);
  addsBox_ = new QWidget(this);
  adds_ = new FlowLayout(addsBox_, 6, 6);
  column->addWidget(addsBox_);
  makeAdds();
  showRows();
}

// Only ever adds lines. A new line gets the current count as its index, which is also its place in
// rows_, so the index held by its handlers stays right for the life of the editor.
void MoreDetailsEditor::ensureLines(std::size_t count) {
  while (rows_.size() < count) {
    rows_.push_back(makeRow(rows_.size()));
    rowsLayout_->addWidget(rows_.back().line);
  }
}

// Builds the widgets of one line and ties them to row i of the controller. No text is filled in
// here; showRows() does that, and the same line may show different details over time.
MoreDetailsEditor::RowWidgets MoreDetailsEditor::makeRow(std::size_t i) {
  const auto& texts = TextScope::of(this);
  RowWidgets row;
  row.line = new QWidget(rowsBox_);
  row.line->setObjectName(QStringLiteral("moreDetailRow%1").arg(i));
  auto* grid = new QVBoxLayout(row.line);
  grid->setContentsMargins(0, 0, 0, 0);
  auto* fields = new QHBoxLayout();
  auto* handle = new DragHandle(this, i, row.line);
  handle->setObjectName("moreDetailDrag");
  handle->setToolTip(q(texts.moreDetailDrag()));
  fields->addWidget(handle);
  row.name = new QLineEdit(row.line);
  row.name->setObjectName("moreDetailName");
  row.name->setPlaceholderText(q(texts.nameLabel()));
  row.name->setMaxLength(kNameMax);
  row.name->setFixedWidth(kNameWidth);
  // Typing a name can take or free a named button, so the add buttons are refreshed on each edit.
  // showRows() is not used here, because it would also hide the messages of all rows.
  connect(row.name, &QLineEdit::textEdited, this, [this, i](const QString& text) {
    controller_.setName(i, text.toStdString());
    showAdds();
  });
  fields->addWidget(row.name);
  row.value = new QLineEdit(row.line);
  row.value->setObjectName("moreDetailValue");
  row.value->setPlaceholderText(q(texts.moreDetailValue()));
  row.value->setMaxLength(kValueMax);
  connect(row.value, &QLineEdit::textEdited, this,
          [this, i](const QString& text) { controller_.setValue(i, text.toStdString()); });
  fields->addWidget(row.value, 1);
  row.print = new QCheckBox(row.line);
  row.print->setObjectName("moreDetailPrint");
  row.print->setToolTip(q(texts.moreDetailPrint()));
  // toggled also fires when code changes the tick. During showRows() that is harmless, as it
  // writes back the value just read from the same row.
  connect(row.print, &QCheckBox::toggled, this,
          [this, i](bool on) { controller_.setPrint(i, on); });
  fields->addWidget(row.print);
  auto* remove = new QToolButton(row.line);
  remove->setObjectName("remove");
  remove->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  remove->setToolTip(q(texts.remove()));
  // The rows after i move up one line and the last used line hides. The line is not deleted, so
  // the clicked button still exists when its handler returns.
  connect(remove, &QToolButton::clicked, this, [this, i] {
    controller_.remove(i);
    showRows();
  });
  fields->addWidget(remove);
  grid->addLayout(fields);
  row.nameError = errorLabel(row.line);
  row.valueError = errorLabel(row.line);
  auto* errors = new QHBoxLayout();
  // Leaves the width of the grip free, so the messages start under the boxes and not under the
  // handle.
  errors->addSpacing(handle->sizeHint().width());
  errors->addWidget(row.nameError);
  errors->addWidget(row.valueError, 1);
  grid->addLayout(errors);
  return row;
}

void MoreDetailsEditor::makeAdds() {
  const auto& texts = TextScope::of(this);
  auto addButton = [this](const QString& text, const QString& key, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(addsBox_);
    button->setObjectName(key);
    button->setText(text);
    button->setIcon(style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
  };
  // With no rows every named button is offered.
  for (const std::string& name : MoreDetailsController().offeredNames()) {
    // The object name carries the detail's name, for example "moreDetailAdd:PAN No.", which keeps
    // the buttons distinguishable.
    auto* button =
        addButton(QStringLiteral("+ ") + q(name), QStringLiteral("moreDetailAdd:") + q(name),
                  QStyle::SP_FileDialogNewFolder);
    // name is captured by copy, because the list it comes from is gone after the loop.
    connect(button, &QToolButton::clicked, this, [this, button, name] { add(button, name); });
    adds_->addWidget(button);
    named_.emplace_back(name, button);
  }
  // Not put in named_, so showAdds() never hides it alone; it disappears only together with
  // addsBox_ when no row can be added.
  addOwn_ = addButton(q(texts.moreDetailAdd()), "moreDetailAdd", QStyle::SP_FileDialogDetailedView);
  connect(addOwn_, &QToolButton::clicked, this, [this] { add(addOwn_, {}); });
  adds_->addWidget(addOwn_);
}

// Adds the row, then decides the focus by whether the clicked button is still there. After "PAN
// No." its button hides, so the value box gets the focus. "Add your own" normally stays and keeps
// the focus; only when its click fills the last place does the new row's name box get it.
void MoreDetailsEditor::add(QToolButton* button, const std::string& name) {
  controller_.add(name);
  showRows();
  // A button no longer offered hands the focus to the new row's first empty box.
  if (button->isVisibleTo(this) || controller_.rows().empty()) return;
  // The new row is the last one, and showRows() has already made sure that it has a line.
  const RowWidgets& row = rows_[controller_.rows().size() - 1];
  (name.empty() ? row.name : row.value)->setFocus();
}

// Must follow each change in the number or order of rows, since the lines show rows by position.
void MoreDetailsEditor::showRows() {
  const auto& rows = controller_.rows();
  ensureLines(rows.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const RowWidgets& line = rows_[i];
    // A line may now show another row than the one its message was about, so messages go until the
    // next validate().
    line.nameError->setVisible(false);
    line.valueError->setVisible(false);
    line.line->setVisible(i < rows.size());
    if (i >= rows.size()) continue;
    const QString name = q(rows[i].name);
    const QString value = q(rows[i].value);
    // setText() moves the cursor to the end and drops the undo history, so a box that already
    // shows the right text is left alone.
    if (line.name->text() != name) line.name->setText(name);
    if (line.value->text() != value) line.value->setText(value);
    showChecked(line.print, rows[i].print);
  }
  tickLegend_->setVisible(!rows.empty());
  showAdds();
}

void MoreDetailsEditor::showAdds() {
  addsBox_->setVisible(controller_.canAdd());
  const std::vector<std::string> offered = controller_.offeredNames();
  // A hidden button takes no place in the flow.
  for (const auto& [name, button] : named_)
    button->setVisible(std::find(offered.begin(), offered.end(), name) != offered.end());
}

// Checks every row without stopping at the first failure, so that all messages appear together.
// ensureLines() comes first because the controller may hold more rows than there are lines.
bool MoreDetailsEditor::validate() {
  const auto& texts = TextScope::of(this);
  bool ok = true;
  ensureLines(controller_.rows().size());
  for (std::size_t i = 0; i < controller_.rows().size(); ++i) {
    const DetailRowErrors errors = controller_.check(texts, i);
    showFieldError(rows_[i].nameError, errors.name);
    showFieldError(rows_[i].valueError, errors.value);
    ok = ok && errors.ok();
  }
  return ok;
}

// Finds the target from the height of the release alone; the horizontal position does not count. A
// point above the first line gives row 0, and one below the last gives the last row.
void MoreDetailsEditor::dropRow(std::size_t from, QPoint at) {
  const std::size_t count = controller_.rows().size();
  if (from >= count) return;
  const int y = rowsBox_->mapFrom(this, at).y();
  std::size_t to = count - 1;
  for (std::size_t i = 0; i < count; ++i) {
    // The first line whose bottom lies below the point wins, so a gap belongs to the line under
    // it. With bottoms at 29, 65 and 101, a release at 32 or at 40 gives row 1.
    if (y < rows_[i].line->geometry().bottom()) {
      to = i;
      break;
    }
  }
  // A plain click on the grip ends here, so it moves nothing and leaves the row messages standing.
  if (to == from) return;
  controller_.move(from, to);
  showRows();
}

}  // namespace morvane
