// The steps that make an open business ready on this computer, as the bootstrap gate
// runs them: open (or create, or upgrade) the business's database, insert its business
// row, apply a new business's setup, add the sample business, move older godown data
// under firms. The document repository does the last three, each all or nothing, and a
// retried run records nothing twice: the defaults and the sample are made only once.
#pragma once

#include <memory>
#include <string>

#include "core/clock/hlc.h"
#include "core/errors/morvane_error.h"
#include "core/platform/paths.h"
#include "data/local/app_database.h"
#include "data/repositories/billing/numbering_lock.h"
#include "data/session/session.h"

namespace morvane {

// What the repository steps get: the open business, its database, its clock and its
// numbering lock (the one its other repositories share).
struct BootstrapContext {
  ActiveBusiness business;
  std::shared_ptr<AppDatabase> database;
  std::shared_ptr<Hlc> hlc;
  std::optional<std::string> userId;
  std::shared_ptr<NumberingLock> numberingLock;
};

class BusinessBootstrap {
 public:
  virtual ~BusinessBootstrap() = default;

  // The business's database over its file, created or upgraded on first use.
  virtual std::shared_ptr<AppDatabase> open(const std::string& businessId);
  // Inserts the business row with that id and name unless one is there.
  virtual void insertBusinessRow(AppDatabase& database, const std::string& id,
                                 const std::string& name);
  // The new business's defaults from its setup ("name", "gst_mode", "state_code", "gstin").
  virtual void prepareNewBusiness(const BootstrapContext& context, const Json& setup) = 0;
  virtual void addSampleData(const BootstrapContext& context) = 0;
  // A new business's defaults, with the sample business when asked. This build's steps
  // record both together or nothing, so a failed run leaves the business empty for the
  // retry; the plain form runs the two steps in turn.
  virtual void setUpNewBusiness(const BootstrapContext& context, const Json& setup,
                                bool sampleData);
  virtual void moveGodownShopToFirms(const BootstrapContext& context) = 0;

 protected:
  explicit BusinessBootstrap(std::shared_ptr<Paths> paths) : paths_(std::move(paths)) {}

 private:
  std::shared_ptr<Paths> paths_;
};

// A step of the bootstrap that this build cannot run yet.
class BootstrapStepMissing : public MorvaneError {
 public:
  explicit BootstrapStepMissing(const std::string& step)
      : MorvaneError("bootstrap_step_missing", "The step \"" + step + "\" is not available.") {}
};

// The bootstrap of this build: the database steps above and the repository's steps, run
// by a repository of the open business with every right (the business was made here).
class DefaultBusinessBootstrap : public BusinessBootstrap {
 public:
  explicit DefaultBusinessBootstrap(std::shared_ptr<Paths> paths)
      : BusinessBootstrap(std::move(paths)) {}
  void prepareNewBusiness(const BootstrapContext& context, const Json& setup) override;
  void addSampleData(const BootstrapContext& context) override;
  void setUpNewBusiness(const BootstrapContext& context, const Json& setup,
                        bool sampleData) override;
  void moveGodownShopToFirms(const BootstrapContext& context) override;
};

}  // namespace morvane
