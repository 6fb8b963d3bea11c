// The HTTP transport of the real program, over libcurl. Each call is one transfer on
// a connection of its own; the request's time-out bounds the wait for the answer's
// status and headers (connecting included), after which the body is read to its end.
// When the headers miss the deadline the connection is closed, not left half-read.
#pragma once

#include "core/platform/http_transport.h"

namespace morvane {

class CurlHttpTransport : public HttpTransport {
 public:
  CurlHttpTransport();

  HttpResponse send(const HttpRequest& request) override;
};

}  // namespace morvane
