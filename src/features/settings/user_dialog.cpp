/*
 * Builds a form over a UserDialogModel: controls write the user's changes into the model, and the
 * show methods set the firm and rights widgets from it again. The constructor makes both sections
 * once; later calls change visibility and checks, and replace the grid editor when its subject
 * changes. The model, not the widgets, decides what is ticked, offered and sent. Saving checks the
 * fields, then the firm list, and hands the request to the background runner.
 */
#include "features/settings/user_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/background/background_runner.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/retire_later.h"
#include "core/ui/widgets/shown_values.h"
#include "core/ui/widgets/tab_chain.h"
#include "features/settings/grid_editor.h"
#include "features/settings/server_dialog_save.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Hidden until showErrors gives it a text. The object name is the key plus a suffix, so
// "phoneLabel" gives "phoneLabel-error".
QLabel* errorLabel(const char* key, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(key) + "-error");
  label->setProperty("role", "error");
  label->setVisible(false);
  return label;
}

}  // namespace

UserDialog::UserDialog(UserDialogModel model, std::shared_ptr<ApiClient> api, ApiTenant tenant,
                       std::shared_ptr<BackgroundRunner> runner, QWidget* parent)
    : QDialog(parent),
      model_(std::move(model)),
      api_(std::move(api)),
      tenant_(std::move(tenant)),
      runner_(std::move(runner)) {
  setObjectName("UserDialog");
  const auto& t = TextScope::of(parent != nullptr ? parent : this);
  setWindowTitle(q(model_.editing() ? t.editUser() : t.addUser()));
  resize(720, 640);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("role", "title");
  column->addWidget(title);
  QWidget* body = addScrollingBody(this, column);
  auto* form = new QVBoxLayout(body);

  form->addWidget(new QLabel(q(t.partyName()), body));
  name_ = new QLineEdit(q(model_.name), body);
  name_->setObjectName("partyName");
  connect(name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.name = text.toStdString(); });
  form->addWidget(name_);
  nameError_ = errorLabel("partyName", body);
  form->addWidget(nameError_);

  form->addWidget(new QLabel(q(t.phoneLabel()), body));
  auto* phoneRow = new QHBoxLayout();
  phoneRow->addWidget(new QLabel(QStringLiteral("+91 "), body));
  phone_ = new QLineEdit(q(model_.phone), body);
  phone_->setObjectName("phoneLabel");
  phone_->setMaxLength(10);
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // The validator accepts any run of up to ten digits, so a half-typed "98765" can stay in the
  // field; UserDialogModel::check asks for the full number.
  phone_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), phone_));
  // An existing person's number is fixed here: the change request carries the id and no phone.
  phone_->setReadOnly(model_.editing());
  connect(phone_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.phone = text.toStdString(); });
  phoneRow->addWidget(phone_, 1);
  form->addLayout(phoneRow);
  phoneError_ = errorLabel("phoneLabel", body);
  form->addWidget(phoneError_);

  form->addWidget(new QLabel(q(t.roleLabel()), body));
  role_ = new QComboBox(body);
  role_->setObjectName("roleLabel");
  role_->setPlaceholderText(q(t.gridChooseRole()));
  for (const auto& role : assignableRoles()) role_->addItem(q(roleLabel(t, role)), q(role));
  role_->setCurrentIndex(model_.role() ? role_->findData(q(*model_.role())) : -1);
  // activated fires on the user's choice, also when the same role is picked again. The model then
  // takes the role's own grid and drops the firms' ticks, so the editor has to start again.
  connect(role_, &QComboBox::activated, this, [this](int index) {
    model_.chooseRole(role_->itemData(index).toString().toStdString());
    showRights(true);
  });
  form->addWidget(role_);
  roleError_ = errorLabel("roleLabel", body);
  form->addWidget(roleError_);

  buildFirms(body);
  form->addWidget(firms_);
  buildRights(body);
  form->addWidget(rights_);
  form->addStretch(1);

  save_ = addCancelAndSave(this, column, t, [this] { save(); });
  save_->setText(q(model_.editing() ? t.save() : t.addUser()));
  save_->setObjectName(model_.editing() ? "save" : "addUser");
  showFirms();
  showRights(true);
  if (!model_.editing()) name_->setFocus();
}

void UserDialog::buildFirms(QWidget* body) {
  const auto& t = TextScope::of(this);
  firms_ = new QWidget(body);
  auto* column = new QVBoxLayout(firms_);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(q(t.userFirms()), firms_));
  allFirms_ = new QCheckBox(q(t.allFirms()), firms_);
  allFirms_->setObjectName("allFirms");
  // Switching all firms off ticks every active firm in the model, so the boxes are set from it
  // again, and the chips follow the ticked firms.
  connect(allFirms_, &QCheckBox::toggled, this, [this](bool on) {
    model_.setAllFirms(on);
    showFirms();
    showRights(false);
  });
  column->addWidget(allFirms_);
  for (const auto& firm : model_.activeFirms()) {
    auto* box = new QCheckBox(q(firm.name), firms_);
    box->setObjectName(q("firm-" + firm.id));
    // The id is copied because the handler outlives the loop. Clearing the firm whose ticks are
    // being edited moves the editing back to the main grid, which showRights then picks up.
    connect(box, &QCheckBox::toggled, this, [this, id = firm.id](bool on) {
      model_.setFirm(id, on);
      showRights(false);
    });
    column->addWidget(box);
    firmTicks_.emplace_back(firm.id, box);
  }
}

void UserDialog::showFirms() {
  firms_->setVisible(model_.showsFirms());
  showChecked(allFirms_, model_.allFirms());
  for (const auto& [id, box] : firmTicks_) {
    box->setVisible(!model_.allFirms());
    showChecked(box, model_.firmTicked(id));
  }
}

void UserDialog::buildRights(QWidget* body) {
  const auto& t = TextScope::of(this);
  rights_ = new QWidget(body);
  rightsLayout_ = new QVBoxLayout(rights_);
  rightsLayout_->setContentsMargins(0, 0, 0, 0);
  chips_ = new QWidget(rights_);
  auto* chips = new QHBoxLayout(chips_);
  chips->setContentsMargins(0, 0, 0, 0);
  chips->addWidget(new QLabel(q(t.ticksFor()), chips_));
  // Makes one chip and ties it to its firm; nullopt stands for the main grid. The handler keeps
  // its own copy, as the argument may be a temporary.
  auto chip = [&](const std::string& key, const std::string& text,
                  const std::optional<std::string>& firm) {
    auto* button = new QPushButton(q(text), chips_);
    button->setObjectName(q(key));
    button->setCheckable(true);
    // Clicking the chosen chip again would uncheck it. showRights sets the chips from ticksFor
    // afterwards, which restores it.
    connect(button, &QPushButton::clicked, this, [this, firm] {
      model_.chooseTicksFor(firm);
      showRights(false);
    });
    chips->addWidget(button);
    return button;
  };
  allChip_ = chip("ticks-all", t.allFirms(), std::nullopt);
  for (const auto& firm : model_.activeFirms())
    firmChips_.emplace_back(firm.id, chip("ticks-" + firm.id, firm.name, firm.id));
  chips->addStretch(1);
  rightsLayout_->addWidget(chips_);
  ownTicks_ = new QCheckBox(q(t.ticksOwnForFirm()), rights_);
  ownTicks_->setObjectName("ticksOwnForFirm");
  connect(ownTicks_, &QCheckBox::toggled, this, [this](bool on) {
    model_.setOwnTicks(on);
    showRights(false);
  });
  rightsLayout_->addWidget(ownTicks_);
  ownHint_ = new QLabel(q(t.ticksOwnHint()), rights_);
  ownHint_->setProperty("role", "small");
  rightsLayout_->addWidget(ownHint_);
}

// Sets the chips and the switch from the model, then keeps, replaces or removes the editor.
// Without a role definition the section is hidden and no editor is left.
void UserDialog::showRights(bool fresh) {
  const nlohmann::ordered_json* definition = model_.definition();
  rights_->setVisible(definition != nullptr);
  chips_->setVisible(model_.showsFirms());
  showChecked(allChip_, !model_.ticksFor());
  const auto offered = model_.ticksChips();
  for (const auto& [id, button] : firmChips_) {
    button->setVisible(std::any_of(offered.begin(), offered.end(),
                                   [&id](const auto& firm) { return firm.id == id; }));
    showChecked(button, model_.ticksFor() == id);
  }
  const auto& firm = model_.ticksFor();
  ownTicks_->setVisible(firm.has_value());
  ownHint_->setVisible(firm.has_value());
  if (firm) showChecked(ownTicks_, model_.firmHasOwnTicks(*firm));

  // Empty when the chosen firm has no own ticks: the switch then stands without a grid below it.
  const auto grid = definition ? model_.editedGrid() : std::nullopt;
  const Edited edited{model_.role(), firm, grid.has_value()};
  // Ticking a right leaves role, firm and grid as they were, so the editor in use stays. Going
  // from the main grid to a firm changes firm from none to its id, and the old editor goes.
  if (!fresh && edited == edited_) return;
  edited_ = edited;
  if (editor_) {
    rightsLayout_->removeWidget(editor_);
    retireLater(editor_);
    editor_ = nullptr;
  }
  if (!grid) return;
  editor_ = new GridEditor(
      *definition, *grid, model_.scope(),
      [this](const GridPermissions& next, const std::string& scope) {
        model_.applyEdit(next, scope);
        // editor_ is still null while the GridEditor constructor runs, hence the test.
        if (editor_ != nullptr) editor_->show(next, scope);
      },
      rights_);
  rightsLayout_->addWidget(editor_);
  // Made after the dialog's buttons, the editor is put back in its place for Tab.
  chainTabs(ownTicks_, tabStops(editor_));
}

void UserDialog::showErrors(const UserDialogModel::FieldErrors& errors) {
  const auto show = [](QLabel* label, const std::optional<std::string>& error) {
    label->setText(q(error.value_or("")));
    label->setVisible(error.has_value());
  };
  show(nameError_, errors.name);
  show(phoneError_, errors.phone);
  show(roleError_, errors.role);
}

// An empty firm list is told in a message, since none of the three error labels belongs to it.
void UserDialog::save() {
  const auto& t = TextScope::of(this);
  const auto errors = model_.check(t);
  showErrors(errors);
  if (!errors.ok()) return;
  if (model_.noFirmChosen()) {
    showMessage(this, q(t.chooseOneFirm()));
    return;
  }
  // The worker gets its own copies, so later typing in the dialog can't change a request that is
  // under way.
  saveOnServer(this, save_, *runner_,
               [model = model_, api = api_, tenant = tenant_] { model.save(*api, tenant); });
}

}  // namespace morvane
