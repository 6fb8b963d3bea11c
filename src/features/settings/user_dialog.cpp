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
#include "features/settings/grid_editor.h"
#include "features/settings/server_dialog_save.h"
#include "features/settings/settings_dialog_parts.h"
#include "features/settings/team_labels.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

QLabel* errorLabel(const char* key, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(key) + "-error");
  label->setProperty("role", "error");
  label->setVisible(false);
  return label;
}

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    if (QLayout* inner = item->layout()) clearLayout(inner);
    delete item;
  }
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
  phone_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), phone_));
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
  connect(role_, &QComboBox::activated, this, [this](int index) {
    model_.chooseRole(role_->itemData(index).toString().toStdString());
    buildRights();
  });
  form->addWidget(role_);
  roleError_ = errorLabel("roleLabel", body);
  form->addWidget(roleError_);

  firms_ = new QWidget(body);
  firmsLayout_ = new QVBoxLayout(firms_);
  firmsLayout_->setContentsMargins(0, 0, 0, 0);
  form->addWidget(firms_);
  rights_ = new QWidget(body);
  rightsLayout_ = new QVBoxLayout(rights_);
  rightsLayout_->setContentsMargins(0, 0, 0, 0);
  form->addWidget(rights_);
  form->addStretch(1);

  save_ = addCancelAndSave(this, column, t, [this] { save(); });
  save_->setText(q(model_.editing() ? t.save() : t.addUser()));
  save_->setObjectName(model_.editing() ? "save" : "addUser");
  buildFirms();
  buildRights();
  if (!model_.editing()) name_->setFocus();
}

void UserDialog::buildFirms() {
  clearLayout(firmsLayout_);
  firms_->setVisible(model_.showsFirms());
  if (!model_.showsFirms()) return;
  const auto& t = TextScope::of(this);
  firmsLayout_->addWidget(new QLabel(q(t.userFirms()), firms_));
  auto* all = new QCheckBox(q(t.allFirms()), firms_);
  all->setObjectName("allFirms");
  all->setChecked(model_.allFirms());
  connect(all, &QCheckBox::toggled, this, [this](bool on) {
    model_.setAllFirms(on);
    QMetaObject::invokeMethod(
        this,
        [this] {
          buildFirms();
          buildRights();
        },
        Qt::QueuedConnection);
  });
  firmsLayout_->addWidget(all);
  if (model_.allFirms()) return;
  for (const auto& firm : model_.activeFirms()) {
    auto* box = new QCheckBox(q(firm.name), firms_);
    box->setObjectName(q("firm-" + firm.id));
    box->setChecked(model_.firmTicked(firm.id));
    connect(box, &QCheckBox::toggled, this, [this, id = firm.id](bool on) {
      model_.setFirm(id, on);
      QMetaObject::invokeMethod(
          this, [this] { buildRights(); }, Qt::QueuedConnection);
    });
    firmsLayout_->addWidget(box);
  }
}

void UserDialog::buildRights() {
  clearLayout(rightsLayout_);
  editor_ = nullptr;
  const nlohmann::ordered_json* definition = model_.definition();
  rights_->setVisible(definition != nullptr);
  if (definition == nullptr) return;
  const auto& t = TextScope::of(this);
  if (model_.showsFirms()) {
    auto* chips = new QHBoxLayout();
    chips->addWidget(new QLabel(q(t.ticksFor()), rights_));
    auto chip = [&](const std::string& key, const std::string& text,
                    const std::optional<std::string>& firm) {
      auto* button = new QPushButton(q(text), rights_);
      button->setObjectName(q(key));
      button->setCheckable(true);
      button->setChecked(model_.ticksFor() == firm);
      connect(button, &QPushButton::clicked, this, [this, firm] {
        model_.chooseTicksFor(firm);
        QMetaObject::invokeMethod(
            this, [this] { buildRights(); }, Qt::QueuedConnection);
      });
      chips->addWidget(button);
    };
    chip("ticks-all", t.allFirms(), std::nullopt);
    for (const auto& firm : model_.ticksChips()) chip("ticks-" + firm.id, firm.name, firm.id);
    chips->addStretch(1);
    rightsLayout_->addLayout(chips);
  }
  if (model_.ticksFor()) {
    auto* own = new QCheckBox(q(t.ticksOwnForFirm()), rights_);
    own->setObjectName("ticksOwnForFirm");
    own->setChecked(model_.firmHasOwnTicks(*model_.ticksFor()));
    connect(own, &QCheckBox::toggled, this, [this](bool on) {
      model_.setOwnTicks(on);
      QMetaObject::invokeMethod(
          this, [this] { buildRights(); }, Qt::QueuedConnection);
    });
    rightsLayout_->addWidget(own);
    auto* hint = new QLabel(q(t.ticksOwnHint()), rights_);
    hint->setProperty("role", "small");
    rightsLayout_->addWidget(hint);
  }
  const auto grid = model_.editedGrid();
  if (!grid) return;
  editor_ = new GridEditor(
      *definition, *grid, model_.scope(),
      [this](const GridPermissions& next, const std::string& scope) {
        model_.applyEdit(next, scope);
        if (editor_ != nullptr) editor_->show(next, scope);
      },
      rights_);
  rightsLayout_->addWidget(editor_);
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

void UserDialog::save() {
  const auto& t = TextScope::of(this);
  const auto errors = model_.check(t);
  showErrors(errors);
  if (!errors.ok()) return;
  if (model_.noFirmChosen()) {
    showMessage(this, q(t.chooseOneFirm()));
    return;
  }
  saveOnServer(this, save_, *runner_,
               [model = model_, api = api_, tenant = tenant_] { model.save(*api, tenant); });
}

}  // namespace morvane
