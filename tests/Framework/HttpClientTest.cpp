/*
 * Runs RvHttpClient against a scripted local peer and checks the bytes it sends, the codes it
 * returns and when it reuses a connection. A test pushes replies, makes requests and then reads
 * back what the peer received and how many connections it accepted. Time comes from a manual
 * clock, so keep-alive and timeouts move only when a test advances it. The fallback address table
 * is static and outlives a client, so entries made by one test are still there for the next.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <atomic>
#include <chrono>
#include <functional>

#include <string>
#include <thread>
#include <vector>

#include "http/HttpTestPeer.h"
#include "RvHttpClient.h"
#include "VxCommon.h"
#include "VxTime.h"

namespace {

// These lines come in the same order in each request checked below. A Range line, when there is
// one, goes between them and Cache-Control.
const char kTail[] =
    "Content-type:application/octet-stream\r\n"
    "Accept:*/*\r\n"
    "User-Agent:Mozilla/5.0 (compatible; MSIE 7.0; Windows NT 5.1)\r\n"
    "Connection:Keep-Alive\r\n";

// Adds the slash itself, so the path is given without one. An empty path asks for "/".
std::string Url(int port, const std::string& path, const char* host = "127.0.0.1") {
    return "http://" + std::string(host) + ":" + std::to_string(port) + "/" + path;
}

std::string Body20() {
    std::string b;
    // The values pass 255 and wrap to one byte: index 7 gives 251, or FB, and index 8 gives 264,
    // which becomes 08. The body therefore has both high bytes and one that needs a leading zero
    // in hex.
    for (int i = 0; i < 20; ++i) b += static_cast<char>(i * 13 + 0xa0);
    return b;
}

struct Sink : IFileDownloader {
    std::vector<int> sizes;
    std::string data;
    void CallBackFileSize(int n) override { sizes.push_back(n); }
    // Data is appended, so a test sees the same text however the client cuts it into blocks.
    void CallBackFileData(const char* p, int n) override { data.append(p, static_cast<size_t>(n)); }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { VxTime::useManualClock(); }
    void TearDown() override { VxTime::useSystemClock(); }
    char m_szReply[64];
    // Starts at -1, a length no reply can have, so a client that leaves it alone is noticed.
    int m_iLen = -1;
};

TEST_F(HttpClientTest, PostAndHexGetSendTheExactRequestBytes) {
    HttpTestPeer peer;
    peer.Push(HttpMakeReply("200 OK", "Content-Length: 2\r\n", "ok"));
    peer.Push(HttpMakeReply("200 OK", "Content-Length: 10\r\n", "48656c6C6f"));
    RvHttpClient c;
    std::string body = Body20();
    std::string url = "http://localhost:" + std::to_string(peer.Port()) + "/a/b";
    ASSERT_EQ(0, c.GetWebsiteContent(url.c_str(), m_szReply, sizeof(m_szReply), m_iLen, body.data(), 20));
    EXPECT_EQ("ok", std::string(m_szReply, m_iLen));
    EXPECT_STREQ("localhost", c.GetHostName());
    EXPECT_EQ(static_cast<unsigned>(peer.Port()), c.GetHostPort());
    // The address is the resolved one, while the Host line checked below keeps the name from the
    // URL.
    EXPECT_STREQ("127.0.0.1", c.GetLastConnectIP());

    c.SetUseHexMode(true);
    ASSERT_TRUE(c.IsUseHexMode());
    // In hex mode the body moves into the query as v= with upper-case digits and the request
    // becomes a GET. The reply is decoded from hex, where digits of both cases count: 48 65 6c 6C
    // 6f gives "Hello".
    ASSERT_EQ(0, c.GetWebsiteContent(url.c_str(), m_szReply, sizeof(m_szReply), m_iLen, body.data(), 20));
    EXPECT_EQ("Hello", std::string(m_szReply, m_iLen));

    std::vector<std::string> reqs = peer.Requests();
    ASSERT_EQ(2u, reqs.size());
    EXPECT_EQ("POST /a/b HTTP/1.0\r\nHost:localhost\r\nContent-Length:20\r\n" + std::string(kTail) +
                  "Cache-Control:no-cache\r\n\r\n" + body,
              reqs[0]);
    EXPECT_EQ("GET /a/b?v=A0ADBAC7D4E1EEFB0815222F"
              "3C495663707D8A97 HTTP/1.0\r\nHost:localhost\r\nContent-Length:0\r\n" +
                  std::string(kTail) + "Cache-Control:no-cache\r\n\r\n",
              reqs[1]);
    EXPECT_EQ(1, peer.Accepts());  // kept alive between the two
    c.SetUseHexMode(false);
    EXPECT_FALSE(c.IsUseHexMode());
}

TEST_F(HttpClientTest, HexRepliesDecodeOrStop) {
    struct Case {
        const char* text;
        std::string decoded;
    } cases[] = {
        {"00ff7F", std::string("\x00\xff\x7f", 3)},
        {"abc", ""},        // odd count decodes nothing
        {"4142zz43", "AB"}, // a non-digit stops
    };
    for (const Case& k : cases) {
        HttpTestPeer peer;
        std::string t = k.text;
        peer.Push(HttpMakeReply("200 OK", "Content-Length: " + std::to_string(t.size()) + "\r\n", t));
        RvHttpClient c;
        c.SetUseHexMode(true);
        int r = c.GetWebsiteContent(Url(peer.Port(), "x").c_str(), m_szReply, sizeof(m_szReply), m_iLen, "\x01", 1);
        // Text that cannot be decoded is no error: the code stays 0 and just the length tells how
        // much was read. For "4142zz43" that is 2, and the 43 after the bad digits is dropped.
        EXPECT_EQ(0, r) << k.text;
        // Built from the length and not as a C string, since the first case decodes to a zero byte
        // at the front.
        EXPECT_EQ(k.decoded, std::string(m_szReply, m_iLen)) << k.text;
    }
}

TEST_F(HttpClientTest, GetWithoutBodyAndRangeForDownloads) {
    HttpTestPeer peer;
    peer.Push(HttpMakeReply("200 OK", "Content-Length: 3\r\n", "abc"));
    peer.Push(HttpMakeReply("206 Partial Content", "Content-Length: 4\r\n", "wxyz"));
    RvHttpClient c;
    ASSERT_EQ(0, c.GetWebsiteContent(Url(peer.Port(), "").c_str(), m_szReply, sizeof(m_szReply), m_iLen, nullptr, 0));
    Sink sink;
    // The 7 is the offset to resume from and becomes "bytes=7-" in the request. A 206 reply counts
    // as success.
    ASSERT_EQ(0, c.GetDownloadFile(Url(peer.Port(), "f/v.zip").c_str(), &sink, 7));
    // The size reported is that of the part being sent, 4 here, without the 7 bytes skipped.
    EXPECT_EQ(std::vector<int>{4}, sink.sizes);
    EXPECT_EQ("wxyz", sink.data);
    std::vector<std::string> reqs = peer.Requests();
    ASSERT_EQ(2u, reqs.size());
    EXPECT_EQ("GET / HTTP/1.0\r\nHost:127.0.0.1\r\nContent-Length:0\r\n" + std::string(kTail) +
                  "Cache-Control:no-cache\r\n\r\n",
              reqs[0]);
    EXPECT_EQ("GET /f/v.zip HTTP/1.0\r\nHost:127.0.0.1\r\nContent-Length:0\r\n" + std::string(kTail) +
                  "Range: bytes=7-\r\nCache-Control:no-cache\r\n\r\n",
              reqs[1]);
    EXPECT_EQ(2, peer.Accepts());  // a download always connects afresh
}

TEST_F(HttpClientTest, RepliesGiveTheirCodes) {
    // That is 24 bytes of header and 600 of padding, 624 in all without a blank line, so the
    // header passes 512 bytes before it ends.
    std::string longHead = "HTTP/1.0 200 OK\r\nX-Pad: " + std::string(600, 'p');
    struct Case {
        const char* name;
        HttpReply reply;
        int code;
        std::string body;
    } cases[] = {
        {"length 5", {{HttpMakeReply("200 OK", "Content-Length: 5\r\n", "12345")}}, 0, "12345"},
        {"length without blank", {{HttpMakeReply("200 OK", "Content-Length:12\r\n", "abcdefghijkl")}}, 0,
         "abcdefghijkl"},
        {"length 0", {{HttpMakeReply("200 OK", "Content-Length: 0\r\n", "")}}, 10, ""},
        {"no length, one block, end", {{HttpMakeReply("200 OK", "", std::string(300, 'b'))}, true}, 0,
         std::string(300, 'b')},
        {"no length, split body", {{HttpMakeReply("200 OK", "", "first"), "second"}, true}, 0, "firstsecond"},
        {"no length, header alone then end", {{HttpMakeReply("200 OK", "", "")}, true}, 10, ""},
        {"close header, nothing", {{HttpMakeReply("200 OK", "Connection: close\r\n", "")}, true}, 7, ""},
        {"split header", {{"HTTP/1.0 200 OK\r\nContent-Le", "ngth: 2\r\n\r", "\nhi"}}, 0, "hi"},
        {"bytes beyond length", {{HttpMakeReply("200 OK", "Content-Length: 2\r\n", "hiXYZ")}}, 0, "hi"},
        {"open header over 512", {{longHead}}, 5, ""},
        {"closed in header", {{"HTTP/1.0 200 OK\r\n"}, true}, 5, ""},
        {"closed in body", {{HttpMakeReply("200 OK", "Content-Length: 9\r\n", "abc")}, true}, 7, ""},
        {"302", {{HttpMakeReply("302 Found", "Location: /x\r\n", "")}}, 9, ""},
        {"404", {{HttpMakeReply("404 Not Found", "Content-Length: 0\r\n", "")}}, 6, ""},
        {"body over capacity", {{HttpMakeReply("200 OK", "Content-Length: 401\r\n", std::string(401, 'z'))}}, 7, ""},
    };
    for (const Case& k : cases) {
        HttpTestPeer peer;
        peer.Push(k.reply);
        RvHttpClient c;
        // One byte longer than the capacity of 400 passed below. The extra byte keeps its '#'
        // unless the client writes too far.
        char buf[401];
        memset(buf, '#', sizeof(buf));
        int len = -1;
        VxRecord::clear();
        EXPECT_EQ(k.code, c.GetWebsiteContent(Url(peer.Port(), "p").c_str(), buf, 400, len, nullptr, 0)) << k.name;
        // A failing request must set the length to 0. Left at -1, it would become a huge size here
        // and std::string would throw.
        EXPECT_EQ(k.body, std::string(buf, len)) << k.name;
        EXPECT_EQ('#', buf[400]) << k.name;  // never written past the capacity
        // Among these cases only code 6 writes to the log, with exactly two lines: the URL and
        // then the reply header as received.
        bool logged = VxRecord::logLines().size() == 2 &&
                      VxRecord::logLines()[0] == "get size error url[" + Url(peer.Port(), "p") + "]";
        EXPECT_EQ(k.code == 6, logged) << k.name;
        if (k.code == 6) {
            EXPECT_EQ("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n", VxRecord::logLines()[1]);
        }
    }
}

TEST_F(HttpClientTest, FallbackPairsReplaceUnresolvedOrUnreachableNames) {
    HttpTestPeer peer;
    peer.Push(HttpMakeReply("200 OK", "Content-Length: 1\r\n", "a"));
    // Names under .invalid are reserved and never resolve, so the request can succeed through the
    // fallback pair alone.
    RvHttpClient::AddDNSInfo("mj-http-test.invalid", "127.0.0.1");
    RvHttpClient::AddDNSInfo("mj-http-test.invalid", "127.0.0.9");  // never replaces
    EXPECT_STREQ("127.0.0.1", RvHttpClient::GetIpFromMapDns("mj-http-test.invalid"));
    EXPECT_EQ(nullptr, RvHttpClient::GetIpFromMapDns("mj-http-other.invalid"));
    RvHttpClient c;
    ASSERT_EQ(0, c.GetWebsiteContent(Url(peer.Port(), "q", "mj-http-test.invalid").c_str(), m_szReply,
                                     sizeof(m_szReply), m_iLen, nullptr, 0));
    EXPECT_STREQ("127.0.0.1", c.GetLastConnectIP());
    ASSERT_EQ(1u, peer.Requests().size());
    // With a fallback the Host line carries the address in place of the name.
    EXPECT_EQ(0u, peer.Requests()[0].find("GET /q HTTP/1.0\r\nHost:127.0.0.1\r\n"));

    // localhost resolves to 127.0.0.1, where nothing listens on the port of this peer.
    HttpTestPeer alt("127.0.0.2");
    alt.Push(HttpMakeReply("200 OK", "Content-Length: 1\r\n", "b"));
    RvHttpClient d;
    std::string url = Url(alt.Port(), "r", "localhost");
    // Code 3 means the name was resolved but no connection could be made. The same request
    // succeeds below once a pair for the name exists.
    EXPECT_EQ(3, d.GetWebsiteContent(url.c_str(), m_szReply, sizeof(m_szReply), m_iLen, nullptr, 0));
    RvHttpClient::AddDNSInfo("localhost", "127.0.0.2");
    ASSERT_EQ(0, d.GetWebsiteContent(url.c_str(), m_szReply, sizeof(m_szReply), m_iLen, nullptr, 0));
    EXPECT_STREQ("127.0.0.2", d.GetLastConnectIP());
    ASSERT_EQ(1u, alt.Requests().size());
    EXPECT_EQ(0u, alt.Requests()[0].find("GET /r HTTP/1.0\r\nHost:127.0.0.2\r\n"));
    // The table is shared by all clients, so a pair left for localhost would change later tests
    // that use that name.
    RvHttpClient::m_mapDns.erase("localhost");

    // Code 2 is for a name with neither a resolved address nor a fallback pair. The last address
    // then holds the name itself.
    EXPECT_EQ(2, d.GetWebsiteContent("http://mj-http-other.invalid/x", m_szReply, sizeof(m_szReply), m_iLen,
                                     nullptr, 0));
    EXPECT_STREQ("mj-http-other.invalid", d.GetLastConnectIP());
    // An https URL is not sent in the clear.
    EXPECT_EQ(2, d.GetWebsiteContent(("https://127.0.0.1:" + std::to_string(peer.Port()) + "/s").c_str(), m_szReply,
                                     sizeof(m_szReply), m_iLen, nullptr, 0));
    // Still the one request from the start of this test: the https call returned without sending
    // anything to the peer.
    EXPECT_EQ(1u, peer.Requests().size());
}

TEST_F(HttpClientTest, KeepAliveReusesWithinItsSecondsOnly) {
    HttpTestPeer peer;
    for (int i = 0; i < 5; ++i) peer.Push(HttpMakeReply("200 OK", "Content-Length: 1\r\n", "k"));
    RvHttpClient c;
    std::string url = Url(peer.Port(), "k");
    auto get = [&](const std::string& u) {
        return c.GetWebsiteContent(u.c_str(), m_szReply, sizeof(m_szReply), m_iLen, nullptr, 0);
    };
    ASSERT_EQ(0, get(url));
    // A connection idle for 14 seconds is used again, and one idle for 15 is not, so the limit
    // itself already counts as too old.
    VxTime::advance(14);
    ASSERT_EQ(0, get(url));
    EXPECT_EQ(1, peer.Accepts());
    VxTime::advance(15);
    ASSERT_EQ(0, get(url));
    ASSERT_TRUE(peer.WaitRequests(3));
    EXPECT_EQ(2, peer.Accepts());
    // The connection is tied to the host name and not to the address: localhost leads to the same
    // peer but gets a new connection.
    ASSERT_EQ(0, get(Url(peer.Port(), "k", "localhost")));  // another host name
    EXPECT_EQ(3, peer.Accepts());
    // With 0 seconds nothing is reused, even though the host and the clock are the same as in the
    // request before.
    c.SetConnectiongKeepAlive(0);
    ASSERT_EQ(0, get(Url(peer.Port(), "k", "localhost")));
    EXPECT_EQ(4, peer.Accepts());
}

TEST_F(HttpClientTest, ClosedKeptConnectionIsRetriedOnceAfresh) {
    HttpTestPeer peer;
    peer.Push(HttpMakeReply("200 OK", "Content-Length: 1\r\n", "1"), true);  // closes without saying so
    peer.Push(HttpMakeReply("200 OK", "Content-Length: 1\r\n", "2"));
    RvHttpClient c;
    std::string url = Url(peer.Port(), "k");
    ASSERT_EQ(0, c.GetWebsiteContent(url.c_str(), m_szReply, sizeof(m_szReply), m_iLen, "x", 1));
    // The client still believes the first connection is open. The failure on it stays hidden from
    // the caller, because the request is sent again on a new connection, and the peer sees two
    // connections and two requests in all.
    ASSERT_EQ(0, c.GetWebsiteContent(url.c_str(), m_szReply, sizeof(m_szReply), m_iLen, "y", 1));
    EXPECT_EQ("2", std::string(m_szReply, m_iLen));
    EXPECT_EQ(2, peer.Accepts());
    EXPECT_EQ(2u, peer.Requests().size());
}

// Runs the request on its own thread and moves the manual clock a second at a time until it ends.
int RunAdvancing(const std::function<int()>& request) {
    // Atomic because two threads use it. The result needs no such care, as it is read after the
    // join.
    std::atomic<bool> done{false};
    int result = -1;
    std::thread t([&] {
        result = request();
        done = true;
    });
    // The short real sleep gives the request time to react to each new second. The clock moves at
    // most 100 seconds, after which the join waits for the request however long it takes.
    for (int i = 0; i < 100 && !done; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        VxTime::advance(1);
    }
    t.join();
    return result;
}

TEST_F(HttpClientTest, StalledRepliesTimeOutAndStopEnds) {
    struct Case {
        const char* name;
        std::string head;
    } cases[] = {
        {"short reply", HttpMakeReply("200 OK", "Content-Length: 10\r\n", "abc")},
        {"long announced body", HttpMakeReply("200 OK", "Content-Length: 100000\r\n", "abc")},
        {"no header", ""},
    };
    for (const Case& k : cases) {
        HttpTestPeer peer;
        HttpReply r;
        r.pieces.push_back(k.head);
        r.stall = true;
        peer.Push(r);
        RvHttpClient c;
        Sink sink;
        // The peer sends its piece and then holds the connection open, so just the advancing clock
        // can end the request. The code is 8 whether the stall comes in the header or in the body.
        int code = RunAdvancing([&] { return c.GetDownloadFile(Url(peer.Port(), "s").c_str(), &sink, 0); });
        EXPECT_EQ(8, code) << k.name;
    }

    HttpTestPeer peer;
    HttpReply r;
    r.stall = true;
    peer.Push(r);
    RvHttpClient c;
    int code = -1;
    std::thread t([&] {
        code = c.GetWebsiteContent(Url(peer.Port(), "s").c_str(), m_szReply, sizeof(m_szReply), m_iLen, nullptr, 0);
    });
    // Stop has to meet a request that is already waiting for its reply, so the test goes on only
    // when the peer has received it.
    ASSERT_TRUE(peer.WaitRequests(1));
    // Nobody advances the clock in this part, so no timeout can end the request and code 11 must
    // come from Stop.
    c.Stop();
    t.join();
    EXPECT_EQ(11, code);
}

}  // namespace
