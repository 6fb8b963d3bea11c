// QtKeychain queues every job of the process in one object that belongs to the thread
// of the first job and learns of a finished job through that thread's event loop. A new
// thread per job would therefore strand the queue once the first thread ended, and the
// next call would wait forever. So all jobs run on one keychain thread that lives as
// long as the process: it is not the UI thread, it has its own event loop, and it is
// the only state here that outlives a store.
#include "app/platform/qt_secure_store.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QObject>
#include <QThread>

#include <functional>
#include <future>
#include <memory>

#include "core/platform/platform_error.h"

namespace morvane {
namespace {

struct Outcome {
  QKeychain::Error error = QKeychain::NoError;
  QString message;
  QString text;
  bool noSessionBus = false;
  bool noSecretService = false;
  bool locked = false;
};

// Whether the Secret Service's default collection is locked. QtKeychain answers "not
// found" for an entry of a locked collection as for a missing one, so a "not found" is
// checked here; without a Secret Service (KWallet, say) nothing is locked this way.
bool defaultCollectionLocked(const QDBusConnection& bus) {
  QDBusMessage get = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.secrets"),
      QStringLiteral("/org/freedesktop/secrets/aliases/default"),
      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
  const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, 10000);
  return reply.isValid() && reply.value().variant().toBool();
}

// Whether any keychain service can be reached on the bus, running or startable.
bool secretServiceReachable(const QDBusConnection& bus) {
  const QStringList names = {QStringLiteral("org.freedesktop.secrets"),
                             QStringLiteral("org.kde.kwalletd5"),
                             QStringLiteral("org.kde.kwalletd6")};
  QDBusConnectionInterface* busInterface = bus.interface();
  if (busInterface == nullptr) return false;
  const QStringList activatable = busInterface->activatableServiceNames();
  for (const QString& name : names) {
    if (busInterface->isServiceRegistered(name).value() || activatable.contains(name)) {
      return true;
    }
  }
  return false;
}

class KeychainThread {
 public:
  static KeychainThread& instance() {
    static KeychainThread thread;
    return thread;
  }

  ~KeychainThread() {
    thread_.quit();
    thread_.wait();
  }

  // Makes the job on the keychain thread, starts it and waits for its end. A job deletes
  // itself once it has finished (QtKeychain's auto-delete), so makeJob hands it over.
  Outcome execute(std::function<QKeychain::Job*()> makeJob) {
    auto promise = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> outcome = promise->get_future();
    QMetaObject::invokeMethod(
        context_.get(),
        [makeJob = std::move(makeJob), promise] {
          QDBusConnection bus = QDBusConnection::sessionBus();
          if (!bus.isConnected()) {
            Outcome failed;
            failed.noSessionBus = true;
            failed.message = bus.lastError().message();
            promise->set_value(failed);
            return;
          }
          QKeychain::Job* job = makeJob();
          job->setAutoDelete(true);
          job->setInsecureFallback(false);
          QObject::connect(job, &QKeychain::Job::finished, [promise](QKeychain::Job* done) {
            Outcome result;
            result.error = done->error();
            result.message = done->errorString();
            if (auto* reader = qobject_cast<QKeychain::ReadPasswordJob*>(done)) {
              result.text = reader->textData();
            }
            if (result.error == QKeychain::EntryNotFound) {
              result.locked = defaultCollectionLocked(QDBusConnection::sessionBus());
            }
            if (result.error == QKeychain::NoBackendAvailable ||
                (result.error == QKeychain::OtherError &&
                 !secretServiceReachable(QDBusConnection::sessionBus()))) {
              result.noSecretService = true;
            }
            promise->set_value(result);
          });
          job->start();
        },
        Qt::QueuedConnection);
    return outcome.get();
  }

 private:
  KeychainThread() : context_(std::make_unique<QObject>()) {
    thread_.setObjectName(QStringLiteral("keychain"));
    context_->moveToThread(&thread_);
    thread_.start();
  }

  QThread thread_;
  std::unique_ptr<QObject> context_;
};

// Throws for every outcome but success and, where allowed, a missing entry.
void check(const Outcome& outcome, bool missingIsFine) {
  if (outcome.noSessionBus) {
    throw SecureStoreUnavailable("there is no D-Bus session bus (" + outcome.message.toStdString() +
                                 ")");
  }
  if (outcome.noSecretService) throw SecureStoreUnavailable(outcome.message.toStdString());
  if (outcome.locked) throw SecureStoreLocked();
  if (outcome.error == QKeychain::NoError) return;
  if (outcome.error == QKeychain::EntryNotFound && missingIsFine) return;
  throw SecureStoreError("the keychain refused: " + outcome.message.toStdString());
}

}  // namespace

QtSecureStore::QtSecureStore(std::string service) : service_(std::move(service)) {}

std::optional<std::string> QtSecureStore::read(const std::string& key) {
  const QString service = QString::fromStdString(service_);
  const QString name = QString::fromStdString(key);
  const Outcome outcome = KeychainThread::instance().execute([service, name] {
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(name);
    return job;
  });
  check(outcome, true);
  if (outcome.error == QKeychain::EntryNotFound) return std::nullopt;
  return outcome.text.toStdString();
}

void QtSecureStore::write(const std::string& key, const std::string& value) {
  const QString service = QString::fromStdString(service_);
  const QString name = QString::fromStdString(key);
  const QString text = QString::fromStdString(value);
  const Outcome outcome = KeychainThread::instance().execute([service, name, text] {
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(name);
    job->setTextData(text);
    return job;
  });
  check(outcome, false);
}

void QtSecureStore::remove(const std::string& key) {
  const QString service = QString::fromStdString(service_);
  const QString name = QString::fromStdString(key);
  const Outcome outcome = KeychainThread::instance().execute([service, name] {
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(name);
    return job;
  });
  check(outcome, true);
}

}  // namespace morvane
