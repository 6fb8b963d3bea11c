// Runs each request through libcurl's multi interface so that this code, not libcurl's
// whole-transfer time-out, decides when the wait for the headers is over and when a
// body has stalled: libcurl's own limits would either cut a slow body short, bound the
// headers only roughly, or (its low-speed limit, an average) end a steady trickle. The
// whole answer has a deadline of its own, so a trickle cannot keep a call for ever, and
// the body is refused the moment it (or its declared length) passes the request's bound.
#include "data/remote/curl_http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

namespace morvane {
namespace {

using Clock = std::chrono::steady_clock;

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// What arrives while the transfer runs; only the final (non-1xx) answer's headers stay.
struct Arrival {
  CURL* easy = nullptr;
  std::size_t maxBody = 0;
  std::vector<HttpHeader> headers;
  std::string body;
  bool headersDone = false;
  bool tooLarge = false;
  Clock::time_point lastByte = Clock::now();
};

std::string_view trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto& arrival = *static_cast<Arrival*>(user);
  arrival.lastByte = Clock::now();
  const std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    arrival.headers.clear();  // a new answer begins (after a 1xx one)
  } else if (trim(line).empty()) {
    long status = 0;
    curl_easy_getinfo(arrival.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200) {
      arrival.headersDone = true;
      curl_off_t declared = -1;
      curl_easy_getinfo(arrival.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
      if (declared > 0 && static_cast<std::uint64_t>(declared) > arrival.maxBody) {
        arrival.tooLarge = true;
        return 0;  // anything but the length given ends the transfer
      }
    }
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    arrival.headers.push_back(HttpHeader{std::string(trim(line.substr(0, colon))),
                                         std::string(trim(line.substr(colon + 1)))});
  }
  return size * count;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& arrival = *static_cast<Arrival*>(user);
  arrival.lastByte = Clock::now();
  if (size * count > arrival.maxBody - arrival.body.size()) {
    arrival.tooLarge = true;
    return 0;
  }
  arrival.body.append(data, size * count);
  return size * count;
}

bool hasHeader(const HttpRequest& request, std::string_view name) {
  HttpResponse probe;
  probe.headers = request.headers;
  return probe.header(std::string(name)).has_value();
}

HttpResponse failure(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

long millisecondsUntil(Clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<long>(std::max<std::int64_t>(left, 1));
}

}  // namespace

CurlHttpTransport::CurlHttpTransport(std::chrono::milliseconds stallLimit)
    : stallLimit_(std::max(stallLimit, std::chrono::milliseconds(1))) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResponse CurlHttpTransport::send(const HttpRequest& request) {
  const auto started = Clock::now();
  const auto deadline = started + std::max(request.timeout, std::chrono::milliseconds(1));
  const auto lastByteBy = started + std::max(request.deadline, std::chrono::milliseconds(1));

  const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return failure("libcurl could not start a transfer");

  Arrival arrival;
  arrival.easy = easy.get();
  arrival.maxBody = request.maxBody;
  char errorText[CURL_ERROR_SIZE] = {};

  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millisecondsUntil(deadline));
  // A peer that vanished without closing is found out even while nothing is sent.
  curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(e, CURLOPT_TCP_KEEPIDLE, 15L);
  curl_easy_setopt(e, CURLOPT_TCP_KEEPINTVL, 5L);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &arrival);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &arrival);

  if (request.method == "GET" && !request.body) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  // A POST, PUT or PATCH without a body still says "Content-Length: 0": without it a
  // server waits for a body until its own time-out, or refuses the request.
  static const std::string kNoBody;
  const bool sendsBody = request.body || request.method == "POST" || request.method == "PUT" ||
                         request.method == "PATCH";
  if (sendsBody) {
    const std::string& data = request.body ? *request.body : kNoBody;
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(data.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, data.data());
  }

  curl_slist* rawList = nullptr;
  const auto append = [&rawList](const std::string& line) {
    if (curl_slist* grown = curl_slist_append(rawList, line.c_str())) rawList = grown;
  };
  for (const auto& h : request.headers) {
    // "Name;" is libcurl's way of sending a header with an empty value.
    append(h.value.empty() ? h.name + ";" : h.name + ": " + h.value);
  }
  append("Expect:");  // no 100-continue round trip before the body
  if (sendsBody && !hasHeader(request, "Content-Type")) append("Content-Type:");
  const std::unique_ptr<curl_slist, ListDeleter> headerList(rawList);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headerList.get());

  curl_multi_add_handle(multi.get(), e);
  CURLcode result = CURLE_OK;
  bool finished = false;
  while (!finished) {
    int running = 0;
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      curl_multi_remove_handle(multi.get(), e);
      return failure("libcurl failed while transferring");
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
      if (message->msg == CURLMSG_DONE) {
        result = message->data.result;
        finished = true;
      }
    }
    if (finished) break;
    if (!arrival.headersDone && Clock::now() >= deadline) {
      // Removing an unfinished transfer closes its connection.
      curl_multi_remove_handle(multi.get(), e);
      return failure("no answer within " + std::to_string(request.timeout.count()) + " ms");
    }
    const auto stalledAt = arrival.lastByte + stallLimit_;
    if (arrival.headersDone && Clock::now() >= stalledAt) {
      curl_multi_remove_handle(multi.get(), e);
      return failure("no byte of the answer for " + std::to_string(stallLimit_.count()) + " ms");
    }
    if (Clock::now() >= lastByteBy) {
      curl_multi_remove_handle(multi.get(), e);
      return failure("the answer was not complete within " +
                     std::to_string(request.deadline.count()) + " ms");
    }
    const long wait = std::min({millisecondsUntil(arrival.headersDone ? stalledAt : deadline),
                                millisecondsUntil(lastByteBy), 1000L});
    curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(wait), nullptr);
  }
  curl_multi_remove_handle(multi.get(), e);

  if (arrival.tooLarge) {
    return failure("the answer is larger than " + std::to_string(request.maxBody) + " bytes");
  }
  if (result != CURLE_OK) {
    return failure(errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result));
  }
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  if (status <= 0) return failure("the answer had no status");

  HttpResponse response;
  response.status = static_cast<int>(status);
  response.headers = std::move(arrival.headers);
  response.body = std::move(arrival.body);
  return response;
}

}  // namespace morvane
