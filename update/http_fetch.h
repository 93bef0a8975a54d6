// A minimal HTTP/1.0 client for one short text: it sends a GET, takes at most 2048 bytes of the
// reply within a time-out and returns the first three characters of the body.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quill {

inline constexpr std::chrono::milliseconds kFetchTimeOut{10'000};
// How often a fetch that waits for the reply looks at the clock.
inline constexpr std::chrono::milliseconds kFetchPollInterval{20};
inline constexpr size_t kFetchBufferSize = 2048;
inline constexpr uint16_t kDefaultHttpPort = 80;
// The user agent of a caller that gives none.
inline constexpr char kFallbackUserAgent[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; en)";

struct UrlParts {
  std::string host;  // as written, brackets of an IPv6 address included
  uint16_t port = kDefaultHttpPort;
  std::string path;  // begins with "/"
  bool operator==(const UrlParts&) const = default;
};

// Host, port and path of "[scheme://]host[:port][/path]"; nothing for an empty URL, an empty
// host, a port that is not a number from 1 to 65535, or a URL with blanks or control characters
// (they would end the request's lines early).
std::optional<UrlParts> SplitUrl(std::string_view url);

// The request: GET, Host, Accept, User-Agent and Connection lines, each ending in CR LF, and the
// empty line. An empty `user_agent` sends the fallback one.
std::string RequestText(const UrlParts& url, std::string_view user_agent);

// The first three characters of a reply's body: the text between the first empty line
// ("\r\n\r\n") and the next one or the end, with blanks trimmed from both ends. Empty when the
// reply has no empty line. The reply counts up to its first zero byte.
std::string BodyStart(std::string_view reply);

// Fetches `url` and returns the first three characters of the reply's body, or an empty text on
// any failure. Everything, name resolution and connect included, ends within `time_out`: a reply
// still arriving then is read as far as it came.
std::string FetchText(std::string_view url, std::string_view user_agent,
                      std::chrono::milliseconds time_out = kFetchTimeOut);

}  // namespace quill
