// The HTTP transport of the real program, over libcurl. Each call is one transfer on
// a connection of its own; the request's time-out bounds the wait for the answer's
// status and headers (connecting included), after which the body is read to its end
// for as long as bytes keep coming: an answer from which no byte has arrived for the
// stall limit has failed (status 0), however slowly it came before, and so has one that
// is not complete by the request's deadline or grows past its size bound. When the
// headers miss the time-out, the body stalls or a bound is passed, the connection is
// closed, not left half-read.
#pragma once

#include <chrono>

#include "core/platform/http_transport.h"

namespace morvane {

class CurlHttpTransport : public HttpTransport {
 public:
  static constexpr std::chrono::milliseconds kStallLimit{std::chrono::seconds(30)};

  explicit CurlHttpTransport(std::chrono::milliseconds stallLimit = kStallLimit);

  HttpResponse send(const HttpRequest& request) override;

 private:
  const std::chrono::milliseconds stallLimit_;
};

}  // namespace morvane
