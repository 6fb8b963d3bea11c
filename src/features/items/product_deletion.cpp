/*
 * Asks for confirmation and then deletes a list of products in the background. deleteProducts
 * opens the question and returns; the answer arrives later through the dialog's finished signal,
 * and a yes hands the ids to the background runner, which calls record with them. The outcome
 * comes back to a second callback, which reports on the page if it still exists and passes true or
 * false to done. canDeleteProducts is a separate check for the page to make beforehand, since
 * deleteProducts does not call it.
 */
#include "features/items/product_deletion.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing_repository.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// The question before deleting: the red "Delete" answers yes, anything else no.
QDialog* deletionQuestion(QWidget* page, const std::vector<Item>& items) {
  const auto& t = TextScope::of(page);
  auto* dialog = new QDialog(page);
  dialog->setObjectName(QStringLiteral("delete-products-dialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(items.size() == 1 ? t.deleteBillTitle(items.front().name)
                                             : t.deleteProductsTitle(std::ssize(items))));
  auto* layout = new QVBoxLayout(dialog);
  auto* title = new QLabel(dialog->windowTitle(), dialog);
  title->setObjectName(QStringLiteral("delete-products-title"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  auto* hint = new QLabel(q(t.deleteProductsHint()), dialog);
  hint->setWordWrap(true);
  layout->addWidget(hint);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* cancel =
      dialogButton(dialog, QStringLiteral("delete-products-cancel"), q(t.cancel()), "text");
  auto* confirm =
      dialogButton(dialog, QStringLiteral("delete-products-confirm"), q(t.delete_()), "text");
  confirm->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(confirm, &QPushButton::clicked, dialog, &QDialog::accept);
  return dialog;
}

}  // namespace

void ProductDeletion::record(BillingRepository& repository,
                             const std::vector<std::string>& itemIds) {
  // Both checks run before the operation is built, so a refused id records nothing. With ids a, b,
  // c and a failure at b, a stays recorded and c is never reached.
  for (const auto& id : itemIds) {
    repository.require({"items"});
    repository.requireAction({"items"}, "delete");
    repository.store().record(repository.op("item", "delete", id, Payload::object()));
  }
}

bool canDeleteProducts(ProviderContainer& container) {
  if (!container.read(canWriteProvider)) return false;
  const auto rights = container.read(editRightsProvider);
  if (std::find(rights.begin(), rights.end(), "items") == rights.end()) return false;
  return container.read(gridProvider).can("items", "delete");
}

void deleteProducts(QWidget* page, ProviderContainer& container, const std::vector<Item>& items,
                    std::function<void(bool deleted)> done) {
  // done may be an empty function, which is its default, and calling one would throw. Outcomes are
  // therefore reported through finish.
  auto finish = [done](bool deleted) {
    if (done) done(deleted);
  };
  if (items.empty()) {
    finish(false);
    return;
  }
  // The ids are copied because items belongs to the caller and may be gone when the question is
  // answered.
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  QDialog* question = deletionQuestion(page, items);
  QPointer<QWidget> alive(page);
  // Captured as a plain pointer, so the container must outlive the open question.
  ProviderContainer* c = &container;
  QObject::connect(question, &QDialog::finished, page, [alive, c, ids, finish](int answer) {
    // Escape and the window's close button also end in finished with a result other than Accepted,
    // so they count as a no.
    if (answer != QDialog::Accepted || !alive) {
      finish(false);
      return;
    }
    try {
      auto repository = c->read(repositoryProvider);
      c->read(backgroundRunnerProvider)
          ->runInBackground(
              [repository, ids] {
                ProductDeletion::record(*repository, ids);
                return true;
              },
              [alive, ids, finish](BackgroundResult<bool>& result) {
                try {
                  // The outer try has been left by the time this callback runs, so a failure of
                  // the work needs its own catch here.
                  result.value();
                } catch (...) {
                  if (alive) showError(alive, std::current_exception());
                  finish(false);
                  return;
                }
                if (alive) {
                  showMessage(alive, q(TextScope::of(alive).productsDeleted(std::ssize(ids))));
                }
                finish(true);
              });
    } catch (...) {
      // Covers reading the providers and handing over the work, both of which happen before
      // anything is deleted.
      showError(alive, std::current_exception());
      finish(false);
    }
  });
  question->open();
}

}  // namespace morvane
