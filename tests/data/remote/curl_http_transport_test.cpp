// The libcurl transport against a server on 127.0.0.1 that answers by a script of
// pauses and bytes, so that the test decides exactly when headers and body arrive and
// can see whether the client hung up.
#include "data/remote/curl_http_transport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace morvane {
namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Accepts one connection, reads one request, then plays its steps: each waits (while
// watching for the client closing the connection) and then sends its bytes.
class ScriptedServer {
 public:
  struct Step {
    std::chrono::milliseconds pause;
    std::string bytes;
    // The bytes are sent this many times over, without a pause between them: a large
    // answer is made as it goes out, never held whole.
    std::size_t times = 1;
  };

  // The socket is bound and listening before the thread starts, so a client may connect as soon as
  // the constructor returns. The thread starts last because serve() reads steps_ and listener_.
  explicit ScriptedServer(std::vector<Step> steps) : steps_(std::move(steps)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, so runs side by side do not collide. getsockname()
    // below reads back which one it was, for url() to use.
    address.sin_port = 0;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 1) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  // The join comes before the close because serve() polls and accepts on listener_. A std::thread
  // destroyed while still joinable would also end the whole process.
  ~ScriptedServer() {
    finish();
    close(listener_);
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Call after the client is done: joins the server.
  void finish() {
    // The check lets a test call finish() itself and the destructor call it again without a second
    // join.
    if (thread_.joinable()) thread_.join();
  }
  // Read this only after finish(): request_ is a plain string that the server thread appends to,
  // and the join orders those writes before the read.
  const std::string& request() const { return request_; }
  bool clientHungUpEarly() const { return hungUpEarly_; }
  std::size_t bytesSent() const { return sent_; }

 private:
  void serve() {
    pollfd waiting{listener_, POLLIN, 0};
    // With no client within 10 s the thread gives up; otherwise finish() would block for good when
    // a request never leaves the client.
    if (poll(&waiting, 1, 10000) <= 0) return;
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return;
    readRequest(connection);
    for (const Step& step : steps_) {
      if (clientClosedWithin(connection, step.pause)) {
        hungUpEarly_ = true;
        break;
      }
      bool refused = false;
      for (std::size_t n = 0; n < step.times && !refused; ++n) {
        // MSG_NOSIGNAL turns a write to a closed connection into a -1 result. Without it SIGPIPE
        // would kill the test process.
        const ssize_t sent = send(connection, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL);
        if (sent < 0) {
          refused = true;
        } else {
          // This counts what the kernel took over, which can be more than the client has read.
          sent_ += static_cast<std::size_t>(sent);
        }
      }
      if (refused) {
        hungUpEarly_ = true;
        break;
      }
    }
    // Closing also marks the end of an answer that declared no length.
    close(connection);
  }

  void readRequest(int connection) {
    char buffer[4096];
    // npos is the largest size, so the loop keeps reading until the blank line is found and the
    // true total is known.
    std::size_t wanted = std::string::npos;
    while (request_.size() < wanted) {
      const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) return;
      request_.append(buffer, static_cast<std::size_t>(got));
      const auto end = request_.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      std::size_t bodyLength = 0;
      // The comparison with end accepts the header only in the head, not the same words inside a
      // body.
      if (const auto at = request_.find("Content-Length: "); at != std::string::npos && at < end) {
        // 16 is the length of "Content-Length: ", and stoul stops at the carriage return. The 15
        // bytes of {"name":"Asha"} make wanted the head's end plus 4 for the blank line plus 15.
        bodyLength = std::stoul(request_.substr(at + 16));
      }
      wanted = end + 4 + bodyLength;
    }
  }

  // Waits for the pause; true when the client closed the connection meanwhile.
  static bool clientClosedWithin(int connection, std::chrono::milliseconds pause) {
    const auto until = SteadyClock::now() + pause;
    // A pause of 0ms skips the loop and reports no close; in that case a client that is gone shows
    // up through a failing send().
    while (SteadyClock::now() < until) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(until - SteadyClock::now());
      pollfd watch{connection, POLLIN, 0};
      // What is left is cut to whole milliseconds, so the last fraction would give 0 and make the
      // loop spin. At least 1 ms is waited instead.
      if (poll(&watch, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 1))) > 0) {
        char byte;
        // Readable means either data or a close. Peeking tells them apart without taking the byte:
        // 0 is an orderly close, a negative result a broken connection.
        if (recv(connection, &byte, 1, MSG_PEEK) <= 0) return true;
      }
    }
    return false;
  }

  std::vector<Step> steps_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string request_;
  // Atomic because the server thread writes these two while the test's thread may read them.
  std::atomic<bool> hungUpEarly_ = false;
  std::atomic<std::size_t> sent_ = 0;
};

// Loopback requests must never go through a proxy that the machine may name.
void bypassProxies() { setenv("no_proxy", "127.0.0.1,localhost", 1); }

// Tests that build their request by hand must call bypassProxies() themselves. The timeout bounds
// the wait for the headers, not the body, as the slow-body test below shows.
HttpRequest get(const std::string& url, std::chrono::milliseconds timeout) {
  bypassProxies();
  HttpRequest request;
  request.method = "GET";
  request.url = url;
  request.timeout = timeout;
  return request;
}

TEST(CurlHttpTransport, SendsMethodHeadersInOrderAndBodyAndReadsTheAnswer) {
  // The spaces around r-7 are deliberate: the value must come back trimmed. Content-Length 11 is
  // the exact size of {"id":"u1"}.
  ScriptedServer server({{0ms,
                          "HTTP/1.1 201 Created\r\nContent-Type: application/json\r\n"
                          "X-Request-Id:  r-7 \r\nContent-Length: 11\r\n\r\n{\"id\":\"u1\"}"}});
  HttpRequest request;
  request.method = "PATCH";
  request.url = server.url("/api/v1/users/u1");
  request.headers = {{"Accept", "application/json"},
                     {"Content-Type", "application/json"},
                     {"Authorization", "Bearer tok"},
                     {"X-App-Build", "19"}};
  request.body = R"({"name":"Asha"})";
  bypassProxies();

  const HttpResponse response = CurlHttpTransport().send(request);
  server.finish();

  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, R"({"id":"u1"})");
  // The lookup is in lower case although the server sent X-Request-Id, so header names have to
  // match without regard to case.
  EXPECT_EQ(response.header("x-request-id"), "r-7");
  EXPECT_TRUE(response.error.empty());
  const std::string& sent = server.request();
  // rfind() with position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(sent.rfind("PATCH /api/v1/users/u1 HTTP/1.1\r\n", 0), 0u) << sent;
  const auto accept = sent.find("Accept: application/json\r\n");
  const auto type = sent.find("Content-Type: application/json\r\n");
  const auto authorization = sent.find("Authorization: Bearer tok\r\n");
  const auto build = sent.find("X-App-Build: 19\r\n");
  // Only the last position needs its own check. A missing earlier header gives npos and fails one
  // of the comparisons below, but a missing last one would pass as the largest number.
  ASSERT_NE(build, std::string::npos) << sent;
  EXPECT_LT(accept, type);
  EXPECT_LT(type, authorization);
  EXPECT_LT(authorization, build);
  // libcurl may add Expect: 100-continue to a request with a body and hold the body back for an
  // interim answer, which this server does not send.
  EXPECT_EQ(sent.find("Expect:"), std::string::npos);
  EXPECT_TRUE(sent.ends_with("\r\n\r\n{\"name\":\"Asha\"}")) << sent;
}

TEST(CurlHttpTransport, AGetWithoutBodySendsNoContentHeaders) {
  // A 204 ends at its blank line by the rules of HTTP, so the script gives no length.
  ScriptedServer server({{0ms, "HTTP/1.1 204 No Content\r\n\r\n"}});
  const HttpResponse response = CurlHttpTransport().send(get(server.url("/api/v1/me"), 5s));
  server.finish();
  EXPECT_EQ(response.status, 204);
  EXPECT_EQ(response.body, "");
  EXPECT_EQ(server.request().find("Content-Type"), std::string::npos);
  EXPECT_EQ(server.request().find("Content-Length"), std::string::npos);
}

TEST(CurlHttpTransport, APostWithoutBodySaysItsLengthIsZeroAndNamesNoType) {
  ScriptedServer server({{0ms, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}"}});
  HttpRequest request = get(server.url("/api/v1/auth/logout"), 5s);
  request.method = "POST";
  const HttpResponse response = CurlHttpTransport().send(request);
  server.finish();
  EXPECT_EQ(response.status, 200);
  EXPECT_TRUE(server.request().starts_with("POST /api/v1/auth/logout")) << server.request();
  EXPECT_NE(server.request().find("Content-Length: 0\r\n"), std::string::npos) << server.request();
  EXPECT_EQ(server.request().find("Content-Type"), std::string::npos) << server.request();
}

TEST(CurlHttpTransport, HeadersAfterTheDeadlineFailWithStatusZeroAndDropTheConnection) {
  struct Case {
    const char* name;
    std::vector<ScriptedServer::Step> steps;
  };
  // Each late part comes 1500 ms on, against a limit of 300 ms. The last two cases send something
  // at once, to show that neither a bare status line nor an interim 100 counts as the answer's
  // headers.
  const Case cases[] = {
      {"nothing in time", {{1500ms, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}}},
      {"status line in time, headers late",
       {{0ms, "HTTP/1.1 200 OK\r\n"}, {1500ms, "Content-Length: 2\r\n\r\nok"}}},
      {"a 100 Continue in time, the answer late",
       {{0ms, "HTTP/1.1 100 Continue\r\n\r\n"}, {1500ms, "HTTP/1.1 200 OK\r\n\r\n"}}},
  };
  for (const Case& c : cases) {
    ScriptedServer server(c.steps);
    const HttpResponse response = CurlHttpTransport().send(get(server.url("/slow"), 300ms));
    server.finish();
    EXPECT_EQ(response.status, 0) << c.name;
    EXPECT_TRUE(response.headers.empty()) << c.name;
    EXPECT_TRUE(response.body.empty()) << c.name;
    EXPECT_FALSE(response.error.empty()) << c.name;
    // The close is noticed during the 1500 ms pause, which proves the transport dropped the
    // connection rather than leaving it open.
    EXPECT_TRUE(server.clientHungUpEarly()) << c.name;
  }
}

TEST(CurlHttpTransport, ASlowBodyAfterTimelyHeadersIsReadWhole) {
  // The body takes 750 ms, well over the 300 ms timeout, though no single gap exceeds it. Its
  // parts of 11, 5 and 2 bytes make up the declared 18.
  ScriptedServer server({{0ms, "HTTP/1.1 200 OK\r\nContent-Length: 18\r\n\r\n"},
                         {250ms, "{\"results\":"},
                         {250ms, "[1,2]"},
                         {250ms, "}\n"}});
  const HttpResponse response = CurlHttpTransport().send(get(server.url("/sync/pull"), 300ms));
  server.finish();
  EXPECT_EQ(response.status, 200) << response.error;
  EXPECT_EQ(response.body, "{\"results\":[1,2]}\n");
  EXPECT_FALSE(server.clientHungUpEarly());
}

TEST(CurlHttpTransport, ABodyThatStopsArrivingFailsWithStatusZeroAfterTheStallLimit) {
  ScriptedServer server({{0ms, "HTTP/1.1 200 OK\r\nContent-Length: 40\r\n\r\n{"}, {20s, "}"}});
  const auto started = SteadyClock::now();
  // The stall limit of 1500 ms is far below the 5 s timeout, so a failure inside the window
  // checked below can come only from the stall.
  const HttpResponse response = CurlHttpTransport(1500ms).send(get(server.url("/sync/pull"), 5s));
  // Taken before finish(), so that the wait for the server's thread is not counted.
  const auto took = SteadyClock::now() - started;
  server.finish();
  EXPECT_EQ(response.status, 0);
  // One byte of the body did arrive; a failed answer must not hand it on.
  EXPECT_TRUE(response.body.empty());
  EXPECT_FALSE(response.error.empty());
  EXPECT_GE(took, 1500ms);
  EXPECT_LT(took, 2500ms);
  EXPECT_TRUE(server.clientHungUpEarly());
}

TEST(CurlHttpTransport, ABodyTricklingSteadilyForLongerThanTheStallLimitIsReadWhole) {
  std::vector<ScriptedServer::Step> steps{{0ms, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n"}};
  // Five gaps of 1000 ms add up to 5 s, over three times the stall limit, but each stays under it.
  // The limit must therefore start afresh when a byte arrives.
  for (const char* byte : {"[", "1", ",", "2", "]"}) steps.push_back({1000ms, byte});
  ScriptedServer server(steps);
  const HttpResponse response = CurlHttpTransport(1500ms).send(get(server.url("/sync/pull"), 5s));
  server.finish();
  EXPECT_EQ(response.status, 200) << response.error;
  EXPECT_EQ(response.body, "[1,2]");
  EXPECT_FALSE(server.clientHungUpEarly());
}

TEST(CurlHttpTransport, AnAnswerTricklingPastTheDeadlineFailsWithStatusZeroByTheDeadline) {
  std::vector<ScriptedServer::Step> steps{{0ms, "HTTP/1.1 200 OK\r\nContent-Length: 200\r\n\r\n"}};
  // 200 bytes at 100 ms each would take 20 s. The headers are in time and no gap comes near the
  // stall limit, so only the deadline can end this.
  for (int n = 0; n < 200; ++n) steps.push_back({100ms, " "});
  ScriptedServer server(steps);
  HttpRequest request = get(server.url("/sync/pull"), 5s);
  request.deadline = 700ms;
  const auto started = SteadyClock::now();
  const HttpResponse response = CurlHttpTransport(1500ms).send(request);
  const auto took = SteadyClock::now() - started;
  server.finish();
  EXPECT_EQ(response.status, 0);
  EXPECT_TRUE(response.body.empty());
  EXPECT_NE(response.error.find("700 ms"), std::string::npos) << response.error;
  EXPECT_GE(took, 700ms);
  EXPECT_LT(took, 5s);  // well before the last byte would have come, 20 s on
  EXPECT_TRUE(server.clientHungUpEarly());
}

TEST(CurlHttpTransport, AFourHundredMegabyteAnswerIsRefusedWithoutBeingRead) {
  constexpr std::size_t kFourHundredMegabytes = 400u << 20;
  const std::string chunk(64u << 10, 'x');
  struct Case {
    const char* name;
    std::string head;
  };
  const Case cases[] = {
      {"its length declared",
       "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kFourHundredMegabytes) + "\r\n\r\n"},
      {"no length, ended by closing", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n"},
  };
  for (const Case& c : cases) {
    // 419430400 bytes in chunks of 65536 make 6400 sends of one buffer. The first case can be
    // refused from its declared length; the second only by counting what arrives.
    ScriptedServer server({{0ms, c.head}, {0ms, chunk, kFourHundredMegabytes / chunk.size()}});
    HttpRequest request = get(server.url("/me"), 5s);
    request.maxBody = 4u << 20;
    const HttpResponse response = CurlHttpTransport().send(request);
    server.finish();
    EXPECT_EQ(response.status, 0) << c.name;
    EXPECT_TRUE(response.body.empty()) << c.name;
    EXPECT_NE(response.error.find("larger than 4194304 bytes"), std::string::npos)
        << c.name << ": " << response.error;
    EXPECT_TRUE(server.clientHungUpEarly()) << c.name;
    // What left the server before the client hung up: the bound and the sockets' buffers.
    EXPECT_LT(server.bytesSent(), 100u << 20) << c.name;
  }
}

TEST(CurlHttpTransport, AnAnswerOfExactlyTheBoundIsReadWhole) {
  // Eight bytes against a bound of 8: the bound itself is still allowed.
  ScriptedServer server({{0ms, "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n12345678"}});
  HttpRequest request = get(server.url("/me"), 5s);
  request.maxBody = 8;
  const HttpResponse response = CurlHttpTransport().send(request);
  server.finish();
  EXPECT_EQ(response.status, 200) << response.error;
  EXPECT_EQ(response.body, "12345678");
}

TEST(CurlHttpTransport, ARefusedConnectionFailsWithStatusZero) {
  // A port that was just free and has no listener.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still 0, so the kernel chooses the port. The socket never listens, and once it is
  // closed a connection to that port is refused.
  ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);

  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
  const HttpResponse response = CurlHttpTransport().send(get(url, 5s));
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
}

}  // namespace
}  // namespace morvane
