/*
 * One mutex guards the recorded requests, the queue and the responder, so code under test may send
 * from other threads while the test scripts answers or reads the record.
 */
#include "recording_http_transport.h"

namespace morvane {

HttpResponse RecordingHttpTransport::json(int status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.headers = {{"Content-Type", "application/json; charset=utf-8"}};
  response.body = std::move(body);
  return response;
}

void RecordingHttpTransport::enqueue(HttpResponse response) {
  const std::lock_guard lock(mutex_);
  queued_.push_back(std::move(response));
}

void RecordingHttpTransport::respondWith(Responder responder) {
  const std::lock_guard lock(mutex_);
  responder_ = std::move(responder);
}

HttpResponse RecordingHttpTransport::send(const HttpRequest& request) {
  Responder responder;
  {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (!queued_.empty()) {
      HttpResponse response = std::move(queued_.front());
      queued_.pop_front();
      return response;
    }
    // Copied out and called after the lock is released: the mutex is not recursive, so a responder
    // that called enqueue or requests under it would deadlock.
    responder = responder_;
  }
  if (responder) return responder(request);
  HttpResponse unreachable;
  unreachable.error = "no response scripted";
  return unreachable;
}

std::vector<HttpRequest> RecordingHttpTransport::requests() const {
  const std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace morvane
