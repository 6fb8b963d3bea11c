#include "app/startup/business_bootstrap.h"

#include "data/local/open_database.h"
#include "data/session/session_errors.h"

namespace morvane {

std::shared_ptr<AppDatabase> BusinessBootstrap::open(const std::string& businessId) {
  if (!isUuidShaped(businessId)) throw BadServerReply("The business id is not a UUID.");
  return std::shared_ptr<AppDatabase>(openBusinessDatabase(*paths_, businessId));
}

void BusinessBootstrap::insertBusinessRow(AppDatabase& database, const std::string& id,
                                          const std::string& name) {
  database.insert(database.business(), BusinessCompanion::insert({.id = id, .name = name}),
                  InsertMode::OrIgnore);
}

void DefaultBusinessBootstrap::prepareNewBusiness(const BootstrapContext&, const Json&) {
  throw BootstrapStepMissing("prepareNewBusiness");
}

void DefaultBusinessBootstrap::addSampleData(const BootstrapContext&) {
  throw BootstrapStepMissing("addSampleData");
}

void DefaultBusinessBootstrap::moveGodownShopToFirms(const BootstrapContext&) {}

}  // namespace morvane
