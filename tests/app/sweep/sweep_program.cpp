#include "app/sweep/sweep_program.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include "app/app_start.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_bootstrap.h"
#include "app/startup/business_providers.h"
#include "app/theme/look_provider.h"
#include "assembled_program.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/settings_screen.h"
#include "main_window.h"
#include "support/folder_paths.h"
#include "support/in_memory_preferences_store.h"
#include "support/in_memory_secure_store.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// The whole sample business is made under the sanitizers.
constexpr int kSampleMs = 120000;

// The sample marks the days before today; the first staff member is marked "Half day"
// today, so that the staff page shows a chosen status among its chips (the amber of a
// half day lies closest to their fill).
bool markTodayHalfDay(ProviderContainer& container) {
  AppDatabase& db = *container.read(databaseProvider);
  const auto rows = db.query("SELECT id FROM staff ORDER BY name, id LIMIT 1");
  if (rows.empty() || rows.front().empty()) return false;
  const SqlValue& id = rows.front().begin()->second;
  if (!std::holds_alternative<std::string>(id)) return false;
  container.read(repositoryProvider)
      ->markDay(std::get<std::string>(id), businessToday(container), std::string("half_day"));
  return true;
}

// The sample keeps its stock in the main godown only; the sweep gives the shop a second
// godown, as a shop with a back room switches godowns on, and moves some stock there, so
// that every godown drop-down, the godown pages and their menu entries show. The switch
// for godowns needs the one for firms, which makes the shop its first firm.
bool addSecondGodown(ProviderContainer& container) {
  const auto repository = container.read(repositoryProvider);
  repository->setMultiFirm(true);
  repository->setMultiGodown(true);
  const auto firms = container.read(databaseProvider)->query("SELECT id FROM firms LIMIT 1");
  if (firms.empty()) return false;
  const SqlValue& firm = firms.front().begin()->second;
  if (!std::holds_alternative<std::string>(firm)) return false;
  const std::string godown = repository->saveGodown(Payload{
      {"name", "Kothari Bhandar"}, {"kind", "godown"}, {"firm_id", std::get<std::string>(firm)}});
  const auto stocked =
      container.read(databaseProvider)
          ->query("SELECT id FROM items WHERE track_stock = 1 ORDER BY name LIMIT 2");
  std::vector<TransferLineInput> lines;
  for (const auto& row : stocked) {
    const SqlValue& id = row.begin()->second;
    if (std::holds_alternative<std::string>(id))
      lines.push_back({std::get<std::string>(id), 2000, std::nullopt, {}});
  }
  if (!lines.empty())
    repository->createTransfer(businessToday(container), std::nullopt, lines, "", godown);
  return true;
}

}  // namespace

struct SweepProgram::Parts {
  TemporaryFolder folder;
  std::shared_ptr<Paths> paths = std::make_shared<FolderPaths>(folder.path());
  std::shared_ptr<InMemoryPreferencesStore> prefs = std::make_shared<InMemoryPreferencesStore>();
  std::shared_ptr<InMemorySecureStore> secrets = std::make_shared<InMemorySecureStore>();
  AssembledProgram program;
};

std::unique_ptr<SweepProgram>& sharedProgram() {
  static std::unique_ptr<SweepProgram> program;
  return program;
}

SweepProgram::SweepProgram() : parts_(std::make_unique<Parts>()) {}

SweepProgram::~SweepProgram() = default;

void SweepProgram::shutDown() { sharedProgram().reset(); }

SweepProgram* SweepProgram::shared() {
  std::unique_ptr<SweepProgram>& program = sharedProgram();
  static bool tried = false;
  if (!tried) {
    tried = true;
    auto made = std::unique_ptr<SweepProgram>(new SweepProgram);
    if (made->start()) program = std::move(made);
  }
  EXPECT_NE(program, nullptr) << "the program did not reach the sample business's home page";
  return program.get();
}

bool SweepProgram::start() {
  AppServices services;
  services.paths = parts_->paths;
  services.preferences = parts_->prefs;
  services.secrets = parts_->secrets;
  services.serverGiven = true;  // no server: the run is local only
  services.bootstrap = std::make_shared<DefaultBusinessBootstrap>(parts_->paths);
  services.quit = [](int) {};
  return parts_->program.start(std::move(services)) && parts_->program.openTestCopy(kSampleMs) &&
         markTodayHalfDay(container()) && addSecondGodown(container());
}

MainWindow& SweepProgram::window() { return parts_->program.window(); }

BillingApp& SweepProgram::shell() { return parts_->program.shell(); }

ProviderContainer& SweepProgram::container() { return parts_->program.container(); }

Router& SweepProgram::router() { return parts_->program.router(); }

std::string SweepProgram::language() const {
  return const_cast<SweepProgram*>(this)->shell().textScope().languageCode();
}

bool SweepProgram::setLanguage(const std::string& code) {
  if (language() == code) return true;
  container().read(hubSessionActionsProvider).setLocale(code);
  const bool done = QTest::qWaitFor([&] { return language() == code; }, 10000);
  settle(300);
  return done;
}

bool SweepProgram::setDark(bool dark) {
  container().notifier(lookProvider).setMode(dark ? ThemeMode::dark : ThemeMode::light);
  const bool done = QTest::qWaitFor(
      // The look's text colour tells it applied; what is painted behind the texts is
      // judged by the contrast check.
      [&] { return (shell().palette().color(QPalette::WindowText).lightness() >= 128) == dark; },
      10000);
  dark_ = dark;
  settle(300);
  return done;
}

bool SweepProgram::setTextScale(double scale) {
  auto& look = container().notifier(lookProvider);
  if (std::fabs(lookOrDefault(container().read(lookProvider)).textScale - scale) < 1e-9)
    return true;
  const int before = shell().font().pixelSize();
  look.setTextScale(scale);
  const bool done = QTest::qWaitFor([&] { return shell().font().pixelSize() != before; }, 10000);
  settle(300);
  return done;
}

bool SweepProgram::setLook(AppLook look) {
  if (lookOrDefault(container().read(lookProvider)).look == look) return true;
  const QColor before = shell().palette().color(QPalette::Highlight);
  container().notifier(lookProvider).setLook(look);
  const bool done = QTest::qWaitFor(
      [&] { return shell().palette().color(QPalette::Highlight) != before; }, 10000);
  settle(300);
  return done;
}

void SweepProgram::setContentWidth(int width) {
  MainWindow& shown = window();
  const int frame = shown.width() - shown.centralWidget()->width();
  if (shown.centralWidget()->width() == width) return;
  shown.resize(width + frame, shown.height());
  settle(300);
}

void SweepProgram::settle(int ms) { AssembledProgram::settle(ms); }

bool SweepProgram::visit(const std::string& uri, bool overHome) {
  return parts_->program.visit(uri, overHome);
}

}  // namespace morvane
