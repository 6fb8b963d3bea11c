// An HTTP transport for tests: it records every request and answers from a queue of
// scripted responses, then from a responder function. With neither it answers status 0,
// as an unreachable server does.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "core/platform/http_transport.h"

namespace morvane {

class RecordingHttpTransport : public HttpTransport {
 public:
  using Responder = std::function<HttpResponse(const HttpRequest&)>;

  // A response with that status, a JSON content type and that body.
  static HttpResponse json(int status, std::string body);

  void enqueue(HttpResponse response);
  void respondWith(Responder responder);

  HttpResponse send(const HttpRequest& request) override;
  std::vector<HttpRequest> requests() const;

 private:
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
  std::deque<HttpResponse> queued_;
  Responder responder_;
};

}  // namespace morvane
