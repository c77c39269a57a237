#pragma once
// Plain HTTP(S) requests through libcurl, blocking: call them from a worker thread. Only http and
// https addresses are fetched; redirects stay on those schemes. Nothing of the request (address,
// body) is written to the log.
#include <string>
#include <string_view>

namespace teko {

struct HttpResult {
  bool ok = false;  // a 2xx answer arrived
  long status = 0;  // the HTTP status, 0 when none arrived
  std::string body;
  std::string error;  // why not ok, for one log line (never the address)
};

class HttpClient {
 public:
  static constexpr long kMaxBodyBytes = 1 << 20;  // a settings document is small

  // `timeoutSeconds` bounds the whole request, connection included.
  static HttpResult get(std::string_view url, double timeoutSeconds);
  static HttpResult post(std::string_view url, std::string_view contentType, std::string_view body,
                         double timeoutSeconds);
  // http:// or https:// with a host.
  static bool allowedUrl(std::string_view url);
};

}  // namespace teko
