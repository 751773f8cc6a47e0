/*
 * Drives Proxy as a byte-level state machine without any socket. Initialize sets the proxy type,
 * target and credentials, the first MakePacket(nullptr, 0) produces the opening packet, and later
 * calls take in pieces of the proxy's reply. A positive result is the length of the next packet in
 * GetPacketBuff; otherwise it is a code for waiting, completion or a kind of failure. The tests
 * compare SOCKS5, SOCKS4 and HTTP CONNECT traffic byte for byte and feed replies whole, split and
 * malformed.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "Proxy.h"

namespace {

// n is the result of MakePacket, and only a positive one is a length; for other codes the buffer
// is not read. The length is passed on because packets contain zero bytes.
std::string Packet(Proxy& p, int n) { return n > 0 ? std::string(p.GetPacketBuff(), n) : std::string(); }

// Feeds a reply and returns the result with the packet it produced.
std::pair<int, std::string> Feed(Proxy& p, const std::string& reply) {
    int r = p.MakePacket(reply.data(), static_cast<int>(reply.size()));
    return {r, Packet(p, r)};
}

const std::string kHost = "game.example";  // 12 bytes
// The explicit length 5 keeps the zero byte inside the literal. 0x0c is the host's length and 13
// 88 is port 5000, high byte first (19 * 256 + 136). kHost must stay defined above, since
// constants in one file are initialised in order.
const std::string kS5Request = std::string("\x05\x01\x00\x03\x0c", 5) + kHost + "\x13\x88";

}  // namespace

TEST(NetProxy, Base64MatchesRfc4648Vectors) {
    // SaveData encodes and ParseData decodes. The vectors go through the padding cases: three
    // bytes need none, two need one '=' and one needs two.
    const char* vecs[][2] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
                             {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (auto& v : vecs) {
        std::string plain = v[0];
        EXPECT_EQ(Proxy::SaveData(reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())),
                  v[1]);
        EXPECT_EQ(Proxy::ParseData(v[1]), plain);
    }
    // These bytes include a zero and produce both '/' and '+', which the text vectors do not
    // reach.
    const unsigned char bin[] = {0x00, 0xff, 0xfe, 0x80};
    EXPECT_EQ(Proxy::SaveData(bin, 4), "AP/+gA==");
    EXPECT_EQ(Proxy::ParseData("AP/+gA=="), std::string(reinterpret_cast<const char*>(bin), 4));
}

TEST(NetProxy, Socks5WithoutUserByteForByte) {
    Proxy p;
    p.Initialize(PROXY_SOCKS5, true, kHost.c_str(), 5000, nullptr, "");
    EXPECT_EQ(Packet(p, p.MakePacket(nullptr, 0)), std::string("\x05\x01\x00", 3));
    // Method reply split over two blocks.
    EXPECT_EQ(Feed(p, std::string("\x05", 1)).first, Proxy::RESULT_WAIT);
    EXPECT_EQ(Feed(p, std::string("\x00", 1)), std::make_pair(static_cast<int>(kS5Request.size()), kS5Request));
    EXPECT_EQ(Feed(p, std::string("\x05\x00\x00\x01\x7f\x00\x00\x01\x13\x88", 10)).first, Proxy::RESULT_DONE);
}

TEST(NetProxy, Socks5UserPasswordAndRefusals) {
    Proxy p;
    p.Initialize(PROXY_SOCKS5, true, kHost.c_str(), 5000, "bob", "s3cret");
    // With a user name two methods are offered, 02 for user and password and 00 for none; without
    // one only 00 is offered.
    EXPECT_EQ(Packet(p, p.MakePacket(nullptr, 0)), std::string("\x05\x02\x02\x00", 4));
    // The literal is split because a hex escape takes every hex digit that follows: "\x03bob"
    // would swallow the first b. The 12 bytes are 1 + 1 + 3 + 1 + 6.
    EXPECT_EQ(Feed(p, std::string("\x05\x02", 2)).second, std::string("\x01\x03" "bob" "\x06" "s3cret", 12));
    EXPECT_EQ(Feed(p, std::string("\x01\x00", 2)).second, kS5Request);
    EXPECT_EQ(Feed(p, std::string("\x05\x00\x00\x01\x7f\x00\x00\x01\x13\x88", 10)).first, Proxy::RESULT_DONE);

    // An empty auth or reply skips that step, so the expected result belongs to the last piece
    // that was fed.
    struct Case {
        const char* name;
        std::string method, auth, reply;
        int result;
    } cases[] = {
        {"no acceptable method", std::string("\x05\xff", 2), "", "", Proxy::RESULT_BAD_REPLY},
        {"bad version", std::string("\x04\x00", 2), "", "", Proxy::RESULT_BAD_REPLY},
        {"auth refused", std::string("\x05\x02", 2), std::string("\x01\x01", 2), "", Proxy::RESULT_AUTH_REFUSED},
        {"auth bad version", std::string("\x05\x02", 2), std::string("\x05\x00", 2), "", Proxy::RESULT_BAD_REPLY},
        {"connect refused", std::string("\x05\x00", 2), "", std::string("\x05\x05\x00\x01\0\0\0\0\0\0", 10),
         Proxy::RESULT_REQUEST_REFUSED},
        {"reply bad version", std::string("\x05\x00", 2), "", std::string("\x04\x00\x00\x01\0\0\0\0\0\0", 10),
         Proxy::RESULT_BAD_REPLY},
        {"unknown address type", std::string("\x05\x00", 2), "", std::string("\x05\x00\x00\x07\0\0\0\0\0\0", 10),
         Proxy::RESULT_BAD_REPLY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Proxy q;
        q.Initialize(PROXY_SOCKS5, true, kHost.c_str(), 5000, "bob", "s3cret");
        q.MakePacket(nullptr, 0);
        int r = Feed(q, c.method).first;
        if (!c.auth.empty()) r = Feed(q, c.auth).first;
        if (!c.reply.empty()) r = Feed(q, c.reply).first;
        EXPECT_EQ(r, c.result);
    }
    EXPECT_EQ(p.MakePacket(nullptr, 0), Proxy::RESULT_DONE);  // complete stays complete
    Proxy q;
    q.Initialize(PROXY_SOCKS5, true, kHost.c_str(), 5000, nullptr, nullptr);
    q.MakePacket(nullptr, 0);
    // Asking again before any reply has come does not repeat the greeting.
    EXPECT_EQ(q.MakePacket(nullptr, 0), Proxy::RESULT_NO_DATA);
}

TEST(NetProxy, Socks5ConnectionReplyLengthFollowsAddressType) {
    // The replies are 10, 18 and 22 bytes long: four head bytes, the address and two port bytes,
    // with one more length byte before a name.
    const std::string v4("\x05\x00\x00\x01\x0a\x00\x00\x01\x04\xd2", 10);
    const std::string name = std::string("\x05\x00\x00\x03\x0b", 5) + "proxy.local" + "\x04\xd2";
    const std::string v6 = std::string("\x05\x00\x00\x04", 4) + std::string(16, '\x01') + "\x04\xd2";
    for (const std::string& reply : {v4, name, v6}) {
        SCOPED_TRACE("reply of " + std::to_string(reply.size()) + " bytes");
        // Whole, and byte by byte: complete exactly at the reply's last byte.
        Proxy p;
        p.Initialize(PROXY_SOCKS5, true, kHost.c_str(), 5000, nullptr, nullptr);
        p.MakePacket(nullptr, 0);
        Feed(p, std::string("\x05\x00", 2));
        EXPECT_EQ(Feed(p, reply).first, Proxy::RESULT_DONE);
        Proxy q;
        q.Initialize(PROXY_SOCKS5, true, kHost.c_str(), 5000, nullptr, nullptr);
        q.MakePacket(nullptr, 0);
        Feed(q, std::string("\x05\x00", 2));
        // Stops one byte short of the end. A reader that assumed 10 bytes would finish too early
        // on the two longer replies and fail here.
        for (size_t i = 0; i + 1 < reply.size(); ++i) ASSERT_EQ(Feed(q, reply.substr(i, 1)).first, Proxy::RESULT_WAIT);
        EXPECT_EQ(Feed(q, reply.substr(reply.size() - 1)).first, Proxy::RESULT_DONE);
    }
}

TEST(NetProxy, Socks4And4aByteForByte) {
    Proxy p;
    p.Initialize(PROXY_SOCKS4, true, kHost.c_str(), 5000, "ignored", nullptr);
    EXPECT_EQ(Packet(p, p.MakePacket(nullptr, 0)), std::string("\x04\x01\x13\x88\x00\x00\x00\x01\x00", 9) + kHost +
                                                          std::string(1, '\0'));
    EXPECT_EQ(Feed(p, std::string("\x00\x5a\x00\x00", 4)).first, Proxy::RESULT_WAIT);
    EXPECT_EQ(Feed(p, std::string("\x00\x00\x00\x00", 4)).first, Proxy::RESULT_DONE);

    Proxy q;
    const unsigned char addr[4] = {10, 1, 2, 3};
    uint32_t a;
    // The bytes are copied as they stand, so they go out as 10, 1, 2, 3 whatever the byte order of
    // the host.
    memcpy(&a, addr, 4);
    q.Initialize(PROXY_SOCKS4, false, a, 5000, nullptr, nullptr);
    // With false the command byte is 02 instead of 01, and a numeric address needs no name behind
    // it.
    EXPECT_EQ(Packet(q, q.MakePacket(nullptr, 0)), std::string("\x04\x02\x13\x88\x0a\x01\x02\x03\x00", 9));

    struct Case {
        std::string reply;
        int result;
    } cases[] = {{std::string("\x00\x5a\0\0\0\0\0\0", 8), 0},
                 {std::string("\x00\x5c\0\0\0\0\0\0", 8), Proxy::RESULT_REQUEST_REFUSED},
                 {std::string("\x00\x5b\0\0\0\0\0\0", 8), Proxy::RESULT_BAD_REPLY},
                 {std::string("\x04\x5a\0\0\0\0\0\0", 8), Proxy::RESULT_BAD_REPLY}};
    for (const Case& c : cases) {
        Proxy r;
        r.Initialize(PROXY_SOCKS4, true, kHost.c_str(), 5000, nullptr, nullptr);
        r.MakePacket(nullptr, 0);
        EXPECT_EQ(Feed(r, c.reply).first, c.result) << static_cast<int>(c.reply[1]);
    }
}

TEST(NetProxy, HttpConnectRequestAndReplies) {
    Proxy p;
    p.Initialize(PROXY_HTTP, true, kHost.c_str(), 5000, nullptr, nullptr);
    EXPECT_EQ(Packet(p, p.MakePacket(nullptr, 0)), "CONNECT game.example:5000 HTTP/1.1\r\nHost: game.example:5000\r\n\r\n");
    // The status line alone does not finish the exchange; only the blank line that ends the
    // headers does.
    EXPECT_EQ(Feed(p, "HTTP/1.0 200 Connection established\r\nProxy-agent: x\r\n").first, Proxy::RESULT_WAIT);
    EXPECT_EQ(Feed(p, "\r\n").first, Proxy::RESULT_DONE);

    Proxy a;
    a.Initialize(PROXY_HTTP, true, kHost.c_str(), 5000, "bob", "s3cret");
    EXPECT_EQ(Packet(a, a.MakePacket(nullptr, 0)),
              "CONNECT game.example:5000 HTTP/1.1\r\nHost: game.example:5000\r\n"
              "Authorization: Basic Ym9iOnMzY3JldA==\r\nProxy-Authorization: Basic Ym9iOnMzY3JldA==\r\n\r\n");
    Proxy u;
    u.Initialize(PROXY_HTTP, true, kHost.c_str(), 5000, "bob", nullptr);
    std::string req = Packet(u, u.MakePacket(nullptr, 0));
    // A null password still sends the user name and the colon. The searched text includes the
    // closing blank line, so this header must be the last one.
    EXPECT_NE(req.find("Proxy-Authorization: Basic Ym9iOg==\r\n\r\n"), std::string::npos) << req;

    struct Case {
        const char* reply;
        int result;
    } cases[] = {{"HTTP/1.1 200 OK\r\n\r\n", 0},
                 {"HTTP/2 200 fine\r\n\r\n", 0},
                 {"HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic\r\n\r\n",
                  Proxy::RESULT_AUTH_REFUSED},
                 {"HTTP/1.1 403 Forbidden\r\n\r\n", Proxy::RESULT_BAD_REPLY},
                 {"HTTP/1.1\r\n\r\n", Proxy::RESULT_BAD_REPLY},
                 {"HTTP/1.1 407 Proxy Authentication Required\r\n", Proxy::RESULT_WAIT}};
    // Neither the HTTP version nor the reason text decides the result, and a 407 is reported only
    // once its headers are complete.
    for (const Case& c : cases) {
        Proxy r;
        r.Initialize(PROXY_HTTP, true, kHost.c_str(), 5000, nullptr, nullptr);
        r.MakePacket(nullptr, 0);
        EXPECT_EQ(Feed(r, c.reply).first, c.result) << c.reply;
    }

    Proxy big;
    big.Initialize(PROXY_HTTP, true, kHost.c_str(), 5000, nullptr, nullptr);
    big.MakePacket(nullptr, 0);
    EXPECT_EQ(Feed(big, std::string(1500, 'x')).first, Proxy::RESULT_WAIT);
    EXPECT_EQ(Feed(big, std::string(548, 'x')).first, Proxy::RESULT_NO_DATA);  // 1500 + 548 = 2048 does not fit
    // The piece that did not fit was not kept, so 1500 + 547 = 2047 bytes are still accepted.
    EXPECT_EQ(Feed(big, std::string(547, 'x')).first, Proxy::RESULT_WAIT);

    Proxy none;
    none.Initialize(PROXY_HTTP, true, "", 5000, nullptr, nullptr);
    EXPECT_EQ(none.MakePacket(nullptr, 0), Proxy::RESULT_NO_HOST);
    Proxy other;
    // A type outside the known ones has no handshake and is complete at once.
    other.Initialize(static_cast<__ProxyType__>(7), true, kHost.c_str(), 5000, nullptr, nullptr);
    EXPECT_EQ(other.MakePacket(nullptr, 0), Proxy::RESULT_DONE);
}
