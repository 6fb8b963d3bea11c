/*
 * Shows a row of role buttons above one permission editor and saves the edited roles to the
 * server. The model holds the chosen role and its grid and scope; the editor is thrown away and
 * made again from it at each click on a role. Edits flow back through a callback into the model,
 * and saving works from the model, not from the widgets.
 */
#include "features/settings/roles_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/grid_editor.h"
#include "features/settings/server_dialog_save.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

RolesDialog::RolesDialog(RolesDialogModel model, std::shared_ptr<ApiClient> api, ApiTenant tenant,
                         std::shared_ptr<BackgroundRunner> runner, QWidget* parent)
    : QDialog(parent),
      model_(std::move(model)),
      api_(std::move(api)),
      tenant_(std::move(tenant)),
      runner_(std::move(runner)) {
  setObjectName("RolesDialog");
  const auto& t = TextScope::of(parent != nullptr ? parent : this);
  setWindowTitle(q(t.rolesTitle()));
  resize(720, 640);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("role", "title");
  column->addWidget(title);
  auto* hint = new QLabel(q(t.rolesHint()), this);
  hint->setWordWrap(true);
  column->addWidget(hint);
  auto* chips = new QHBoxLayout();
  for (std::size_t i = 0; i < model_.definitions().size(); ++i) {
    auto* chip = new QPushButton(q(roleLabel(t, model_.roleAt(i))), this);
    chip->setObjectName(q("role-" + model_.roleAt(i)));
    chip->setCheckable(true);
    connect(chip, &QPushButton::clicked, this, [this, i] {
      if (i != model_.chosen()) model_.choose(i);
      // Runs even for the role already chosen, because the click has switched off that checkable
      // button and buildEditor() sets the checks right again.
      buildEditor();
    });
    chips->addWidget(chip);
    chips_.push_back(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  QWidget* body = addScrollingBody(this, column);
  editorSlot_ = new QVBoxLayout(body);
  editorSlot_->setContentsMargins(0, 0, 0, 0);
  save_ = addCancelAndSave(this, column, t, [this] { save(); });
  save_->setObjectName("save");
  save_->setEnabled(!model_.empty());
  buildEditor();
}

void RolesDialog::buildEditor() {
  for (std::size_t i = 0; i < chips_.size(); ++i) chips_[i]->setChecked(i == model_.chosen());
  if (editor_ != nullptr) {
    // deleteLater() acts only when control is back in the event loop, so the old editor is hidden
    // and taken out of the layout first.
    editor_->hide();
    editorSlot_->removeWidget(editor_);
    editor_->deleteLater();
    editor_ = nullptr;
  }
  if (model_.empty()) return;
  editor_ = new GridEditor(
      model_.definition(), model_.grid(), model_.scope(),
      [this](const GridPermissions& grid, const std::string& scope) {
        // The model is updated first, then the editor shows the values as edited. The null check
        // covers a call made while the editor is still being constructed, before editor_ is set.
        model_.applyEdit(grid, scope);
        if (editor_ != nullptr) editor_->show(grid, scope);
      },
      editorSlot_->parentWidget());
  editorSlot_->addWidget(editor_);
}

void RolesDialog::save() {
  if (model_.empty()) return;
  // The work owns copies of the model and tenant and a share of the client, so it does not reach
  // back into the dialog's members.
  saveOnServer(this, save_, *runner_,
               [model = model_, api = api_, tenant = tenant_] { model.save(*api, tenant); });
}

}  // namespace morvane
