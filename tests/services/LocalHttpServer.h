/*
 * Plays the remote end of an HTTP exchange inside the test's own process. The constructor has the
 * socket listening before it starts the thread, so url() can be used at once. The thread accepts a
 * connection, reads a request, records it, asks the handler and sends the answer. The handler runs
 * on that thread, so whatever it captures by reference must outlive the server. The test reads the
 * recorded requests through a copy made under the mutex, and the destructor stops the thread
 * through an atomic flag.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for the tests of the services' HTTP
// parts: it answers each request through a handler on its own thread, one connection at a time,
// and closes the connection after each answer. Never the internet.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace teko::servicetest {

struct HttpRequest {
  std::string method;
  std::string path;
  std::string body;
};

struct HttpAnswer {
  int status = 200;
  std::string body;
  double delaySeconds = 0;  // wait this long before answering (a slow or hung server)
};

class LocalHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
  }
  ~LocalHttpServer() {
    // Flag, join, close, in this order: the thread still uses the socket until it has ended.
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }

  std::string url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<HttpRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 20 ms at a time, so the stop flag is noticed even when nobody connects. A
      // plain accept would block the join.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      serve(c);
      ::close(c);
    }
  }

  void serve(int c) {
    std::string data;
    char buf[4096];
    size_t headerEnd = std::string::npos;
    size_t need = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) {
        if (stop_) return;
        continue;
      }
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      data.append(buf, size_t(n));
      if (headerEnd == std::string::npos) {
        headerEnd = data.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
          // The total size to wait for. With the blank line found at 60 and "Content-Length: 5",
          // it is 60 + 4 + 5 = 69 bytes; 15 is the length of the header's name with its colon. A
          // match after the headers belongs to the body and is ignored.
          need = headerEnd + 4;
          auto cl = data.find("Content-Length:");
          if (cl == std::string::npos) cl = data.find("content-length:");
          if (cl != std::string::npos && cl < headerEnd) need += std::stoul(data.substr(cl + 15));
        }
      }
      if (headerEnd != std::string::npos && data.size() >= need) break;
    }
    if (headerEnd == std::string::npos) return;
    HttpRequest r;
    // For "GET /settings.json HTTP/1.1" the spaces are at 3 and 18, which gives the 14 characters
    // of the path.
    const size_t sp1 = data.find(' '), sp2 = data.find(' ', sp1 + 1);
    r.method = data.substr(0, sp1);
    r.path = data.substr(sp1 + 1, sp2 - sp1 - 1);
    r.body = data.substr(headerEnd + 4);
    {
      // Recorded before the answer, so a delayed request is already visible, and unlocked before
      // the handler runs.
      std::lock_guard lock(mutex_);
      requests_.push_back(r);
    }
    HttpAnswer a = handler_(r);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(a.delaySeconds);
    // Sleeps in short slices so that a long delay does not hold up the destructor.
    while (!stop_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // MSG_NOSIGNAL matters when the client has given up: without it, writing to the closed
    // connection could end the test process with SIGPIPE.
    std::string out = "HTTP/1.1 " + std::to_string(a.status) +
                      " X\r\nContent-Type: application/json\r\n"
                      "Content-Length: " +
                      std::to_string(a.body.size()) + "\r\nConnection: close\r\n\r\n" + a.body;
    ::send(c, out.data(), out.size(), MSG_NOSIGNAL);
  }

  Handler handler_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<HttpRequest> requests_;
  std::thread thread_;
};

}  // namespace teko::servicetest
