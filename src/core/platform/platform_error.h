// Failures of the platform services behind the interfaces in this folder. Each carries
// its own code so that the screens can say what went wrong (for example that no secret
// service is running) without parsing messages.
#pragma once

#include <string>

#include "core/errors/morvane_error.h"

namespace morvane {

// A folder could not be found or created.
class PathsError : public MorvaneError {
 public:
  explicit PathsError(const std::string& message) : MorvaneError("paths_failed", message) {}
};

// The preferences store could not read or write its file.
class PreferencesError : public MorvaneError {
 public:
  explicit PreferencesError(const std::string& message)
      : MorvaneError("preferences_failed", message) {}
};

// The secure store answered with a failure (access refused, a broken entry).
class SecureStoreError : public MorvaneError {
 public:
  explicit SecureStoreError(const std::string& message, std::string code = "secure_store_failed")
      : MorvaneError(std::move(code), message) {}
};

// There is no secure store to talk to at all (no session bus, no secret service).
class SecureStoreUnavailable : public SecureStoreError {
 public:
  explicit SecureStoreUnavailable(const std::string& detail)
      : SecureStoreError(detail.empty() ? std::string("No secret service is available.")
                                        : "No secret service is available: " + detail,
                         "secure_store_unavailable") {}
};

// The store is there but locked: what it holds cannot be read until it is unlocked.
class SecureStoreLocked : public SecureStoreError {
 public:
  SecureStoreLocked() : SecureStoreError("The keyring is locked.", "secure_store_locked") {}
};

// The folder channel answered with an error, or nobody answers it.
class FolderChannelError : public MorvaneError {
 public:
  explicit FolderChannelError(const std::string& message)
      : MorvaneError("folder_channel_failed", message) {}
};

}  // namespace morvane
