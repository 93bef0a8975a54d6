// The minimal HTTP/1.0 client: URL split, request, bounded receive and the body's first
// characters.
#include "update/http_fetch.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/tcp.h"

namespace quill {
namespace {

constexpr std::string_view kEmptyLine = "\r\n\r\n";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<uint16_t> ReadPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  uint32_t port = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    port = port * 10 + static_cast<uint32_t>(c - '0');
  }
  if (port == 0 || port > 65535) return std::nullopt;
  return static_cast<uint16_t>(port);
}

// The host as the resolver wants it: an IPv6 address without its brackets.
std::string ResolverHost(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    return host.substr(1, host.size() - 2);
  }
  return host;
}

}  // namespace

std::optional<UrlParts> SplitUrl(std::string_view url) {
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return std::nullopt;
  }
  if (const size_t scheme_end = url.find("://");
      scheme_end != std::string_view::npos && scheme_end < url.find('/')) {
    url.remove_prefix(scheme_end + 3);
  }
  const size_t path_start = url.find('/');
  std::string_view authority = url.substr(0, path_start);
  UrlParts parts;
  parts.path = path_start == std::string_view::npos ? "/" : std::string(url.substr(path_start));

  std::string_view host = authority;
  std::string_view port;
  if (authority.starts_with('[')) {
    // An IPv6 address in brackets, perhaps followed by ":port".
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      if (port.empty()) return std::nullopt;
    }
  } else if (const size_t colon = authority.find(':');
             colon != std::string_view::npos &&
             authority.find(':', colon + 1) == std::string_view::npos) {
    // One colon separates the port; a bare IPv6 address has several and no port.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (port.empty()) return std::nullopt;
  }
  if (host.empty() || host == "[]") return std::nullopt;
  parts.host = std::string(host);
  if (!port.empty()) {
    const std::optional<uint16_t> number = ReadPort(port);
    if (!number) return std::nullopt;
    parts.port = *number;
  }
  return parts;
}

std::string RequestText(const UrlParts& url, std::string_view user_agent) {
  if (user_agent.empty()) user_agent = kFallbackUserAgent;
  std::string request;
  request += "GET " + url.path + " HTTP/1.0\r\n";
  request += "Host: " + url.host + "\r\n";
  request += "Accept: */*\r\n";
  request += "User-Agent: " + std::string(user_agent) + "\r\n";
  request += "Connection: close\r\n";
  request += "\r\n";
  return request;
}

std::string BodyStart(std::string_view reply) {
  reply = reply.substr(0, reply.find('\0'));
  const size_t empty_line = reply.find(kEmptyLine);
  if (empty_line == std::string_view::npos) return {};
  std::string_view body = reply.substr(empty_line + kEmptyLine.size());
  body = body.substr(0, body.find(kEmptyLine));
  const size_t first = body.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  body = body.substr(first, body.find_last_not_of(' ') + 1 - first);
  return std::string(body.substr(0, 3));
}

std::string FetchText(std::string_view url, std::string_view user_agent,
                      std::chrono::milliseconds time_out) {
  const std::optional<UrlParts> parts = SplitUrl(url);
  if (!parts) return {};
  const platform::Deadline deadline = std::chrono::steady_clock::now() + time_out;
  platform::TcpConnection connection =
      platform::TcpConnection::Open(ResolverHost(parts->host), parts->port, deadline);
  if (!connection.is_open()) return {};
  if (!connection.SendAll(RequestText(*parts, user_agent), deadline)) return {};

  // Pieces of the reply are joined in the buffer until it is full, the server closes the
  // connection, receiving fails or the time is up; what came by then is the reply.
  std::array<char, kFetchBufferSize> buffer{};
  size_t filled = 0;
  using Received = platform::TcpConnection::Received;
  while (filled < buffer.size()) {
    const auto received = connection.ReceiveNow(std::span(buffer).subspan(filled));
    if (received.status == Received::kData) {
      filled += received.count;
      continue;
    }
    if (received.status != Received::kNothingWaiting) break;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    connection.WaitReadable(std::min(kFetchPollInterval, left));
  }
  connection.Close();
  return BodyStart(std::string_view(buffer.data(), filled));
}

}  // namespace quill
