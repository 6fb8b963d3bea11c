// The failures of the session: a wrong PIN (with the tries left), a person who is not a
// user of the business open here, operations that need what the session lacks, a test
// copy refused while people with a server sign-in are here, and a server reply or a
// business id that cannot be used. The sign-in, lock and start pages show them.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

class WrongPin : public MorvaneError {
 public:
  explicit WrongPin(int attemptsLeft)
      : MorvaneError("wrong_pin", "Wrong PIN.", {{"attempts_left", std::to_string(attemptsLeft)}}),
        attemptsLeft_(attemptsLeft) {}
  // 4 down to 0; 0 means the person has just been removed from this computer.
  int attemptsLeft() const { return attemptsLeft_; }

 private:
  int attemptsLeft_;
};

class NotAUserHere : public MorvaneError {
 public:
  NotAUserHere()
      : MorvaneError("not_a_user_here", "The person is not a user of the open business.") {}
};

// An operation that needs a state the session is not in (no active person, no business
// open, no pending login, a person who is not on this computer).
class SessionStateError : public MorvaneError {
 public:
  explicit SessionStateError(const std::string& message) : MorvaneError("session_state", message) {}
};

// The application was built without a server address.
class NoServerConfigured : public MorvaneError {
 public:
  NoServerConfigured() : MorvaneError("no_server_configured", "No server is configured.") {}
};

// A test copy would replace people who signed in with the server.
class TestCopyRefused : public MorvaneError {
 public:
  TestCopyRefused()
      : MorvaneError("test_copy_refused",
                     "A test copy cannot be started while people are signed in here.") {}
};

// A server reply that lacks a key the session relies on, or carries it with another type;
// also a business id that is not UUID-shaped.
class BadServerReply : public MorvaneError {
 public:
  explicit BadServerReply(const std::string& message) : MorvaneError("bad_server_reply", message) {}
};

// A stored session entry that is not what it should be (not JSON, a missing key).
class SessionUnreadable : public MorvaneError {
 public:
  explicit SessionUnreadable(const std::string& key)
      : MorvaneError("session_unreadable", "The saved entry \"" + key + "\" cannot be read.") {}
};

}  // namespace morvane
