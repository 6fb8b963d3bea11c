/*
 * Draws one rights grid as cards of buttons and tick boxes and turns each click into a new grid.
 * Each build makes a fresh GridEditorModel from the stored definition and the given grid and
 * scope; the handlers keep copies of that model and ask it for the grid that follows the click.
 * The result goes through change to the owner's callback, and the screen shows it only when the
 * owner calls show, which builds the content again. Across builds the editor keeps the definition,
 * the callback and which groups are open, never the grid or scope.
 */
#include "features/settings/grid_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "core/ui/l10n/text_scope.h"
#include "features/settings/grid_editor_model.h"
#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A row of exclusive buttons without tick marks; `chosen` is checked.
QHBoxLayout* segments(QWidget* parent,
                      const std::vector<std::pair<std::string, std::string>>& keysAndLabels,
                      std::size_t chosen, const std::function<void(std::size_t)>& onChoose) {
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  // Owned by the parent card or row body, so it goes with the buttons when the content is
  // replaced.
  auto* group = new QButtonGroup(parent);
  group->setExclusive(true);
  for (std::size_t i = 0; i < keysAndLabels.size(); ++i) {
    auto* button = new QPushButton(q(keysAndLabels[i].second), parent);
    button->setObjectName(q(keysAndLabels[i].first));
    button->setCheckable(true);
    button->setChecked(i == chosen);
    group->addButton(button, static_cast<int>(i));
    // A click on the button that is already checked still arrives here, and the comparison keeps
    // it from reporting a change. `chosen` is the choice at build time, so it is only up to date
    // again after the next build.
    QObject::connect(button, &QPushButton::clicked, parent, [onChoose, i, chosen] {
      if (i != chosen) onChoose(i);
    });
    row->addWidget(button);
  }
  row->addStretch(1);
  return row;
}

QFrame* card(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameShape(QFrame::StyledPanel);
  return frame;
}

QLabel* small(const std::string& text, QWidget* parent) {
  auto* label = new QLabel(q(text), parent);
  label->setWordWrap(true);
  label->setProperty("role", "small");
  return label;
}

}  // namespace

// The layout must exist before build, which puts the content widget into it. Building only shows
// the grid; the callback is not called from here.
GridEditor::GridEditor(nlohmann::ordered_json definition, const GridPermissions& grid,
                       const std::string& scope, OnChange onChange, QWidget* parent)
    : QWidget(parent), definition_(std::move(definition)), onChange_(std::move(onChange)) {
  setObjectName("GridEditor");
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  build(grid, scope);
}

// Replaces the shown content and does not change the editor's own visibility. By its name it hides
// QWidget::show, so a plain show() on a GridEditor does not compile; call that through a QWidget
// pointer or use setVisible.
void GridEditor::show(const GridPermissions& grid, const std::string& scope) { build(grid, scope); }

void GridEditor::change(GridPermissions grid, std::string scope) {
  // After the clicked control's own handling: the owner's `show` replaces it.
  QTimer::singleShot(0, this, [this, grid = std::move(grid), scope = std::move(scope)] {
    if (onChange_) onChange_(grid, scope);
  });
}

void GridEditor::build(const GridPermissions& grid, const std::string& scope) {
  const auto& t = TextScope::of(this);
  // Handlers capture this model by value, as it ends with build. Each click therefore starts from
  // the grid of this build, and the owner has to call show after a change for the next click to
  // add to it.
  const GridEditorModel model(definition_, grid, scope);
  // The old content lives on until the event loop deletes it, so it is hidden and taken out of the
  // layout at once; otherwise it would show beside the new one.
  if (content_ != nullptr) {
    content_->hide();
    layout_->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = new QWidget(this);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  layout_->addWidget(content_);

  if (model.showsPresets()) {
    auto* box = card(content_);
    auto* inner = new QVBoxLayout(box);
    std::vector<std::pair<std::string, std::string>> choices;
    for (const auto& [name, preset] : model.presets()) {
      choices.emplace_back("preset-" + name, GridEditorModel::presetLabel(t, name));
    }
    // A valid index even when the grid matches no preset, since this branch runs only with at
    // least one preset.
    const std::size_t selected = model.selectedPreset();
    inner->addLayout(segments(box, choices, selected, [this, model, scope](std::size_t i) {
      change(model.presets()[i].second, scope);
    }));
    inner->addWidget(small(GridEditorModel::presetHint(t, model.presets()[selected].first), box));
    column->addWidget(box);
    // A definition with presets gets neither the scope choice nor the rows.
    return;
  }

  if (model.showsScope()) {
    auto* box = card(content_);
    auto* inner = new QVBoxLayout(box);
    // Any scope other than "own" shows as all bills, an empty one too.
    inner->addLayout(
        segments(box, {{"gridAllBills", t.gridAllBills()}, {"gridOwnBills", t.gridOwnBills()}},
                 scope == "own" ? 1 : 0,
                 [this, grid](std::size_t i) { change(grid, i == 1 ? "own" : "all"); }));
    inner->addWidget(small(GridEditorModel::scopeHint(t, scope), box));
    column->addWidget(box);
  }

  const auto groups = model.groups();
  // The flag tells "nothing opened yet" from "the person closed everything". Without it, closing
  // the first group would open it again at the next show. While there are no groups, the first
  // opening waits for a later build.
  if (!opened_ && !groups.empty()) {
    open_.insert(groups.front().key);
    opened_ = true;
  }
  for (const auto& group : groups) {
    auto* box = card(content_);
    auto* inner = new QVBoxLayout(box);
    auto* head = new QToolButton(box);
    head->setObjectName(q("group-" + group.key));
    head->setText(q(gridGroupLabel(t, group.key)));
    head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    head->setCheckable(true);
    const bool open = open_.count(group.key) > 0;
    head->setChecked(open);
    head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    inner->addWidget(head);
    auto* body = new QWidget(box);
    body->setVisible(open);
    auto* rows = new QVBoxLayout(body);
    // Opening a group is no change of rights, so it is handled in place, without the owner or a
    // rebuild. The key is copied because `group` belongs to a list local to build.
    connect(head, &QToolButton::toggled, this, [this, head, body, key = group.key](bool on) {
      if (on) {
        open_.insert(key);
      } else {
        open_.erase(key);
      }
      head->setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
      body->setVisible(on);
    });
    for (const auto& row : group.rows) {
      rows->addWidget(new QLabel(q(gridRowLabel(t, row.key)), body));
      if (row.form == GridEditorModel::RowForm::Limited) {
        rows->addWidget(small(t.gridLimited(), body));
      } else if (row.form == GridEditorModel::RowForm::OnOff) {
        // Button 0 is full and button 1 is none, so `i == 0` is the new state: clicking none on a
        // full row calls toggled(key, "full", false).
        rows->addLayout(
            segments(body, {{"full-" + row.key, t.gridFull()}, {"none-" + row.key, t.accessNone()}},
                     row.fullOn ? 0 : 1, [this, model, scope, key = row.key](std::size_t i) {
                       change(model.toggled(key, "full", i == 0), scope);
                     }));
      } else {
        auto* ticks = new QHBoxLayout();
        for (const auto& tick : row.ticks) {
          // This `box` shadows the group's card; the addWidget after the loop means the card
          // again.
          auto* box = new QCheckBox(q(gridActionLabel(t, tick.action)), body);
          box->setObjectName(q(row.key + "-" + tick.action));
          // Set before connecting, as setChecked emits toggled and building a ticked box would
          // otherwise report a change.
          box->setChecked(tick.ticked);
          box->setEnabled(tick.enabled);
          connect(box, &QCheckBox::toggled, this,
                  [this, model, scope, key = row.key, action = tick.action](bool on) {
                    change(model.toggled(key, action, on), scope);
                  });
          ticks->addWidget(box);
        }
        ticks->addStretch(1);
        rows->addLayout(ticks);
      }
    }
    inner->addWidget(body);
    column->addWidget(box);
  }
}

}  // namespace morvane
