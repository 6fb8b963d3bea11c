// The repository frame: construction, rights and grid checks, operation stamping with
// its two refusals, the tax context and the reads every operation shares, the time
// texts of payloads and the preview transaction that is always rolled back.
#include "data/repositories/billing_repository.h"

#include <algorithm>

#include "core/ids/uuid.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "data/repositories/billing/iso_time.h"
#include "domain/period/closed_period.h"
#include "domain/tax/place_of_supply.h"

namespace morvane {
namespace {

// Raised inside a preview's transaction to roll it back; never leaves runPreview.
struct PreviewUndo {};

// The repository whose preview runs on this thread, if any. The preview's work runs on
// the database's worker inside the preview's transaction; only that work is exempt from
// the numbering lock the preview holds. A save from any other thread waits for it.
thread_local const BillingRepository* previewOnThisThread = nullptr;

class PreviewMark {
 public:
  explicit PreviewMark(const BillingRepository* repository) : before_(previewOnThisThread) {
    previewOnThisThread = repository;
  }
  ~PreviewMark() { previewOnThisThread = before_; }
  PreviewMark(const PreviewMark&) = delete;
  PreviewMark& operator=(const PreviewMark&) = delete;

 private:
  const BillingRepository* before_;
};

bool filled(const std::optional<std::string>& v) { return v && !v->empty(); }

}  // namespace

BillingRepository::BillingRepository(std::string businessId, bool canWrite, AppDatabase& database,
                                     std::string makerDeviceId, std::string seriesCode,
                                     std::optional<std::string> madeByName,
                                     RepositoryOptions options)
    : db_(database),
      store_(database),
      businessId_(std::move(businessId)),
      makerDeviceId_(std::move(makerDeviceId)),
      seriesCode_(std::move(seriesCode)),
      canWrite_(canWrite),
      sharedNumbers_(std::move(options.sharedNumbers)),
      booksClosedUntil_(std::move(options.booksClosedUntil)),
      userId_(std::move(options.userId)),
      madeByName_(std::move(madeByName)),
      rights_(std::move(options.rights)),
      grid_(std::move(options.grid)),
      firmId_(std::move(options.firmId)),
      hlc_(options.hlc ? std::move(options.hlc) : std::make_shared<Hlc>(seriesCode_)),
      numberingLock_(options.numberingLock ? std::move(options.numberingLock)
                                           : std::make_shared<NumberingLock>()),
      nowMillis_(options.nowMillis ? std::move(options.nowMillis)
                                   : std::function<std::int64_t()>(&Hlc::wallClockMillis)) {}

std::string BillingRepository::newId() const { return Uuid::v7(); }

bool BillingRepository::can(std::string_view right) const {
  return std::find(rights_.begin(), rights_.end(), right) != rights_.end();
}

void BillingRepository::require(const std::vector<std::string>& rights) const {
  if (!canWrite_) throw ReadOnlyDevice();
  for (const auto& r : rights) {
    if (can(r)) return;
  }
  throw NotAllowed(rights);
}

void BillingRepository::requireAction(const std::vector<std::string>& rows, std::string_view action,
                                      const std::optional<std::string>& firm) const {
  const UserGrid forFirm = grid_.forFirm(firm ? firm : firmId_);
  if (!forFirm.canAny(rows, action)) throw NotAllowed(rows);
}

SyncOp BillingRepository::op(std::string entity, std::string opType, std::string entityId,
                             Payload payload) {
  if (!canWrite_) throw ReadOnlyDevice();
  if (ClosedPeriod::refuses(entity, opType, payload, booksClosedUntil_)) {
    throw PeriodClosed(*booksClosedUntil_);
  }
  return SyncOp{Uuid::v7(),
                std::move(entity),
                std::move(entityId),
                std::move(opType),
                std::move(payload),
                hlc_->next(),
                userId_};
}

std::string BillingRepository::nowIso() const { return isoUtcMillis(nowMillis_()); }

std::string BillingRepository::today() const {
  return BusinessDate::of(DateTime::fromUnixMillis(nowMillis_()));
}

bool BillingRepository::waitingForRestoreSync() {
  return db_.stateValue("restored_from_backup") == std::optional<std::string>("1");
}

std::optional<BusinessData> BillingRepository::businessRow() {
  auto rows = db_.select(db_.business(), "LIMIT 1");
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

std::optional<Firm> BillingRepository::firmOf(const std::optional<std::string>& firmId) {
  if (!firmId) return std::nullopt;
  auto rows = db_.select(db_.firms(), "WHERE id = ?", {*firmId});
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

BillingRepository::TaxContext BillingRepository::taxContext(
    const std::optional<std::string>& partyId, const std::optional<std::string>& firmId,
    const std::optional<std::string>& placeOfSupply) {
  const auto business = businessRow();
  const auto firm = firmOf(firmId);
  TaxContext c;
  c.businessStateCode = firm && filled(firm->stateCode) ? firm->stateCode
                        : business                      ? business->stateCode
                                                        : std::nullopt;
  std::optional<std::string> partyState;
  if (partyId) {
    const auto rows = db_.query("SELECT state_code FROM parties WHERE id = ?", {*partyId});
    if (!rows.empty()) {
      const auto& v = rows.front().begin()->second;
      if (std::holds_alternative<std::string>(v) && !std::get<std::string>(v).empty()) {
        partyState = std::get<std::string>(v);
      }
    }
  }
  c.placeOfSupply = filled(placeOfSupply) ? placeOfSupply
                    : partyState          ? partyState
                                          : c.businessStateCode;
  c.mode = business ? GstMode::from(business->gstMode) : GstMode(GstMode::none);
  if (firm && !filled(firm->gstin)) c.mode = GstMode::none;
  c.interState = PlaceOfSupply::isInterState(
      c.placeOfSupply ? std::optional<std::string_view>(*c.placeOfSupply) : std::nullopt,
      c.businessStateCode ? std::optional<std::string_view>(*c.businessStateCode) : std::nullopt);
  return c;
}

bool BillingRepository::previewing() const { return previewOnThisThread == this; }

std::unique_lock<std::recursive_mutex> BillingRepository::holdNumbering() {
  // The preview holds the lock for the whole of its transaction, on the thread that
  // asked for it; the creation it runs is on the database's worker thread, so it must
  // not ask for the lock again.
  if (previewing()) return {};
  return numberingLock_->hold();
}

void BillingRepository::runPreview(const std::function<void()>& work) {
  auto lock = numberingLock_->hold();
  try {
    db_.transaction([&] {
      const PreviewMark mark(this);
      work();
      throw PreviewUndo{};
    });
  } catch (const PreviewUndo&) {
  }
}

}  // namespace morvane
