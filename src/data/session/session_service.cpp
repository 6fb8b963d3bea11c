// The session operations. Each reads the session it changes under the lock, so two
// operations never build on the same old session; server calls happen outside it, and
// the rights refresh reads the people again after the server answered, replacing only
// the active person's record. A person without a server token belongs to a test copy,
// which never talks to the server.
#include "data/session/session_service.h"

#include <algorithm>
#include <set>
#include <thread>

#include "core/errors/morvane_error.h"
#include "core/ids/uuid.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

// Compares the code text, so the session needs no knowledge of the client's ApiException type. A
// BadServerReply has another code and gives false, so the callers that swallow server failures
// still pass it on.
bool isApiFailure(const std::exception& error) {
  const auto* known = dynamic_cast<const MorvaneError*>(&error);
  return known && known->code() == "api_exception";
}

Json deviceBody(const DeviceIdentity& identity) {
  Json body = Json::object();
  body["device_name"] = identity.deviceName;
  body["platform"] = identity.platform;
  return body;
}

// Nlohmann's find gives end() on anything that is not an object, so a reply that is a list or null
// ends in the same BadServerReply as one without the key.
DeviceRecord deviceOf(const Json& reply) {
  const auto it = reply.find("device");
  if (it == reply.end()) throw BadServerReply("The server's reply lacks \"device\".");
  return DeviceRecord::fromJson(*it);
}

// An empty list is accepted and gives an empty vector; a missing key or another type throws. The
// entries are copied, so a PendingLogin can keep them after the reply is gone.
std::vector<Json> businessEntries(const Json& reply) {
  const auto it = reply.find("businesses");
  if (it == reply.end() || !it->is_array())
    throw BadServerReply("The server's reply lacks the list \"businesses\".");
  return {it->begin(), it->end()};
}

// The three maps share their keys, the business ids, and replace a person's maps as a whole. A
// business that is absent from the server's list thereby loses its rights, view rights and grid
// together.
struct UserMaps {
  RightsMap rights;
  RightsMap viewRights;
  std::map<std::string, UserGrid> grids;
};

// Builds fresh maps from the server's entries; if an id occurs twice, the later entry wins. One
// entry without a text id throws for the whole list, and both callers run this before they touch
// the person's record, so no half-read rights are stored.
UserMaps mapsOf(const std::vector<Json>& entries) {
  UserMaps maps;
  for (const auto& entry : entries) {
    const auto id = entry.find("id");
    if (!entry.is_object() || id == entry.end() || !id->is_string())
      throw BadServerReply("A business entry lacks its \"id\".");
    const std::string businessId = id->get<std::string>();
    maps.rights[businessId] = Rights::of(entry);
    std::vector<std::string> view;
    // Missing view rights count as an empty list, and items that are not text are skipped: ["a",
    // 5, "b"] gives "a" and "b".
    if (const auto v = entry.find("view_rights"); v != entry.end() && v->is_array())
      for (const auto& right : *v)
        if (right.is_string()) view.push_back(right.get<std::string>());
    maps.viewRights[businessId] = std::move(view);
    maps.grids[businessId] = UserGrid::fromJson(entry);
  }
  return maps;
}

// Keeps the order and the number of people. If no one has the user's id, the list comes back
// unchanged and the user is not added.
std::vector<DeviceUser> replaced(const std::vector<DeviceUser>& users, const DeviceUser& user) {
  std::vector<DeviceUser> out;
  for (const auto& u : users) out.push_back(u.id == user.id ? user : u);
  return out;
}

// The test copy's record joins the kept ones when it is not there yet.
std::vector<ActiveBusiness> keptWith(const Session& session, const ActiveBusiness& business) {
  // An older record with the same id is left out, so the given one takes its place at the end:
  // kept A and B with a newer A gives B, A.
  std::vector<ActiveBusiness> kept;
  for (const auto& b : session.testBusinesses)
    if (b.id != business.id) kept.push_back(b);
  kept.push_back(business);
  return kept;
}

// The change that closes the open business when the person is no member of it; a test
// copy closed this way keeps its record, so its owner can open it again.
SessionChange closedUnlessMember(const Session& session, const DeviceUser& person) {
  // An empty change leaves the business open, and callers add their own fields to what is
  // returned. The person passed in must already carry the rights that are to be stored, since
  // membership is read from them and not from the session's list.
  SessionChange change;
  if (!session.business || person.rights.count(session.business->id)) return change;
  change.clearBusiness = true;
  // Judged on the session as it was before the change, while the people whose rights can mark the
  // business as a test copy are still in it.
  if (session.isTestBusiness(session.business->id))
    change.testBusinesses = keptWith(session, *session.business);
  return change;
}

// A null, a number or any other type counts as missing, so callers handle a single absent case.
std::optional<std::string> optionalText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// The server may be null: operations that need it then throw NoServerConfigured through server(),
// while loading, the sign-out and the rights refresh test for it and go on without it.
SessionService::SessionService(std::shared_ptr<SessionStore> store,
                               std::shared_ptr<PreferencesStore> preferences,
                               std::shared_ptr<SessionServer> server, SessionServiceOptions options)
    : store_(std::move(store)),
      preferences_(std::move(preferences)),
      server_(std::move(server)),
      options_(std::move(options)) {}

// Replaces the earlier listener; an empty one turns the calls off, because set tests it before
// calling.
void SessionService::setListener(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

// Must run before the other operations, which throw SessionStateError while session_ is empty. It
// fills session_ directly instead of through set, so nothing is saved and the listener is not
// called; the caller gets the session as the return value.
Session SessionService::load() {
  auto loaded = store_->load();
  // Runs before the lock is taken, so deleting files does not hold up other threads that want the
  // session.
  deleteWaitingRetired();
  std::lock_guard lock(mutex_);
  problem_ = loaded.problem;
  if (server_) {
    const DeviceUser* active = loaded.session.activeUser();
    server_->setToken(active ? std::optional<std::string>(active->token) : std::nullopt);
  }
  session_ = loaded.session;
  return loaded.session;
}

std::optional<SessionLoadProblem> SessionService::loadProblem() const {
  std::lock_guard lock(mutex_);
  return problem_;
}

// Returns a copy made under the lock, which the caller can read without holding it. The copy may
// be out of date by the time a server call returns, so operations that change the session build on
// session_ again under the lock.
Session SessionService::current() const {
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  return *session_;
}

SessionServer& SessionService::server() const {
  if (!server_) throw NoServerConfigured();
  return *server_;
}

// The active person comes before a pending login, so a second person signing in does not take the
// token away from the one at work. That is why setPin sets the pending token itself before it
// registers the device.
void SessionService::tokenFor(const Session& session) {
  if (!server_) return;
  if (const DeviceUser* active = session.activeUser()) {
    server_->setToken(active->token);
  } else if (session.pendingLogin) {
    server_->setToken(session.pendingLogin->token);
  } else {
    server_->setToken(std::nullopt);
  }
}

// The one way a change takes effect after loading; callers hold mutex_. Saving comes before the
// assignment, so if save throws, memory keeps the old session and the listener hears nothing. The
// listener runs while the lock is still held.
void SessionService::set(const Session& next) {
  tokenFor(next);
  store_->save(next);
  session_ = next;
  if (listener_) listener_(next);
}

// Call it without holding mutex_: refreshRights takes the lock itself, and without a spawn option
// it runs right here on the calling thread. The work keeps a plain pointer to this service, so the
// service must outlive a spawned refresh.
void SessionService::startRefresh() {
  auto work = [this] { refreshRights(); };
  if (options_.spawn) {
    options_.spawn(work);
  } else {
    work();
  }
}

// ---- signing in

std::optional<std::string> SessionService::requestOtp(const std::string& phone) {
  // The reply's "dev_code" is handed on when it is text; otherwise the caller gets nothing.
  const Json reply = server().requestOtp(phone);
  return optionalText(reply, "dev_code");
}

void SessionService::verifyOtp(const std::string& phone, const std::string& code) {
  // Besides giving the install id, current() throws when the session has not loaded, before any
  // request is sent. The use of session_ further down relies on that check.
  const std::string installId = current().installId;
  const Json reply = server().verifyOtp(phone, code, installId);
  const auto user = reply.find("user");
  if (user == reply.end() || !user->is_object())
    throw BadServerReply("The server's reply lacks \"user\".");
  PendingLogin login;
  // A missing id or token becomes empty text here, so the one check below covers missing, wrongly
  // typed and empty values alike.
  login.id = optionalText(*user, "id").value_or("");
  login.phone = phone;
  login.token = optionalText(reply, "token").value_or("");
  login.name = optionalText(*user, "name");
  login.businesses = businessEntries(reply);
  // An empty token would pass for the owner of a test copy, who needs no PIN.
  if (login.id.empty() || login.token.empty())
    throw BadServerReply("The server's reply lacks the user's id or token.");
  std::lock_guard lock(mutex_);
  set(session_->copyWith({.pendingLogin = std::move(login)}));
}

void SessionService::cancelLogin() {
  std::lock_guard lock(mutex_);
  // Dropping the login through set also puts the server's token back to the active person's, or to
  // none when nobody is active.
  if (!session_) throw SessionStateError("The session has not loaded.");
  set(session_->copyWith({.clearPendingLogin = true}));
}

void SessionService::setPin(const std::string& pin) {
  // The slow PIN hash and the device registration work on this snapshot outside the lock; the list
  // of people is read afresh from session_ afterwards.
  const Session snapshot = current();
  if (!snapshot.pendingLogin) throw SessionStateError("No sign-in is waiting for its PIN.");
  const PendingLogin login = *snapshot.pendingLogin;
  DeviceUser user;
  user.id = login.id;
  user.phone = login.phone;
  user.token = login.token;
  user.name = login.name;
  user.pinSalt = DeviceUser::newSalt();
  user.pinHash = DeviceUser::hashPin(pin, user.pinSalt);
  // The maps come from the entries that arrived with the sign-in, so no further server call is
  // needed to know the person's rights.
  UserMaps maps = mapsOf(login.businesses);
  user.rights = std::move(maps.rights);
  user.viewRights = std::move(maps.viewRights);
  user.grids = std::move(maps.grids);

  // A test copy open here is closed (and kept) for the person signing in.
  const bool testCopyOpen = snapshot.business && snapshot.isTestBusiness(snapshot.business->id);
  // A server business open here stays open only for its own users. Someone else loses the pending
  // login and gets NotAUserHere, with the people on this computer left as they were.
  if (snapshot.business && !testCopyOpen) {
    if (!user.rights.count(snapshot.business->id)) {
      std::lock_guard lock(mutex_);
      set(session_->copyWith({.clearPendingLogin = true}));
      throw NotAUserHere();
    }
    // Registration has to be sent in the name of the person signing in, while the session may
    // still have another active person whose token is set. If it throws, the pending login remains
    // and setPin can be called again.
    server().setToken(login.token);
    server().registerDevice(snapshot.business->id, deviceBody(options_.identity));
  }

  std::lock_guard lock(mutex_);
  // A person who was already here is replaced by the new record at the end of the list, with a new
  // salt and hash and the count of failed PINs back at 0.
  std::vector<DeviceUser> users;
  for (const auto& u : session_->users)
    if (u.id != user.id) users.push_back(u);
  users.push_back(user);
  SessionChange change = closedUnlessMember(*session_, user);
  change.users = std::move(users);
  change.activeUserId = user.id;
  change.locked = false;
  change.clearPendingLogin = true;
  set(session_->copyWith(change));
}

// ---- the lock

void SessionService::unlock(const std::string& userId, const std::string& pin) {
  // Carries the decision out of the locked block, since the refresh must start after mutex_ is
  // released.
  bool refresh = false;
  {
    std::lock_guard lock(mutex_);
    if (!session_) throw SessionStateError("The session has not loaded.");
    const auto found = std::find_if(session_->users.begin(), session_->users.end(),
                                    [&](const DeviceUser& u) { return u.id == userId; });
    if (found == session_->users.end())
      throw SessionStateError("That person is no longer on this computer.");
    // Works on a copy, because the people in session_ change only through set.
    DeviceUser user = *found;
    if (user.pinMatches(pin)) {
      user.failedPins = 0;
      // A hash an earlier version made, or with other rounds, is made again now.
      if (user.pinHashOutdated()) {
        user.pinSalt = DeviceUser::newSalt();
        user.pinHash = DeviceUser::hashPin(pin, user.pinSalt);
      }
      // A person with rights in the open business finds it still open; for anyone else it is
      // closed in the same change that makes them active, so there is no moment in which they see
      // it.
      SessionChange change = closedUnlessMember(*session_, user);
      change.users = replaced(session_->users, user);
      change.activeUserId = userId;
      change.locked = false;
      set(session_->copyWith(change));
      // Only a person with a server token has rights to fetch; for the owner of a test copy there
      // is nobody to ask.
      refresh = !user.isLocalOnly();
    } else {
      // The new count is saved before WrongPin is thrown, so restarting the application does not
      // give the tries back. The miss that reaches kMaxPinMisses removes the person and reports 0
      // tries left; they then have to sign in with a code again.
      const int misses = user.failedPins + 1;
      std::vector<DeviceUser> users;
      if (misses >= kMaxPinMisses) {
        for (const auto& u : session_->users)
          if (u.id != userId) users.push_back(u);
      } else {
        user.failedPins = misses;
        users = replaced(session_->users, user);
      }
      set(session_->copyWith({.users = std::move(users)}));
      throw WrongPin(kMaxPinMisses - misses);
    }
  }
  if (refresh) startRefresh();
}

void SessionService::openWithoutPin(const std::string& userId) {
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  const auto found = std::find_if(session_->users.begin(), session_->users.end(),
                                  [&](const DeviceUser& u) { return u.id == userId; });
  if (found == session_->users.end())
    throw SessionStateError("That person is no longer on this computer.");
  // This check keeps people with a server token on the PIN path; without it their id alone would
  // open the session.
  if (!found->isLocalOnly()) throw SessionStateError("This person unlocks with a PIN.");
  DeviceUser user = *found;
  user.failedPins = 0;
  SessionChange change = closedUnlessMember(*session_, user);
  change.users = replaced(session_->users, user);
  change.activeUserId = userId;
  change.locked = false;
  set(session_->copyWith(change));
}

void SessionService::lock() {
  // Only the flag changes: the active person and the open business stay, so an unlock by the same
  // person returns to where they were.
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  set(session_->copyWith({.locked = true}));
}

void SessionService::logout() {
  // Without an active person nothing happens, not even the lock flag changes.
  const Session snapshot = current();
  const DeviceUser* active = snapshot.activeUser();
  if (!active) return;
  const std::string userId = active->id;
  if (server_ && !active->isLocalOnly()) {
    // The server is told first, while the person's token is still set. A failure the client
    // reports is ignored so that signing out works without a connection; any other exception
    // leaves the session as it was.
    try {
      server_->logout();
    } catch (const std::exception& error) {
      if (!isApiFailure(error)) throw;
    }
  }
  std::lock_guard lock(mutex_);
  std::vector<DeviceUser> users;
  for (const auto& u : session_->users)
    if (u.id != userId) users.push_back(u);
  // The open business stays while other people remain on this computer, so they can unlock into
  // it; it closes with the last person.
  const bool nobodyLeft = users.empty();
  set(session_->copyWith({.users = std::move(users),
                          .locked = true,
                          .clearActiveUser = true,
                          .clearBusiness = nobodyLeft}));
}

void SessionService::refreshRights() {
  // Remembers who is active before the call. The answer belongs to that person, even if somebody
  // else has become active by the time it arrives.
  const Session snapshot = current();
  const DeviceUser* active = snapshot.activeUser();
  if (!active || active->isLocalOnly() || !server_) return;
  const std::string userId = active->id;
  try {
    const Json reply = server_->me();
    std::vector<std::string> retired;
    if (const auto it = reply.find("retired_businesses"); it != reply.end() && it->is_array())
      for (const auto& id : *it)
        if (id.is_string()) retired.push_back(id.get<std::string>());
    // Handled before the business list is read, so removed businesses are closed and deleted even
    // when that list turns out to be unusable.
    if (!retired.empty()) dropRetired(retired);
    UserMaps maps = mapsOf(businessEntries(reply));
    std::optional<std::string> name;
    if (const auto user = reply.find("user"); user != reply.end() && user->is_object())
      name = optionalText(*user, "name");

    std::lock_guard lock(mutex_);
    const auto found = std::find_if(session_->users.begin(), session_->users.end(),
                                    [&](const DeviceUser& u) { return u.id == userId; });
    // The person may have signed out or been removed during the call; the answer is then dropped,
    // so it does not bring them back.
    if (found == session_->users.end()) return;
    DeviceUser user = *found;
    // A reply without a name keeps the known one, whereas the three maps are always replaced in
    // full.
    if (name) user.name = name;
    user.rights = std::move(maps.rights);
    user.viewRights = std::move(maps.viewRights);
    user.grids = std::move(maps.grids);
    set(session_->copyWith({.users = replaced(session_->users, user)}));
  } catch (const std::exception& error) {
    // Failures from the server leave the stored rights in use. An unreadable reply comes as
    // BadServerReply and goes on to the caller.
    if (!isApiFailure(error)) throw;
  }
}

void SessionService::setLocale(const std::string& code) {
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  set(session_->copyWith({.locale = code}));
}

// ---- removed businesses

void SessionService::dropRetired(const std::vector<std::string>& retired) {
  // The id is noted before the business is closed, because the pause further down depends on
  // whether the open business is among those to delete.
  std::optional<std::string> openId;
  {
    std::lock_guard lock(mutex_);
    if (session_->business) openId = session_->business->id;
    if (openId && std::find(retired.begin(), retired.end(), *openId) != retired.end())
      set(session_->copyWith({.clearBusiness = true}));
  }
  const auto done =
      preferences_->getStringList(kRetiredDoneKey).value_or(std::vector<std::string>{});
  // Leaves out ids already done and repeats within the list: retired a, a, b with b done gives
  // only a.
  std::vector<std::string> toDelete;
  for (const auto& id : retired)
    if (std::find(done.begin(), done.end(), id) == done.end() &&
        std::find(toDelete.begin(), toDelete.end(), id) == toDelete.end())
      toDelete.push_back(id);
  if (toDelete.empty()) return;
  // The listener has heard of the close by now; the files of that business are deleted only half a
  // second later. Without a sleep option the deletion follows at once.
  if (openId && std::find(toDelete.begin(), toDelete.end(), *openId) != toDelete.end() &&
      options_.sleep)
    options_.sleep(std::chrono::milliseconds(500));

  const auto waitingList =
      preferences_->getStringList(kRetiredWaitingKey).value_or(std::vector<std::string>{});
  std::set<std::string> waiting(waitingList.begin(), waitingList.end());
  // Each id succeeds or fails alone. A failed one is put in the waiting list and kept out of the
  // done list, so the next load tries it again, and so does a later refresh that still names it.
  for (const auto& id : toDelete) {
    try {
      // Ids name files: anything but a UUID is never handed to the file layer.
      if (!isUuidShaped(id)) throw BadServerReply("A removed business id is not a UUID.");
      if (options_.deleteBusinessFiles) options_.deleteBusinessFiles(id);
      waiting.erase(id);
    } catch (const std::exception&) {
      waiting.insert(id);
    }
  }
  preferences_->setStringList(kRetiredWaitingKey, {waiting.begin(), waiting.end()});
  std::vector<std::string> newDone = done;
  for (const auto& id : toDelete)
    if (!waiting.count(id)) newDone.push_back(id);
  preferences_->setStringList(kRetiredDoneKey, newDone);
}

// Runs during load, before there is a session, and therefore uses only the preferences. Ids that
// fail again stay waiting; the deleted ones join the done list, so a later refresh naming them
// does not delete twice.
void SessionService::deleteWaitingRetired() {
  try {
    const auto waiting = preferences_->getStringList(kRetiredWaitingKey);
    if (!waiting || waiting->empty()) return;
    std::vector<std::string> failed;
    std::vector<std::string> deleted;
    for (const auto& id : *waiting) {
      try {
        if (!isUuidShaped(id)) throw BadServerReply("A removed business id is not a UUID.");
        if (options_.deleteBusinessFiles) options_.deleteBusinessFiles(id);
        deleted.push_back(id);
      } catch (const std::exception&) {
        failed.push_back(id);
      }
    }
    preferences_->setStringList(kRetiredWaitingKey, failed);
    if (!deleted.empty()) {
      auto done = preferences_->getStringList(kRetiredDoneKey).value_or(std::vector<std::string>{});
      done.insert(done.end(), deleted.begin(), deleted.end());
      preferences_->setStringList(kRetiredDoneKey, done);
    }
  } catch (const std::exception&) {
    // A failure here must not stop the start.
  }
}

// ---- businesses

std::vector<BusinessChoice> SessionService::businesses() {
  std::vector<BusinessChoice> out;
  const Session snapshot = current();
  if (const DeviceUser* active = snapshot.activeUser(); active && active->isLocalOnly()) {
    // The owner of test copies has them on this computer only.
    for (const auto& kept : snapshot.testBusinesses) {
      // A kept record in which this person holds no rights is not offered.
      const auto rights = active->rights.find(kept.id);
      if (rights == active->rights.end()) continue;
      // The device record travels with the choice, so openBusiness has no need to register and a
      // test copy opens without a server.
      out.push_back(BusinessChoice{kept.id, kept.name, "owner", rights->second,
                                   DeviceRecord{kept.deviceId, kept.canWrite, kept.seriesCode}});
    }
    return out;
  }
  // Asks the server each time and stores nothing; without a configured server this throws.
  for (const auto& entry : businessEntries(server().me()))
    out.push_back(BusinessChoice::fromJson(entry));
  return out;
}

void SessionService::openBusiness(const BusinessChoice& choice) {
  // Business ids name database files; refuse anything else before a file is touched.
  if (!isUuidShaped(choice.id)) throw BadServerReply("The business id is not a UUID.");
  DeviceRecord device;
  // A choice that already has a device skips registration. Otherwise the registration is sent
  // before the lock is taken, and if it fails the session is untouched.
  if (choice.device) {
    device = *choice.device;
  } else {
    device = deviceOf(server().registerDevice(choice.id, deviceBody(options_.identity)));
  }
  bool refresh = false;
  {
    std::lock_guard lock(mutex_);
    const DeviceUser* active = session_ ? session_->activeUser() : nullptr;
    if (!active) throw SessionStateError("Nobody is signed in.");
    DeviceUser user = *active;
    // The role alone is enough to give "owner", but it is not added twice. Only this business's
    // rights are overwritten; view rights and grid wait for the refresh.
    std::vector<std::string> rights = choice.rights;
    if (choice.role == "owner" && std::find(rights.begin(), rights.end(), "owner") == rights.end())
      rights.emplace_back("owner");
    user.rights[choice.id] = std::move(rights);
    ActiveBusiness business{choice.id, choice.name, device.id, device.canWrite, device.seriesCode};
    set(session_->copyWith({.users = replaced(session_->users, user), .business = business}));
    refresh = !user.isLocalOnly();
  }
  if (refresh) startRefresh();
}

void SessionService::createBusiness(const Json& fields) {
  const Session snapshot = current();
  if (const DeviceUser* active = snapshot.activeUser(); active && active->isLocalOnly())
    throw SessionStateError("The owner of a test copy has no sign-in to create a business with.");
  // The id is made on this computer and sent along, so the same value serves for the rights, the
  // open business and the setup, and only the device record is read from the reply.
  const std::string id = Uuid::v7();
  Json body = fields;
  body["id"] = id;
  body["device_name"] = options_.identity.deviceName;
  body["platform"] = options_.identity.platform;
  const DeviceRecord device = deviceOf(server().createBusiness(body));
  {
    std::lock_guard lock(mutex_);
    const DeviceUser* active = session_ ? session_->activeUser() : nullptr;
    if (!active) throw SessionStateError("Nobody is signed in.");
    DeviceUser user = *active;
    // The creator gets full rights at once, without waiting for the refresh that follows.
    user.rights[id] = fullRights();
    const auto name = fields.find("name");
    ActiveBusiness business{
        id, name != fields.end() && name->is_string() ? name->get<std::string>() : "", device.id,
        device.canWrite, device.seriesCode};
    // Starts from the caller's fields and not from the request body, so the device name and
    // platform are not in it. It stays in the session until finishSetup clears it.
    Json setup = fields;
    setup["business_id"] = id;
    set(session_->copyWith(
        {.users = replaced(session_->users, user), .business = business, .pendingSetup = setup}));
  }
  startRefresh();
}

void SessionService::startTestCopy(bool gstRegistered, bool sampleData, const std::string& name) {
  // Both ids are made here, and the device may write from the start, because no server hands out a
  // device record for a test copy.
  const std::string businessId = Uuid::v7();
  Json setup = Json::object();
  setup["name"] = name;
  setup["gst_mode"] = gstRegistered ? "regular" : "none";
  setup["state_code"] = "27";
  setup["business_id"] = businessId;
  if (sampleData) setup["sample_data"] = true;
  openLocalBusiness(ActiveBusiness{businessId, name, Uuid::v7(), true, "A"}, setup);
}

void SessionService::openRestoredCopy(const ActiveBusiness& business) {
  // The id names the database file.
  if (!isUuidShaped(business.id)) throw BadServerReply("The business id is not a UUID.");
  // Passing no setup clears any pending one, so a setup left over from another business is not
  // applied to the restored copy.
  openLocalBusiness(business, std::nullopt);
}

void SessionService::openInPlaceOf(const BusinessChoice& choice, const std::string& earlierDeviceId,
                                   const std::string& code) {
  if (!isUuidShaped(choice.id)) throw BadServerReply("The business id is not a UUID.");
  // Taking over needs a device id for this computer, so it joins the business first unless the
  // choice already has one.
  const DeviceRecord joined =
      choice.device ? *choice.device
                    : deviceOf(server().registerDevice(choice.id, deviceBody(options_.identity)));
  Json body = Json::object();
  body["device_id"] = earlierDeviceId;
  body["code"] = code;
  // Carries the record from the take-over reply, so openBusiness uses that device and does not
  // register again.
  BusinessChoice taken = choice;
  taken.device = deviceOf(server().takeOverDevice(choice.id, joined.id, body));
  openBusiness(taken);
}

void SessionService::openLocalBusiness(const ActiveBusiness& business,
                                       const std::optional<Json>& setup) {
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  // The new owner replaces the whole list of people, so one person with a server token is enough
  // to refuse. Those who pass this check are owners of earlier test copies.
  for (const auto& user : session_->users)
    if (!user.isLocalOnly()) throw TestCopyRefused();
  DeviceUser owner;
  owner.id = Uuid::v7();
  owner.phone = "+910000000000";
  owner.name = "Owner";
  owner.pinSalt = DeviceUser::newSalt();
  // The salt in place of the PIN: no four digits match it.
  owner.pinHash = DeviceUser::hashPin(owner.pinSalt, owner.pinSalt);
  // Earlier test copies stay on this computer, and the new owner may open them again.
  Session earlier = *session_;
  if (earlier.business && earlier.isTestBusiness(earlier.business->id))
    earlier.testBusinesses = keptWith(earlier, *earlier.business);
  const std::vector<ActiveBusiness> kept = keptWith(earlier, business);
  for (const auto& b : kept) owner.rights[b.id] = fullRights();
  SessionChange change{.users = std::vector<DeviceUser>{owner},
                       .activeUserId = owner.id,
                       .locked = false,
                       .business = business,
                       .clearPendingLogin = true,
                       .testBusinesses = kept};
  if (setup) {
    change.pendingSetup = *setup;
  } else {
    change.clearPendingSetup = true;
  }
  set(session_->copyWith(change));
}

void SessionService::takeOverDevice(const std::string& earlierDeviceId, const std::string& code) {
  const Session snapshot = current();
  if (!snapshot.business) throw SessionStateError("No business is open.");
  Json body = Json::object();
  body["device_id"] = earlierDeviceId;
  body["code"] = code;
  // Sent with the device id this computer has now; the reply's record then replaces it in the open
  // business.
  const DeviceRecord device =
      deviceOf(server().takeOverDevice(snapshot.business->id, snapshot.business->deviceId, body));
  {
    std::lock_guard lock(mutex_);
    // The reply belongs to the business in the snapshot. Without this check its device could end
    // up in a business that was opened during the call.
    if (!session_->business || session_->business->id != snapshot.business->id)
      throw SessionStateError("Another business was opened meanwhile.");
    ActiveBusiness business{snapshot.business->id, snapshot.business->name, device.id,
                            device.canWrite, device.seriesCode};
    set(session_->copyWith({.business = business}));
  }
  // Called directly and not through startRefresh, so the refresh has ended when this method
  // returns. The lock is already released, which refreshRights needs.
  refreshRights();
}

void SessionService::switchBusiness() {
  // The person stays active and unlocked, and another business can be opened without a new PIN.
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  set(session_->copyWith({.clearBusiness = true}));
}

void SessionService::finishSetup() {
  // Call it once the setup has been applied; until then the pending setup is kept with the session
  // and would still count as not yet done.
  std::lock_guard lock(mutex_);
  if (!session_) throw SessionStateError("The session has not loaded.");
  set(session_->copyWith({.clearPendingSetup = true}));
}

}  // namespace morvane
