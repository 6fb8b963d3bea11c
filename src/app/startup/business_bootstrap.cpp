// The bootstrap's steps: the database file and the business row, then the repository's
// new-business defaults, sample business and godown move. Each repository step records
// all or nothing and a retried run records nothing twice.
#include "app/startup/business_bootstrap.h"

#include "data/local/open_database.h"
#include "data/repositories/billing/sample_business.h"
#include "data/repositories/billing_repository.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

// Set in the sample's own transaction, so a run that failed after it (clearing the
// setup, say) does not ask for the sample again on a business that holds it.
constexpr const char* kSampleAddedKey = "sample_data_added";

BillingRepository repositoryOf(const BootstrapContext& context) {
  RepositoryOptions options;
  options.hlc = context.hlc;
  options.userId = context.userId;
  if (context.numberingLock) options.numberingLock = context.numberingLock;
  return BillingRepository(context.business.id, context.business.canWrite, *context.database,
                           context.business.deviceId, context.business.seriesCode, std::nullopt,
                           std::move(options));
}

}  // namespace

std::shared_ptr<AppDatabase> BusinessBootstrap::open(const std::string& businessId) {
  if (!isUuidShaped(businessId)) throw BadServerReply("The business id is not a UUID.");
  return std::shared_ptr<AppDatabase>(openBusinessDatabase(*paths_, businessId));
}

void BusinessBootstrap::insertBusinessRow(AppDatabase& database, const std::string& id,
                                          const std::string& name) {
  database.insert(database.business(), BusinessCompanion::insert({.id = id, .name = name}),
                  InsertMode::OrIgnore);
}

void DefaultBusinessBootstrap::prepareNewBusiness(const BootstrapContext& context,
                                                  const Json& setup) {
  // Records nothing when an earlier run made the defaults already.
  repositoryOf(context).prepareNewBusiness(setup);
}

void BusinessBootstrap::setUpNewBusiness(const BootstrapContext& context, const Json& setup,
                                         bool sampleData) {
  prepareNewBusiness(context, setup);
  if (sampleData) addSampleData(context);
}

namespace {

void addSampleOnce(AppDatabase& database, BillingRepository& repository) {
  if (database.stateValue(kSampleAddedKey) == std::optional<std::string>("1")) return;
  DemoData::addTo(repository);
  database.setState(kSampleAddedKey, "1");
}

}  // namespace

void DefaultBusinessBootstrap::addSampleData(const BootstrapContext& context) {
  repositoryOf(context).inOneTransaction(
      [&](BillingRepository& repository) { addSampleOnce(*context.database, repository); });
}

void DefaultBusinessBootstrap::setUpNewBusiness(const BootstrapContext& context, const Json& setup,
                                                bool sampleData) {
  repositoryOf(context).inOneTransaction([&](BillingRepository& repository) {
    repository.prepareNewBusiness(setup);
    if (sampleData) addSampleOnce(*context.database, repository);
  });
}

void DefaultBusinessBootstrap::moveGodownShopToFirms(const BootstrapContext& context) {
  if (!context.business.canWrite) return;
  repositoryOf(context).moveGodownShopToFirms();
}

}  // namespace morvane
