#include "webfetch/ProxySetting.h"
#include "webfetch/WebFetchError.h"

#include <gtest/gtest.h>

namespace quillon::webfetch {
namespace {

TEST(ProxySetting, HttpWithALoginAndSocks5WithoutOne) {
  const ProxySetting http = parseProxy("HTTP://an%40na:pa%3Ass@proxy.example:3128/");
  EXPECT_EQ(http.kind, ProxySetting::Kind::Http);
  EXPECT_EQ(http.host, "proxy.example");
  EXPECT_EQ(http.port, 3128);
  EXPECT_EQ(http.user, "an@na");
  EXPECT_EQ(http.password, "pa:ss");
  EXPECT_EQ(http.hostAndPort(), "proxy.example:3128");
  EXPECT_EQ(http.curlAddress(), "http://an%40na:pa%3Ass@proxy.example:3128");

  const ProxySetting socks = parseProxy("socks5://[::1]:1080");
  EXPECT_EQ(socks.kind, ProxySetting::Kind::Socks5);
  EXPECT_EQ(socks.host, "::1");
  EXPECT_EQ(socks.hostAndPort(), "[::1]:1080");
  // The proxy resolves the names, as the browser has it do.
  EXPECT_EQ(socks.curlAddress(), "socks5h://[::1]:1080");
}

TEST(ProxySetting, WhatIsWrongIsSaid) {
  const auto why = [](const char* address) -> std::string {
    try {
      parseProxy(address);
    } catch (const WebFetchError& error) {
      return error.what();
    }
    return "accepted";
  };
  EXPECT_EQ(why("127.0.0.1:3128"),
            "the proxy 127.0.0.1:3128 is neither http://HOST:PORT nor socks5://HOST:PORT");
  EXPECT_EQ(why("https://proxy:3128"),
            "the proxy https://proxy:3128 is neither http://HOST:PORT nor socks5://HOST:PORT");
  EXPECT_EQ(why("http://proxy"), "the proxy http://proxy has no port");
  EXPECT_EQ(why("http://[::1]"), "the proxy http://[::1] has no port");
  EXPECT_EQ(why("http://proxy:0"), "the proxy http://proxy:0 has no port from 1 to 65535");
  EXPECT_EQ(why("http://proxy:65536"), "the proxy http://proxy:65536 has no port from 1 to 65535");
  EXPECT_EQ(why("http://proxy:31a"), "the proxy http://proxy:31a has no port from 1 to 65535");
  EXPECT_EQ(why("http://:3128"), "the proxy http://:3128 has no host");
  EXPECT_EQ(why("http://pro xy:3128"), "the proxy http://pro xy:3128 has no host");
  EXPECT_EQ(why("http://proxy:3128/path"), "the proxy http://proxy:3128/path has a path");
  EXPECT_EQ(why("socks5://u:p@proxy:1080"),
            "the proxy socks5://u:p@proxy:1080 has a user name: the browser engine cannot log "
            "in to a SOCKS5 proxy");
}

}  // namespace
}  // namespace quillon::webfetch
