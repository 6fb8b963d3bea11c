// The QtKeychain store against a real gnome-keyring, and without any bus at all.
// scripts/test runs every test inside a D-Bus session of its own with an unlocked keyring
// (and says so in MORVANE_TEST_KEYRING_SESSION), where the store's shared behaviour runs
// directly. The other cases run this test program again as a child with a clean
// environment (its own home, no display), so that they neither touch the user's keyring nor
// depend on the machine's session: the keyring children run inside
// `dbus-run-session -- scripts/with-keyring`. The children's own tests exist only in a
// child, so that a test list never shows them as skipped.
#include "app/platform/qt_secure_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/platform/platform_error.h"
#include "data/session/session_store.h"
#include "support/contracts/secure_store_contract.h"
#include "support/in_memory_preferences_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// childEnvironment sets this variable to a kind and isChild compares against it, so its value
// decides which child tests the program registers.
constexpr const char* kChildVariable = "MORVANE_KEYRING_CHILD";
// The no-bus child tries to store this text and its parent then searches the child's home for it.
// It has to be a text that nothing else would write there.
constexpr const char* kCanary = "canary-secret-4c1f9e";

// An unset variable reads as an empty byte array, which equals none of the kinds, so a run that is
// nobody's child answers false for each of them.
bool isChild(const char* kind) { return qgetenv(kChildVariable) == kind; }

bool inTheTestKeyringSession() { return qgetenv("MORVANE_TEST_KEYRING_SESSION") == "1"; }

struct KeyringMaker {
  // childEnvironment strips the session variable, so the keyring child is recognised by its kind,
  // while a direct run under scripts/test is recognised by the variable.
  bool available() const { return isChild("keyring") || inTheTestKeyringSession(); }
  std::string reason() const {
    return "needs the D-Bus session with an unlocked keyring that scripts/test starts "
           "(dbus-run-session -- scripts/with-keyring); run the tests through scripts/test";
  }
  std::string key(const std::string& name) const { return "test." + name; }
  std::unique_ptr<SecureStore> open() { return std::make_unique<QtSecureStore>("Morvane tests"); }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Keyring, SecureStoreContract, KeyringMaker);

namespace {

void withoutABusEveryCallSaysNoSecretServiceIsAvailable() {
  QtSecureStore store;
  const std::function<void()> calls[] = {
      [&] { store.read("users"); },
      [&] { store.write("users", kCanary); },
      [&] { store.remove("users"); },
  };
  // Each call has its own try block, so one that wrongly succeeds is reported and the remaining
  // ones still run. An exception of another type is not caught here and fails the whole test.
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "a call without a bus succeeded";
    } catch (const SecureStoreUnavailable& e) {
      EXPECT_EQ(e.code(), "secure_store_unavailable");
      EXPECT_NE(std::string(e.what()).find("No secret service is available"), std::string::npos)
          << e.what();
    }
  }
}

// The default collection of the keyring in this child's own session, over D-Bus.
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kDefault = QStringLiteral("/org/freedesktop/secrets/aliases/default");

// An error reply counts as not locked. A true result therefore shows both that the service
// answered and that it reported the collection locked.
bool defaultCollectionLocked() {
  QDBusMessage get = QDBusMessage::createMethodCall(
      kSecrets, kDefault, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
  // Properties.Get wraps whatever it returns in a D-Bus variant, so the boolean has to be
  // unwrapped twice, first from the reply and then from the variant.
  const QDBusReply<QDBusVariant> reply = QDBusConnection::sessionBus().call(get);
  return reply.isValid() && reply.value().variant().toBool();
}

// The reply is not looked at here; the caller checks the outcome by asking defaultCollectionLocked
// afterwards.
void lockDefaultCollection() {
  QDBusMessage lock = QDBusMessage::createMethodCall(
      kSecrets, QStringLiteral("/org/freedesktop/secrets"),
      QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
  // Lock takes an array of object paths, so even a single collection is passed as a typed list.
  lock << QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kDefault)});
  QDBusConnection::sessionBus().call(lock);
}

// The keyring daemon started again with its (empty) password unlocks the keyring as it is
// on disk.
bool unlockByStartingTheKeyringAgain() {
  QProcess::execute(QStringLiteral("bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("printf '\\n' | gnome-keyring-daemon --replace --unlock "
                                    "--components=secrets >/dev/null 2>&1")});
  // The property is polled for up to ten seconds, because the replaced daemon may need a moment
  // before the collection reads as unlocked.
  return QTest::qWaitFor([] { return !defaultCollectionLocked(); }, 10000);
}

// The order matters: a user is saved and the stored text remembered, then the keyring is locked,
// reading, loading and saving are tried, and only after unlocking is the stored text compared with
// the remembered one.
void aLockedKeyringIsAnErrorAndTheStoredPeopleStay() {
  auto secrets = std::make_shared<QtSecureStore>("Morvane tests");
  auto prefs = std::make_shared<InMemoryPreferencesStore>();
  SessionStore store(prefs, secrets);
  Session session = store.load().session;
  DeviceUser user;
  user.id = "u-1";
  user.phone = "+919812345678";
  user.token = kCanary;
  user.pinSalt = DeviceUser::newSalt();
  user.pinHash = DeviceUser::hashPin("1234", user.pinSalt);
  session.users = {user};
  store.save(session);
  // The exact text is kept now because it cannot be read once the keyring is locked. The reader
  // process later receives it as the expected value.
  const auto stored = secrets->read(SessionStore::kUsersKey);
  ASSERT_TRUE(stored);

  lockDefaultCollection();
  ASSERT_TRUE(defaultCollectionLocked());
  EXPECT_THROW(secrets->read(SessionStore::kUsersKey), SecureStoreLocked);
  // A key that was never written must fail in the same way. Reporting it as absent would make a
  // locked keyring look like an empty one.
  EXPECT_THROW(secrets->read("test.never-written"), SecureStoreLocked);
  // A second SessionStore over the same two stores has to load for itself, without anything the
  // first object may hold.
  SessionStore again(prefs, secrets);
  const SessionStore::Loaded loaded = again.load();
  EXPECT_EQ(loaded.problem, SessionLoadProblem::secureStoreLocked);
  EXPECT_TRUE(loaded.session.users.empty());
  try {
    // The loaded session has no users because they could not be read. If this save went through,
    // that empty list would replace u-1 in the keyring, so it must throw.
    again.save(loaded.session);
    FAIL() << "a save over people that could not be read went through";
  } catch (const SecureStoreLocked&) {
  }

  // What the keyring holds is read by a fresh process, after it has been unlocked.
  ASSERT_TRUE(unlockByStartingTheKeyringAgain());
  QProcess reader;
  // The environment is inherited so that the reader reaches the same bus and keyring. Only the
  // kind is replaced, which makes it register the reading test instead of this one.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChildVariable, "keyring-reader");
  env.insert("MORVANE_EXPECTED_USERS", QString::fromStdString(*stored));
  reader.setProcessEnvironment(env);
  reader.setProcessChannelMode(QProcess::MergedChannels);
  reader.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=QtSecureStoreChild.ReadsWhatTheKeyringHolds")});
  ASSERT_TRUE(reader.waitForFinished(60000));
  const std::string output = reader.readAll().toStdString();
  EXPECT_EQ(reader.exitCode(), 0) << output;
  // The count matters: a filter that matches nothing can also end with exit code 0 and a PASSED
  // line, but for 0 tests.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

void readsWhatTheKeyringHolds() {
  EXPECT_EQ(QtSecureStore("Morvane tests").read(SessionStore::kUsersKey),
            qgetenv("MORVANE_EXPECTED_USERS").toStdString());
}

// Turns a plain function into a test object, which is what the factory given to RegisterTest has
// to return.
class ChildTest : public testing::Test {
 public:
  explicit ChildTest(void (*body)()) : body_(body) {}
  void TestBody() override { body_(); }

 private:
  void (*body_)();
};

// Each child test, registered only in the child its parent test starts for it.
[[maybe_unused]] const bool childTestsRegistered = [] {
  // This runs while the program's globals are initialised, before main, so the tests are known by
  // the time GoogleTest runs them.
  const struct {
    const char* kind;
    const char* name;
    void (*body)();
  } children[] = {
      {"no-bus", "WithoutABusEveryCallSaysNoSecretServiceIsAvailable",
       withoutABusEveryCallSaysNoSecretServiceIsAvailable},
      {"locked-keyring", "ALockedKeyringIsAnErrorAndTheStoredPeopleStay",
       aLockedKeyringIsAnErrorAndTheStoredPeopleStay},
      {"keyring-reader", "ReadsWhatTheKeyringHolds", readsWhatTheKeyringHolds},
  };
  for (const auto& child : children) {
    if (!isChild(child.kind)) continue;
    // The body is captured by value because GoogleTest calls the factory later, when this local
    // array is gone. The factory returns testing::Test* for each entry, as tests registered under
    // one suite name must share one fixture type.
    testing::RegisterTest("QtSecureStoreChild", child.name, nullptr, nullptr, __FILE__, __LINE__,
                          [body = child.body]() -> testing::Test* { return new ChildTest(body); });
  }
  return true;
}();

struct ChildRun {
  // Stays -1 when the child does not start, crashes or is killed, so a check for exit code 0 fails
  // in these cases.
  int exitCode = -1;
  std::string output;
};

// A clean environment for a child: its own home and runtime folder, no display, no bus.
QProcessEnvironment childEnvironment(const std::filesystem::path& home, const char* kind) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "GNOME_KEYRING_CONTROL",
        "XDG_CURRENT_DESKTOP", "WITH_KEYRING_DATA", "MORVANE_TEST_KEYRING_SESSION"}) {
    env.remove(QString::fromLatin1(name));
  }
  const auto at = [&home](const char* sub) {
    const auto path = home / sub;
    std::filesystem::create_directories(path);
    // A runtime folder is expected to be accessible to its owner alone; the same permissions are
    // set on the other folders.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return QString::fromStdString(path.string());
  };
  env.insert("HOME", QString::fromStdString(home.string()));
  env.insert("XDG_DATA_HOME", at("data"));
  env.insert("XDG_CONFIG_HOME", at("config"));
  env.insert("XDG_CACHE_HOME", at("cache"));
  env.insert("XDG_RUNTIME_DIR", at("runtime"));
  // With the display variables removed, Qt needs a platform that draws to no screen.
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert(kChildVariable, kind);
  return env;
}

ChildRun run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(program, arguments);
  ChildRun result;
  if (!child.waitForStarted(10000)) {
    result.output = "could not start " + program.toStdString();
    return result;
  }
  if (!child.waitForFinished(180000)) {
    // After three minutes the child is killed and waited for, so that what it printed until then
    // can still be collected behind the "timed out" note.
    child.kill();
    child.waitForFinished();
    result.output = "timed out: ";
  }
  result.output += child.readAll().toStdString();
  // A killed child counts as a crash exit, so its code is not taken over.
  if (child.exitStatus() == QProcess::NormalExit) result.exitCode = child.exitCode();
  return result;
}

bool anyFileContains(const std::filesystem::path& folder, const std::string& text) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // Sockets and other special entries are passed over, since opening them as files could fail or
    // block.
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), {});
    if (content.find(text) != std::string::npos) return true;
  }
  return false;
}

void expectChildPassed(const ChildRun& child) {
  EXPECT_EQ(child.exitCode, 0) << child.output;
  EXPECT_NE(child.output.find("[  PASSED  ]"), std::string::npos) << child.output;
  // A skipped test leaves the exit code at 0, so a child that found no keyring would pass
  // unnoticed without this check.
  EXPECT_EQ(child.output.find("[  SKIPPED ]"), std::string::npos) << child.output;
}

// Runs the tests of the filter in a child with a keyring of its own D-Bus session.
void expectPassedInAKeyringSession(const char* filter, const char* kind) {
  // The folder has to outlive the child, whose home, data and runtime folders all lie in it.
  TemporaryFolder home;
  const ChildRun child =
      run(QStringLiteral("dbus-run-session"),
          {QStringLiteral("--"), QStringLiteral(MORVANE_SOURCE_DIR "/scripts/with-keyring"),
           QCoreApplication::applicationFilePath(),
           QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)},
          childEnvironment(home.path(), kind));
  expectChildPassed(child);
}

TEST(QtSecureStore, StoresReadsAndDeletesInAnUnlockedKeyringOfItsOwnSession) {
  expectPassedInAKeyringSession("Keyring/SecureStoreContract/*", "keyring");
}

TEST(QtSecureStore, ALockedKeyringOfItsOwnSessionIsAnErrorAndKeepsWhatItHolds) {
  expectPassedInAKeyringSession("QtSecureStoreChild.ALockedKeyring*", "locked-keyring");
}

TEST(QtSecureStore, WithoutASessionBusSaysNoSecretServiceAndWritesNothingInTheClear) {
  TemporaryFolder home;
  QProcessEnvironment env = childEnvironment(home.path(), "no-bus");
  // Without an address the D-Bus libraries may look for a bus on their own. A socket path that
  // does not exist makes the connection fail instead.
  env.insert("DBUS_SESSION_BUS_ADDRESS",
             QString::fromStdString("unix:path=" + (home.path() / "no-such-bus").string()));
  const ChildRun child =
      run(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--gtest_filter=QtSecureStoreChild.WithoutABus*")}, env);
  expectChildPassed(child);
  // The child's data, config and cache folders lie under this home, so a plain-text fallback file
  // written there would be found.
  EXPECT_FALSE(anyFileContains(home.path(), kCanary));
}

}  // namespace
}  // namespace morvane
