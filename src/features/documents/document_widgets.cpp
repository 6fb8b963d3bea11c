/*
 * Builds the state card, fills in the confirming question and runs repository changes for the
 * document pages. The first two hand over to shared widgets; runChange reads the repository on the
 * calling thread, applies the change in the background and comes back to the page with either an
 * error or the done call.
 */
#include "features/documents/document_widgets.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/business/repository_provider.h"
#include "app/session/session_services.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/widgets/error_card.h"
#include "features/invoices/confirm_question.h"
#include "features/invoices/warning_icon.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QFrame* stateCard(QWidget* parent, const QString& key, QStyle::StandardPixmap icon,
                  const std::string& title, const std::optional<std::string>& detail) {
  auto* texts = new QVBoxLayout();
  auto* heading = new QLabel(q(title), parent);
  heading->setProperty("textStyle", QStringLiteral("titleMedium"));
  texts->addWidget(heading);
  // An empty detail counts as none, so no blank label is added.
  if (detail && !detail->empty()) {
    auto* below = new QLabel(q(*detail), parent);
    below->setWordWrap(true);
    texts->addWidget(below);
  }
  return errorCard(parent, key, icon, texts);
}

void askBillQuestion(QWidget* page, const std::string& title, const std::string& text,
                     const std::optional<std::string>& warning, QWidget* field,
                     const std::string& keep, const std::string& confirm, const QString& confirmKey,
                     std::function<void(bool)> done) {
  // The fields are filled by position, and title, text, keep and confirm share one type, so a
  // swapped pair would still compile.
  askConfirmQuestion(page,
                     ConfirmQuestion{QStringLiteral("bill-question"), QStringLiteral("keep-bill"),
                                     confirmKey, title, text, keep, confirm, warning, field},
                     std::move(done));
}

void runChange(QWidget* page, ProviderContainer& container,
               std::function<void(BillingRepository&)> change, std::function<void()> done) {
  try {
    auto repository = container.read(repositoryProvider);
    QPointer<QWidget> alive(page);
    // change runs off the UI thread, so it must not touch widgets; what should follow on the page
    // belongs in done, which may be empty.
    container.read(backgroundRunnerProvider)
        ->runInBackground([repository, change] { change(*repository); },
                          [alive, done](BackgroundResult<void>& result) {
                            const auto error = result.error();
                            if (!alive) return;
                            if (error) return showError(alive, error);
                            if (done) done();
                          },
                          page);
  } catch (...) {
    showError(page, std::current_exception());
  }
}

}  // namespace morvane
