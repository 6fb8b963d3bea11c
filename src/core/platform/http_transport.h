// One HTTP exchange for the server client: a request goes out, a response (or a
// failure) comes back. The time-out bounds the wait for the status line and headers of
// the answer, counted from the start of the call; the deadline bounds the whole answer,
// body included, and the body may hold at most maxBody bytes. An answer beyond either
// bound is a failure like a broken connection. Safe to call from several threads at once.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

struct HttpHeader {
  std::string name;
  std::string value;
  friend bool operator==(const HttpHeader&, const HttpHeader&) = default;
};

struct HttpRequest {
  std::string method;  // "GET", "POST", "PATCH", "PUT", "DELETE"
  std::string url;
  std::vector<HttpHeader> headers;  // sent in this order
  std::optional<std::string> body;
  std::chrono::milliseconds timeout{std::chrono::seconds(30)};
  // From the start of the call to the last byte of the answer.
  std::chrono::milliseconds deadline{std::chrono::minutes(2)};
  std::size_t maxBody = 4u << 20;
  friend bool operator==(const HttpRequest&, const HttpRequest&) = default;
};

// status 0 means there was no complete answer (no connection, refused, time-out, broken
// transfer); error then says why, for the log, and headers and body are empty.
struct HttpResponse {
  int status = 0;
  std::vector<HttpHeader> headers;
  std::string body;
  std::string error;

  // The first header of that name, compared without regard to case.
  std::optional<std::string> header(const std::string& name) const;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  // Never throws for a network failure: that is a response with status 0.
  virtual HttpResponse send(const HttpRequest& request) = 0;
};

}  // namespace morvane
