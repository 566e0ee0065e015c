// How the transport reads an address: what libcurl finds in it, and which hosts are this
// machine (and so never reached through a proxy).
#include "network/HttpTransport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HttpAddress, TheLoginQueryAndFragmentAreFoundEvenWhenEmpty) {
    struct Case {
        std::string url;
        std::string host;
        int port;
        bool login, query, fragment;
    };
    for (const Case& c : {
             Case{"http://example.org/parse", "example.org", 80, false, false, false},
             Case{"https://example.org:8443/parse/", "example.org", 8443, false, false, false},
             Case{"HTTP://Example.org", "Example.org", 80, false, false, false},
             Case{"http://user:secret@example.org/parse", "example.org", 80, true, false, false},
             Case{"http://user@example.org/parse", "example.org", 80, true, false, false},
             Case{"http://:secret@example.org/parse", "example.org", 80, true, false, false},
             Case{"http://@example.org/parse", "example.org", 80, true, false, false},
             Case{"http://example.org:80@elsewhere.org/parse", "elsewhere.org", 80, true, false, false},
             Case{"http://example.org/parse?x=1", "example.org", 80, false, true, false},
             Case{"http://example.org/parse?", "example.org", 80, false, true, false},
             Case{"http://example.org/parse#top", "example.org", 80, false, false, true},
             Case{"http://example.org/parse#", "example.org", 80, false, false, true},
             Case{"http://example.org#", "example.org", 80, false, false, true},
             Case{"http://127.1:1337/parse", "127.0.0.1", 1337, false, false, false},
             Case{"http://[::1]:1337/parse", "[::1]", 1337, false, false, false},
         }) {
        SCOPED_TRACE(c.url);
        const auto url = platform::parseHttpUrl(c.url);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->hasLogin, c.login);
        EXPECT_EQ(url->hasQuery, c.query);
        EXPECT_EQ(url->hasFragment, c.fragment);
    }
}

TEST(HttpAddress, OnlyAWholeHttpOrHttpsAddressIsOne) {
    using namespace std::string_literals;
    for (const std::string& text : {"ftp://example.org/"s, "file:///etc/passwd"s, "example.org/parse"s, ""s,
                                    "http://exa mple.org/"s, "http://example.org/\r\nX: y"s,
                                    // Cut at the NUL it would be another, harmless-looking address.
                                    "http://example.org\0.elsewhere.org/parse"s})
        EXPECT_FALSE(platform::parseHttpUrl(text)) << platform::urlEncode(text);
}

TEST(HttpAddress, LoopbackHostsAreThisMachinesAddressesAndNames) {
    for (const char* host : {"127.0.0.1", "127.255.0.9", "[::1]", "[0:0:0:0:0:0:0:1]", "[::ffff:127.0.0.1]",
                             "localhost", "LocalHost", "localhost.", "backend.localhost"})
        EXPECT_TRUE(platform::isLoopbackHost(host)) << host;
    for (const char* host : {"128.0.0.1", "10.0.0.1", "[::2]", "[::ffff:10.0.0.1]", "example.org",
                             "localhost.example.org", "notlocalhost", "", "[]"})
        EXPECT_FALSE(platform::isLoopbackHost(host)) << host;
}

TEST(HttpAddress, HostsAsCurlWritesThemAreRecognised) {
    // curl writes every form of an IPv4 address in its usual dotted one.
    for (const char* url : {"http://127.1/", "http://0x7f.0.0.1/", "http://2130706433/", "http://[::1]/"}) {
        const auto parsed = platform::parseHttpUrl(url);
        ASSERT_TRUE(parsed) << url;
        EXPECT_TRUE(platform::isLoopbackHost(parsed->host)) << url;
    }
}

}  // namespace
