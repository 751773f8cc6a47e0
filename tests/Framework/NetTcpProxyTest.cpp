/*
 * Checks the TCP client's proxy handshakes over loopback, against installed proxy programs where
 * they exist and against a scripted listener where exact bytes matter. In the relay tests a client
 * gets its proxy data first, then connects to a game peer, queues messages while the handshake
 * runs and is pumped until frames or a close reach its owner. ExpectThrough builds that set of
 * objects anew for each pair of credentials and hands it to ExpectRelay or ExpectRefused. The
 * SOCKS 4 test against Dante leaves the client out and feeds Proxy::MakePacket by hand.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/NetTestPeer.h"

namespace {

const char kMicrosocks[] = "/usr/bin/microsocks";
const char kTinyproxy[] = "/usr/bin/tinyproxy";
const char kDanted[] = "/usr/sbin/danted";

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body; inside a helper it would end only the helper and the test would run on.
#define SKIP_WITHOUT(path) \
    if (!NetProxyProcess::Have(path)) GTEST_SKIP() << path << " is not installed (scripts/deps.sh installs it)"

// The {port} mark is passed on unfilled. The extra text goes last, so it must be made of whole
// configuration lines with their own line ends.
std::string TinyproxyConf(const std::string& extra) {
    return "User nobody\nGroup nogroup\nPort {port}\nListen 127.0.0.1\nTimeout 30\nLogLevel Critical\n"
           "MaxClients 10\nAllow 127.0.0.1\nDisableViaHeader Yes\n" + extra;
}

// Through the proxy to the game peer: messages sent during the handshake leave, in order, once it
// completes, and the peer's answers come back as frames.
void ExpectRelay(NetTestClient& client, NetOwner& owner, NetGamePeer& game) {
    ASSERT_GT(client.ConnectServer("127.0.0.1", game.Port()), 0);
    EXPECT_TRUE(client.InHandshake());
    // A result of 0 during the handshake means accepted but not yet sent; compare the 9 for the
    // third message below.
    EXPECT_EQ(client.SendMsg("first", 5), 0);
    EXPECT_EQ(client.SendMsg("second", 6), 0);
    // Stopping on a lost connection as well lets the comparisons below show what had arrived by
    // then.
    ASSERT_TRUE(NetPumpUntil(client, [&] { return owner.m_vcFrames.size() == 2 || !client.IsSocketConnectOK(); }));
    EXPECT_FALSE(client.InHandshake());
    EXPECT_EQ(owner.m_vcFrames, (std::vector<std::string>{"re:first", "re:second"}));
    EXPECT_EQ(game.Received(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(owner.m_vcCloses.empty());
    // With the handshake over the message leaves at once, and the result counts bytes on the wire:
    // 5 of text and 4 of framing make 9.
    EXPECT_EQ(client.SendMsg("third", 5), 9);
    ASSERT_TRUE(NetPumpUntil(client, [&] { return owner.m_vcFrames.size() == 3; }));
    EXPECT_EQ(owner.m_vcFrames[2], "re:third");
}

// A refused handshake closes the connection and tells the owner with reason 0.
void ExpectRefused(NetTestClient& client, NetOwner& owner, NetGamePeer& game) {
    ASSERT_GT(client.ConnectServer("127.0.0.1", game.Port()), 0);
    // Something has to be queued here, or the empty list at the game peer in the last check would
    // prove nothing: it shows that a refused handshake drops the queue and does not send it.
    EXPECT_EQ(client.SendMsg("lost", 4), 0);
    ASSERT_TRUE(NetPumpUntil(client, [&] { return !client.IsSocketConnectOK(); }));
    // Exactly one close may be reported; a second notice for the same connection fails here.
    ASSERT_EQ(owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(owner.m_vcCloses[0].reason, 0);
    EXPECT_TRUE(owner.m_vcFrames.empty());
    EXPECT_TRUE(game.Received().empty());
}

// A fresh client and game peer through the proxy with the given credentials.
void ExpectThrough(const NetProxyProcess& proxy, __ProxyType__ type, const char* user, const char* pwd, bool ok) {
    SCOPED_TRACE(std::string(user ? user : "(no user)") + "/" + (pwd ? pwd : "(no password)"));
    // Locals are destroyed in reverse order, so the client goes first, while the owner whose
    // address it holds still exists.
    NetGamePeer game;
    NetOwner owner;
    NetTestClient client(0, &owner);
    client.IniProxyInfo("127.0.0.1", static_cast<uint16_t>(proxy.Port()), type, user, pwd);
    if (ok)
        ExpectRelay(client, owner, game);
    else
        ExpectRefused(client, owner, game);
}

}  // namespace

TEST(NetTcpProxy, Socks5WithoutUserThroughMicrosocks) {
    SKIP_WITHOUT(kMicrosocks);
    NetProxyProcess proxy;
    ASSERT_TRUE(proxy.Start({kMicrosocks, "-i", "127.0.0.1", "-p", "{port}"}));
    ExpectThrough(proxy, PROXY_SOCKS5, nullptr, nullptr, true);
}

TEST(NetTcpProxy, Socks5UserPasswordThroughMicrosocks) {
    SKIP_WITHOUT(kMicrosocks);
    NetProxyProcess proxy;
    ASSERT_TRUE(proxy.Start({kMicrosocks, "-i", "127.0.0.1", "-p", "{port}", "-u", "bob", "-P", "s3cret"}));
    ExpectThrough(proxy, PROXY_SOCKS5, "bob", "s3cret", true);
    ExpectThrough(proxy, PROXY_SOCKS5, "bob", "wrong", false);     // status not 0
    ExpectThrough(proxy, PROXY_SOCKS5, nullptr, nullptr, false);   // no acceptable method
}

TEST(NetTcpProxy, HttpConnectThroughTinyproxy) {
    SKIP_WITHOUT(kTinyproxy);
    NetProxyProcess proxy;
    // With -d tinyproxy stays in the foreground, so the started process remains the proxy itself
    // and does not fork away.
    ASSERT_TRUE(proxy.Start({kTinyproxy, "-d", "-c", "{dir}/tinyproxy.conf"}, {{"tinyproxy.conf", TinyproxyConf("")}}));
    ExpectThrough(proxy, PROXY_HTTP, nullptr, nullptr, true);
}

TEST(NetTcpProxy, HttpConnectBasicCredentialsThroughTinyproxy) {
    SKIP_WITHOUT(kTinyproxy);
    NetProxyProcess proxy;
    ASSERT_TRUE(proxy.Start({kTinyproxy, "-d", "-c", "{dir}/tinyproxy.conf"},
                            {{"tinyproxy.conf", TinyproxyConf("BasicAuth bob s3cret\n")}}));
    ExpectThrough(proxy, PROXY_HTTP, "bob", "s3cret", true);
    ExpectThrough(proxy, PROXY_HTTP, "bob", "wrong", false);  // 407
}

TEST(NetTcpProxy, Socks4ByAddressThroughDante) {
    // Dante's server speaks SOCKS 4 but not 4a: the step machine is driven here with the
    // destination's address over a plain socket.
    SKIP_WITHOUT(kDanted);
    // Run as root, dante wants its user switches; as anyone else it stays the user it is.
    const std::string users = geteuid() == 0 ? "user.privileged: root\nuser.unprivileged: nobody\n" : "";
    // Dante checks twice: the client rule admits the TCP connection and the socks rule admits the
    // request made over it. Both are needed, as what no rule passes is blocked.
    const std::string conf =
        "logoutput: {dir}/danted.log\ninternal: 127.0.0.1 port = {port}\nexternal: 127.0.0.1\n"
        "clientmethod: none\nsocksmethod: none\n" + users +
        "client pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\nsocks pass { from: 127.0.0.0/8 to: 0.0.0.0/0 }\n";
    NetProxyProcess proxy;
    ASSERT_TRUE(proxy.Start({kDanted, "-f", "{dir}/danted.conf", "-p", "{dir}/danted.pid", "-N", "1"},
                            {{"danted.conf", conf}}));
    NetGamePeer game;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(proxy.Port()));
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)), 0);

    Proxy p;
    // The address goes in already in network byte order, but the port in host order, unlike
    // sin_port above.
    p.Initialize(PROXY_SOCKS4, true, htonl(INADDR_LOOPBACK), static_cast<uint16_t>(game.Port()), nullptr, nullptr);
    int n = p.MakePacket(nullptr, 0);
    // The first call has no reply to read and only builds the request: version, command, 2 bytes
    // of port, 4 of address and the zero that ends an empty user id, 9 in all.
    ASSERT_EQ(n, 9);
    // The length must be given, since the packet holds zero bytes that would end a C string early.
    ASSERT_TRUE(NetSendAll(fd, std::string(p.GetPacketBuff(), n)));
    std::string reply = NetReadExact(fd, 8);
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(p.MakePacket(reply.data(), 8), Proxy::RESULT_DONE);
    // After RESULT_DONE the same socket is a plain pipe to the game peer, so game frames go over
    // it without any proxy wrapping.
    ASSERT_TRUE(NetSendAll(fd, NetFrame("via socks4")));
    std::string payload;
    ASSERT_TRUE(NetReadFrame(fd, payload));
    EXPECT_EQ(payload, "re:via socks4");
    close(fd);

    // A destination port nobody listens on is refused with code 91.
    int fd2 = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(fd2, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)), 0);
    // The second attempt needs its own Proxy and its own connection, because the first pair has
    // already finished its handshake.
    Proxy q;
    q.Initialize(PROXY_SOCKS4, true, htonl(INADDR_LOOPBACK), static_cast<uint16_t>(NetFreePort()), nullptr, nullptr);
    n = q.MakePacket(nullptr, 0);
    ASSERT_TRUE(NetSendAll(fd2, std::string(q.GetPacketBuff(), n)));
    reply = NetReadExact(fd2, 8);
    ASSERT_EQ(reply.size(), 8u);
    EXPECT_EQ(q.MakePacket(reply.data(), 8), Proxy::RESULT_BAD_REPLY);
    close(fd2);
}

TEST(NetTcpProxy, Socks4aByteForByteAgainstLoopbackPeer) {
    // The client always names its destination, so SOCKS 4 goes out as 4a.
    NetListener fake;
    NetOwner owner;
    NetTestClient client(0, &owner);
    // The user name given here must not show up in the request: the expected bytes below have an
    // empty user id.
    client.IniProxyInfo("127.0.0.1", static_cast<uint16_t>(fake.Port()), PROXY_SOCKS4, "unused", nullptr);
    ASSERT_GT(client.ConnectServer("game.local", 5000), 0);
    EXPECT_EQ(client.SendMsg("queued", 6), 0);
    int peer = fake.Accept();
    ASSERT_GE(peer, 0);
    EXPECT_EQ(NetReadExact(peer, 20), std::string("\x04\x01\x13\x88\x00\x00\x00\x01\x00" "game.local\x00", 20));
    // Code 0x5a, decimal 90, grants the request; only then may the queued message leave.
    ASSERT_TRUE(NetSendAll(peer, std::string("\x00\x5a\x00\x00\x00\x00\x00\x00", 8)));
    ASSERT_TRUE(NetPumpUntil(client, [&] { return !client.InHandshake(); }));
    std::string payload;
    ASSERT_TRUE(NetReadFrame(peer, payload));
    EXPECT_EQ(payload, "queued");
    ASSERT_TRUE(NetSendAll(peer, NetFrame("hello")));
    ASSERT_TRUE(NetPumpUntil(client, [&] { return owner.m_vcFrames.size() == 1; }));
    EXPECT_EQ(owner.m_vcFrames[0], "hello");
    close(peer);
}

TEST(NetTcpProxy, Socks5LongerConnectionRepliesAreReadWhole) {
    // An IPv6 or host-name bound address makes the reply longer than 10 bytes; its rest must not
    // be taken for the first game frame.
    const std::string v6 = std::string("\x05\x00\x00\x04", 4) + std::string(16, '\x00') + "\x04\xd2";
    // The fifth byte, 9, is the length of the name. This reply has 4 + 1 + 9 + 2 = 16 bytes, the
    // IPv6 one 4 + 16 + 2 = 22.
    const std::string name = std::string("\x05\x00\x00\x03\x09", 5) + "bound.lan" + "\x04\xd2";
    for (const std::string& reply : {v6, name}) {
        SCOPED_TRACE("reply of " + std::to_string(reply.size()) + " bytes");
        NetListener fake;
        NetOwner owner;
        NetTestClient client(0, &owner);
        client.IniProxyInfo("127.0.0.1", static_cast<uint16_t>(fake.Port()), PROXY_SOCKS5, nullptr, nullptr);
        ASSERT_GT(client.ConnectServer("127.0.0.1", 5000), 0);
        int peer = fake.Accept();
        ASSERT_GE(peer, 0);
        EXPECT_EQ(NetReadExact(peer, 3), std::string("\x05\x01\x00", 3));
        ASSERT_TRUE(NetSendAll(peer, std::string("\x05\x00", 2)));
        // Waiting for the bytes to be queued makes the single read that follows see the whole
        // answer, so each handshake step is driven on its own.
        ASSERT_TRUE(NetWaitQueued(client.Socket(), 2));
        client.ReadSocketNodeData();
        // Even a dotted address travels as a host name, type 3 with length 9. The literal is split
        // because a hex escape would swallow the digits after it.
        EXPECT_EQ(NetReadExact(peer, 16), std::string("\x05\x01\x00\x03\x09" "127.0.0.1" "\x13\x88", 16));
        // Ten bytes are a whole reply with an IPv4 address, 4 + 4 + 2, so a client that assumes
        // that length would take the handshake as done here. Still to come are 12 or 6 bytes.
        ASSERT_TRUE(NetSendAll(peer, reply.substr(0, 10)));
        ASSERT_TRUE(NetWaitQueued(client.Socket(), 10));
        client.ReadSocketNodeData();
        EXPECT_TRUE(client.InHandshake());
        ASSERT_TRUE(NetSendAll(peer, reply.substr(10)));
        ASSERT_TRUE(NetPumpUntil(client, [&] { return !client.InHandshake(); }));
        // If any of the reply were left unread, it would stand in front of this frame and spoil
        // its header.
        ASSERT_TRUE(NetSendAll(peer, NetFrame("game")));
        ASSERT_TRUE(NetPumpUntil(client, [&] { return owner.m_vcFrames.size() == 1 || !client.IsSocketConnectOK(); }));
        EXPECT_EQ(owner.m_vcFrames, (std::vector<std::string>{"game"}));
        EXPECT_TRUE(owner.m_vcCloses.empty());
        close(peer);
    }
}
