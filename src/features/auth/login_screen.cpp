/*
 * Signs a person in with a phone number in two stacked steps: index 0 asks for the number, index 1
 * for the code. sentTo_ decides which step shows and, together with testCode_, whether the test
 * code button does; after a change to either, showStep() must run, which also renews the texts
 * made from them. sendCode() and verify() hand their work to the session service and get the
 * result in a callback, with busy_ set in between. The back button, the no-server line and the
 * test copy offer are decided once, in the constructor.
 */
#include "features/auth/login_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "app/router/router.h"
#include "app/session/session_provider.h"
#include "core/ui/brand/brand_mark.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/scaled_font.h"
#include "features/auth/phone_input.h"

namespace morvane {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

LoginScreen::LoginScreen(ProviderContainer& container, QWidget* parent)
    : EntryPage(container, parent) {
  setObjectName(QStringLiteral("login-screen"));
  const auto session = loadedSession(container.read(sessionProvider));
  // The back button leads to the list of people, so it shows only when the session is loaded and
  // has somebody in it.
  const bool anybody = session && !session->users.empty();
  auto& notifier = container.notifier(sessionProvider);

  auto* outer = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  back_ = new QPushButton(this);
  back_->setObjectName(QStringLiteral("login-back"));
  back_->setProperty("variant", "text");
  back_->setVisible(anybody);
  connect(back_, &QPushButton::clicked, this, [this] {
    if (Router* r = router()) r->go("/lock");
  });
  bar->addWidget(back_);
  bar->addStretch();
  outer->addLayout(bar);

  auto* row = new QHBoxLayout;
  auto* holder = new QWidget(this);
  holder->setMaximumWidth(420);
  auto* column = new QVBoxLayout(holder);
  row->addWidget(holder);
  outer->addStretch();
  outer->addLayout(row);
  outer->addStretch();
  auto* logo = new BrandLogo(40, false, holder);
  logo->followPage();
  column->addWidget(logo, 0, Qt::AlignHCenter);

  notice_ = new QLabel(holder);
  notice_->setObjectName(QStringLiteral("login-notice"));
  notice_->setWordWrap(true);
  column->addWidget(notice_);
  noServer_ = new QLabel(holder);
  noServer_->setObjectName(QStringLiteral("login-no-server"));
  noServer_->setWordWrap(true);
  column->addWidget(noServer_);
  testCopy_ = new QPushButton(holder);
  testCopy_->setObjectName(QStringLiteral("login-test-copy"));
  connect(testCopy_, &QPushButton::clicked, this, [this] {
    if (Router* r = router()) r->go("/test-copy");
  });
  column->addWidget(testCopy_);
  const bool server = notifier.hasServer();
  noServer_->setVisible(!server);
  // A test copy replaces everybody on the computer, so it is offered only where nobody
  // signed in with the server: the route and the session refuse it otherwise.
  const bool onlyTestOwners =
      session && std::all_of(session->users.begin(), session->users.end(),
                             [](const DeviceUser& user) { return user.isLocalOnly(); });
  // all_of is true for an empty list, so a computer with nobody on it gets the offer too; a
  // session that is not loaded does not.
  testCopy_->setVisible(!server && onlyTestOwners);

  steps_ = new QStackedWidget(holder);
  // Without a server the steps are hidden but still built, since relabel() and showStep() use
  // their widgets regardless.
  steps_->setVisible(server);
  column->addWidget(steps_);

  auto* phoneStep = new QWidget(steps_);
  auto* phoneColumn = new QVBoxLayout(phoneStep);
  phoneTitle_ = new QLabel(phoneStep);
  phoneTitle_->setProperty("textStyle", "titleLarge");
  phoneColumn->addWidget(phoneTitle_);
  phoneLabel_ = new QLabel(phoneStep);
  phoneColumn->addWidget(phoneLabel_);
  auto* phoneRow = new QHBoxLayout;
  // The prefix is a label and not part of the field; sendCode() puts it in front of the digits.
  phoneRow->addWidget(new QLabel(QStringLiteral("+91 "), phoneStep));
  phone_ = new QLineEdit(phoneStep);
  phone_->setObjectName(QStringLiteral("login-phone"));
  phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  // textEdited comes only from the user's own edits, not from setText(), so the correction does
  // not trigger itself. The text is replaced only when cleaning changed it, because setText()
  // moves the cursor to the end.
  connect(phone_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString digits = q(phoneDigits(text.toStdString()));
    if (digits != text) phone_->setText(digits);
  });
  connect(phone_, &QLineEdit::returnPressed, this, [this] { sendCode(); });
  phoneRow->addWidget(phone_);
  phoneColumn->addLayout(phoneRow);
  send_ = new QPushButton(phoneStep);
  send_->setObjectName(QStringLiteral("login-send-code"));
  connect(send_, &QPushButton::clicked, this, [this] { sendCode(); });
  phoneColumn->addWidget(send_);
  steps_->addWidget(phoneStep);

  auto* codeStep = new QWidget(steps_);
  auto* codeColumn = new QVBoxLayout(codeStep);
  codeTitle_ = new QLabel(codeStep);
  codeTitle_->setProperty("textStyle", "titleLarge");
  codeColumn->addWidget(codeTitle_);
  sentLine_ = new QLabel(codeStep);
  sentLine_->setObjectName(QStringLiteral("login-sent-to"));
  codeColumn->addWidget(sentLine_);
  codeLabel_ = new QLabel(codeStep);
  codeColumn->addWidget(codeLabel_);
  code_ = new QLineEdit(codeStep);
  code_->setObjectName(QStringLiteral("login-code"));
  code_->setMaxLength(6);
  QFont big = code_->font();
  big = scaledFont(big, 1.6);
  big.setLetterSpacing(QFont::AbsoluteSpacing, 8);
  code_->setFont(big);
  connect(code_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Only '0' to '9' pass, whereas QChar::isDigit() would also take the digits of other scripts.
    // Typing "12a" leaves "12".
    QString digits;
    for (const QChar c : text)
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && digits.size() < 6) digits += c;
    if (digits != text) code_->setText(digits);
  });
  connect(code_, &QLineEdit::returnPressed, this, [this] { verify(); });
  codeColumn->addWidget(code_);
  devCode_ = new QPushButton(codeStep);
  devCode_->setObjectName(QStringLiteral("login-dev-code"));
  connect(devCode_, &QPushButton::clicked, this, [this] {
    // Only fills the field; the code still has to be submitted.
    if (testCode_) code_->setText(q(*testCode_));
  });
  codeColumn->addWidget(devCode_);
  verify_ = new QPushButton(codeStep);
  verify_->setObjectName(QStringLiteral("login-verify"));
  connect(verify_, &QPushButton::clicked, this, [this] { verify(); });
  codeColumn->addWidget(verify_);
  changeNumber_ = new QPushButton(codeStep);
  changeNumber_->setObjectName(QStringLiteral("login-change-number"));
  changeNumber_->setFlat(true);
  connect(changeNumber_, &QPushButton::clicked, this, [this] {
    // The typed number stays in its field, ready to be corrected. testCode_ may remain as well, as
    // showStep() hides its button while sentTo_ is empty.
    sentTo_.reset();
    showStep();
  });
  codeColumn->addWidget(changeNumber_);
  steps_->addWidget(codeStep);

  showStep();
  relabel();
}

void LoginScreen::relabel() {
  const auto t = texts();
  // The problem is read anew on each run. An empty optional equals none of the three values, so at
  // most one of the texts below is set, and without a problem the line is hidden.
  const auto problem = container().notifier(sessionProvider).loadProblem();
  notice_->setVisible(problem.has_value());
  if (problem == SessionLoadProblem::unreadable) notice_->setText(q(t.suSignInUnreadable()));
  if (problem == SessionLoadProblem::noSecureStore) notice_->setText(q(t.suNoSecretStore()));
  if (problem == SessionLoadProblem::secureStoreLocked) notice_->setText(q(t.suKeyringLocked()));
  back_->setText(QStringLiteral("←  ") + q(t.suBack()));
  back_->setToolTip(q(t.suBackToLock()));
  noServer_->setText(q(t.suNoServer()));
  testCopy_->setText(q(t.suTryTestCopy()));
  phoneTitle_->setText(q(t.loginTitle()));
  phoneLabel_->setText(q(t.phoneLabel()));
  send_->setText(q(t.sendCode()));
  codeTitle_->setText(q(t.codeTitle()));
  // This line and the test code button carry values, not just translations, so they go stale
  // unless relabel() runs after sentTo_ or testCode_ changes.
  sentLine_->setText(sentTo_ ? q(t.codeSentTo(*sentTo_)) : QString());
  codeLabel_->setText(q(t.code()));
  devCode_->setText(testCode_ ? q(t.devCode(*testCode_)) : QString());
  verify_->setText(q(t.verify()));
  changeNumber_->setText(q(t.changeNumber()));
}

void LoginScreen::showStep() {
  steps_->setCurrentIndex(sentTo_ ? 1 : 0);
  devCode_->setVisible(sentTo_ && testCode_);
  relabel();
  (sentTo_ ? code_ : phone_)->setFocus();
}

// Disabling the buttons does not stop the Enter key in the two fields, so sendCode() and verify()
// check busy_ themselves. The change-number button is disabled too, which keeps sentTo_ from being
// cleared while a code is being checked.
void LoginScreen::setBusy(bool busy) {
  busy_ = busy;
  send_->setDisabled(busy);
  verify_->setDisabled(busy);
  changeNumber_->setDisabled(busy);
}

void LoginScreen::sendCode() {
  if (busy_) return;
  const std::string digits = phone_->text().trimmed().toStdString();
  if (!isValidMobile(digits)) {
    showMessage(this, q(texts().invalidPhone()));
    return;
  }
  const std::string number = "+91" + digits;
  setBusy(true);
  container()
      .notifier(sessionProvider)
      .call<std::optional<std::string>>(
          [number](SessionService& s) { return s.requestOtp(number); },
          [this, number](BackgroundResult<std::optional<std::string>>& r) {
            // Comes first, so the page is usable again whether the request succeeded or failed.
            setBusy(false);
            try {
              // value() throws on failure before sentTo_ is set, so the page then stays on the
              // number step.
              testCode_ = r.value();
              sentTo_ = number;
              showStep();
            } catch (...) {
              showFailure(std::current_exception());
            }
          },
          this);
}

void LoginScreen::verify() {
  if (busy_ || !sentTo_) return;
  // The code is checked against the number it was requested for, not against what the phone field
  // holds now.
  const std::string number = *sentTo_;
  const std::string code = code_->text().trimmed().toStdString();
  setBusy(true);
  container()
      .notifier(sessionProvider)
      .call<void>([number, code](SessionService& s) { s.verifyOtp(number, code); },
                  [this](BackgroundResult<void>& r) {
                    setBusy(false);
                    // Success changes nothing here beyond ending the busy state; this page does
                    // not move on by itself.
                    if (!r.ok()) showFailure(r.error());
                  },
                  this);
}

}  // namespace morvane
