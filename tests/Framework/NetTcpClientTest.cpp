/*
 * Exercises TcpClientSock over real loopback sockets: connecting, framing, reassembly, closing and
 * the blocking exchange of one message for one reply. A frame is four head bytes, 03 00 and the
 * total length with the high byte first, followed by the payload; the length counts the head. Most
 * reader tests use Link, whose Feed sends bytes from the peer and runs one ReadSocketNodeData
 * step. The client hands whole frames to NetOwner and keeps the rest for the next step. The tests
 * read the owner's records of frames and closes, where reason 1 comes from their own
 * DisconnectServer calls and 0 from closes the client makes itself.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "VxTime.h"
#include "net/NetTestPeer.h"

namespace {

// Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a lost, doubled or
// misplaced piece shows up in a comparison. The cast lets the values wrap.
std::string Payload(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i * 7);
    return s;
}

// A client connected straight to a listener, with the accepted peer socket.
struct Link {
    // 5 is the node number that later appears in the close records. The checks are EXPECT because
    // a constructor cannot use ASSERT, which returns from the function.
    explicit Link(int readSize = 4096) : client(5, &owner, readSize, 4096) {
        EXPECT_GT(client.ConnectServer("127.0.0.1", listener.Port()), 0);
        peer = listener.Accept();
        EXPECT_GE(peer, 0);
    }
    ~Link() {
        // Tests that close the peer themselves set it to -1, so that the descriptor is not closed
        // twice.
        if (peer >= 0) close(peer);
    }
    // Sends the bytes from the peer and runs one poll step once they have all arrived.
    void Feed(const std::string& bytes) {
        // A failed ASSERT leaves only Feed, not the calling test.
        ASSERT_TRUE(NetSendAll(peer, bytes));
        // Without this wait one poll step might see just part of the bytes, and the cut positions
        // chosen by the tests would mean nothing.
        ASSERT_TRUE(NetWaitQueued(client.Socket(), static_cast<int>(bytes.size())));
        client.ReadSocketNodeData();
    }
    // The order of the members matters: the listener is up before the constructor body connects,
    // and the client is destroyed before the owner it points to.
    NetListener listener;
    NetOwner owner;
    NetTestClient client;
    int peer = -1;
};

}  // namespace

TEST(NetTcpClient, ConnectSendReceiveCloseAgainstGamePeer) {
    NetGamePeer peer;
    NetOwner owner;
    NetTestClient client(1, &owner, 4096, 4096);
    EXPECT_FALSE(client.IsSocketConnectOK());
    EXPECT_EQ(client.SendMsg("x", 1), -1);
    int fd = client.ConnectServer("localhost", peer.Port());
    ASSERT_GT(fd, 0);
    EXPECT_TRUE(client.IsSocketConnectOK());
    EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);

    // SendMsg returns the size of the whole frame: 5 bytes of payload and 4 of head make 9.
    EXPECT_EQ(client.SendMsg("hello", 5), 9);
    EXPECT_EQ(client.SendMsg("world!", 6), 10);
    ASSERT_TRUE(NetPumpUntil(client, [&] { return owner.m_vcFrames.size() == 2; }));
    EXPECT_EQ(owner.m_vcFrames[0], "re:hello");
    EXPECT_EQ(owner.m_vcFrames[1], "re:world!");
    EXPECT_EQ(owner.m_vcFrameNodes, (std::vector<int>{1, 1}));
    EXPECT_EQ(peer.Received(), (std::vector<std::string>{"hello", "world!"}));
    client.ReadSocketNodeData();  // nothing waiting: returns at once
    EXPECT_TRUE(owner.m_vcCloses.empty());

    // The first argument reaches the owner as the reason of the close.
    client.DisconnectServer(1, true);
    EXPECT_FALSE(client.IsSocketConnectOK());
    ASSERT_EQ(owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(owner.m_vcCloses[0].node, 1);
    EXPECT_EQ(owner.m_vcCloses[0].reason, 1);
    client.DisconnectServer(0, true);  // not connected: nothing
    EXPECT_EQ(owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(client.SendMsg("x", 1), -1);
}

TEST(NetTcpClient, ConnectFailuresGiveMinusOne) {
    NetOwner owner;
    TcpClientSock client(0, &owner, 4096, 4096);
    EXPECT_EQ(client.ConnectServer("127.0.0.1", NetFreePort()), -1);  // nobody listens
    EXPECT_EQ(client.ConnectServer("no-such-host.invalid", 5000), -1);
    EXPECT_EQ(client.ConnectServer(nullptr, 5000), -1);
    // From here on connections go to the proxy's address, where nothing listens.
    client.IniProxyInfo("127.0.0.1", static_cast<uint16_t>(NetFreePort()), PROXY_HTTP, nullptr, nullptr);
    EXPECT_EQ(client.ConnectServer("127.0.0.1", 70000), -1);
    EXPECT_EQ(client.ConnectServer("127.0.0.1", 5000), -1);  // the proxy does not listen
    EXPECT_FALSE(client.IsSocketConnectOK());
    // Failed connects are reported by the return value alone; the owner hears nothing of them.
    EXPECT_TRUE(owner.m_vcCloses.empty());
}

TEST(NetTcpClient, OutgoingFramesByteForByte) {
    Link link;
    std::string big = Payload(4096, 'a');
    EXPECT_EQ(link.client.SendMsg(big.data(), 4096), 4100);
    std::string got = NetReadExact(link.peer, 4100);
    ASSERT_EQ(got.size(), 4100u);
    // 4096 + 4 = 4100 = 0x1004, hence 10 04 in the last two head bytes.
    EXPECT_EQ(got.substr(0, 4), std::string("\x03\x00\x10\x04", 4));
    EXPECT_EQ(got.substr(4), big);
    EXPECT_EQ(link.client.SendMsg("\x01", 1), 5);
    EXPECT_EQ(NetReadExact(link.peer, 5), std::string("\x03\x00\x00\x05\x01", 5));
    EXPECT_EQ(link.client.SendMsg("", 0), -1);  // a frame needs a payload
    EXPECT_EQ(link.client.SendMsg(big.data(), 8200), -1);  // beyond the frame buffer
    // Messages refused for their size leave the connection open, unlike a send that fails on the
    // socket.
    EXPECT_TRUE(link.client.IsSocketConnectOK());
}

TEST(NetTcpClient, FrameReaderAtEveryByteBoundary) {
    for (size_t len : {1u, 7u, 60u}) {
        const std::string payload = Payload(len, 'k');
        const std::string frame = NetFrame(payload);
        // Cuts 1 to 3 fall inside the head, cut 4 between head and payload, and the others inside
        // the payload.
        for (size_t cut = 1; cut < frame.size(); ++cut) {
            SCOPED_TRACE("payload " + std::to_string(len) + " cut at " + std::to_string(cut));
            // A new connection for each cut keeps leftover bytes from one case out of the next.
            Link link;
            link.Feed(frame.substr(0, cut));
            EXPECT_TRUE(link.owner.m_vcFrames.empty());
            EXPECT_EQ(link.client.KeepLen(), static_cast<int>(cut));
            link.Feed(frame.substr(cut));
            ASSERT_EQ(link.owner.m_vcFrames.size(), 1u);
            EXPECT_EQ(link.owner.m_vcFrames[0], payload);
            EXPECT_EQ(link.client.KeepLen(), 0);
            EXPECT_TRUE(link.owner.m_vcCloses.empty());
        }
    }
    // Two frames in one stream: a cut just after the first frame leaves 1 to 3 head bytes of the
    // second behind the delivered one.
    const std::string first = NetFrame("ab"), second = NetFrame("cdefgh");
    const std::string stream = first + second;
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        SCOPED_TRACE("two frames cut at " + std::to_string(cut));
        Link link;
        link.Feed(stream.substr(0, cut));
        // The first frame is 6 bytes long, so it is delivered from cut 6 on; cuts 7 to 9 leave
        // part of the second head behind.
        EXPECT_EQ(link.owner.m_vcFrames.size(), cut >= first.size() ? 1u : 0u);
        link.Feed(stream.substr(cut));
        EXPECT_EQ(link.owner.m_vcFrames, (std::vector<std::string>{"ab", "cdefgh"}));
        EXPECT_EQ(link.client.KeepLen(), 0);
        EXPECT_TRUE(link.owner.m_vcCloses.empty());
    }
}

TEST(NetTcpClient, SeveralFramesAndPiecesInOneRead) {
    Link link;
    const std::string a = NetFrame("first"), b = NetFrame(Payload(300, 'b')), c = NetFrame("c");
    link.Feed(a + b + c);  // three frames, one receive, one poll step
    EXPECT_EQ(link.owner.m_vcFrames, (std::vector<std::string>{"first", Payload(300, 'b'), "c"}));
    // 2 bytes, then 3, then the rest with the next frame's first half.
    link.Feed(a.substr(0, 2));
    // The reader now holds the head and one payload byte, so still nothing is delivered.
    link.Feed(a.substr(2, 3));
    EXPECT_EQ(link.owner.m_vcFrames.size(), 3u);
    link.Feed(a.substr(5) + b.substr(0, 150));
    ASSERT_EQ(link.owner.m_vcFrames.size(), 4u);
    EXPECT_EQ(link.owner.m_vcFrames[3], "first");
    link.Feed(b.substr(150));
    ASSERT_EQ(link.owner.m_vcFrames.size(), 5u);
    EXPECT_EQ(link.owner.m_vcFrames[4], Payload(300, 'b'));
    EXPECT_TRUE(link.owner.m_vcCloses.empty());
}

TEST(NetTcpClient, FrameLargerThanReadSizeArrivesInSmallPieces) {
    // An enciphered 4096-byte message: frame of 4116 bytes against a read size of 4096.
    Link link;
    const std::string payload = Payload(4112, 'z');
    const std::string frame = NetFrame(payload) + NetFrame("next");
    // Pieces of 97 bytes do not line up with the frames. The last one, 50 bytes, carries the final
    // 42 bytes of the first frame and all 8 of the second, so both complete in one step.
    for (size_t at = 0; at < frame.size(); at += 97) link.Feed(frame.substr(at, 97));
    ASSERT_EQ(link.owner.m_vcFrames.size(), 2u);
    EXPECT_EQ(link.owner.m_vcFrames[0], payload);
    EXPECT_EQ(link.owner.m_vcFrames[1], "next");
    EXPECT_TRUE(link.client.IsSocketConnectOK());

    // With a small read size: the largest frame that fits twice the read size is assembled from
    // reads of at most the read size; one byte more can never be assembled and closes at once.
    Link small(64);
    // 124 + 4 = 128 bytes, exactly twice the read size of 64; it arrives as 50, 50 and 28.
    const std::string max = NetFrame(Payload(124, 'm'));
    ASSERT_EQ(max.size(), 128u);
    for (size_t at = 0; at < max.size(); at += 50) small.Feed(max.substr(at, 50));
    ASSERT_EQ(small.owner.m_vcFrames.size(), 1u);
    EXPECT_EQ(small.owner.m_vcFrames[0], Payload(124, 'm'));
    // These 20 bytes already contain the head announcing 129 bytes, so the client can close
    // without waiting for the rest.
    small.Feed(NetFrame(Payload(125, 'm')).substr(0, 20));
    EXPECT_FALSE(small.client.IsSocketConnectOK());
    ASSERT_EQ(small.owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(small.owner.m_vcCloses[0].reason, 0);
}

TEST(NetTcpClient, BadFramesCloseAndTellTheOwner) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"first byte 2", std::string("\x02\x00\x00\x06xy", 6)},
        {"total length 4", std::string("\x03\x00\x00\x04\x03\x00\x00\x05z", 9)},
        {"total length 0", std::string("\x03\x00\x00\x00zzzz", 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Link link;
        // The good frame in front is still delivered, while nothing behind the bad bytes is.
        link.Feed(NetFrame("ok") + c.bytes + NetFrame("never"));
        EXPECT_EQ(link.owner.m_vcFrames, (std::vector<std::string>{"ok"}));
        EXPECT_FALSE(link.client.IsSocketConnectOK());
        ASSERT_EQ(link.owner.m_vcCloses.size(), 1u);
        EXPECT_EQ(link.owner.m_vcCloses[0].node, 5);
        EXPECT_EQ(link.owner.m_vcCloses[0].reason, 0);
    }
}

TEST(NetTcpClient, PeerClosingMidFrameClosesCleanly) {
    Link link;
    // Nine bytes are the head and five bytes of payload, so a partial frame is waiting when the
    // peer closes.
    link.Feed(NetFrame("whole") + NetFrame("half a frame").substr(0, 9));
    EXPECT_EQ(link.owner.m_vcFrames, (std::vector<std::string>{"whole"}));
    close(link.peer);
    link.peer = -1;
    ASSERT_TRUE(NetPumpUntil(link.client, [&] { return !link.client.IsSocketConnectOK(); }));
    EXPECT_EQ(link.owner.m_vcFrames.size(), 1u);
    ASSERT_EQ(link.owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(link.owner.m_vcCloses[0].reason, 0);
}

TEST(NetTcpClient, CallbackRefusalClosesWithReasonZero) {
    Link link;
    // This is the answer the owner's callback gives; with 0 the client stops before the second
    // frame, although it has already arrived.
    link.owner.m_ucResult = 0;
    link.Feed(NetFrame("one") + NetFrame("two"));
    EXPECT_EQ(link.owner.m_vcFrames, (std::vector<std::string>{"one"}));
    EXPECT_FALSE(link.client.IsSocketConnectOK());
    ASSERT_EQ(link.owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(link.owner.m_vcCloses[0].reason, 0);
}

TEST(NetTcpClient, SendOnAFullSocketClosesAndTellsTheOwner) {
    Link link;  // the peer never reads: the socket buffers fill up
    const std::string big = Payload(4096, 'f');
    int r = 0, sends = 0;
    // The limit ends the loop should the connection never close. The socket is non-blocking, so
    // full buffers show up as a failed send and not as a call that hangs.
    while (link.client.IsSocketConnectOK() && sends < 100000) {
        r = link.client.SendMsg(big.data(), 4096);
        ++sends;
    }
    EXPECT_FALSE(link.client.IsSocketConnectOK());
    EXPECT_GT(sends, 1);  // frames went out until the buffers were full
    EXPECT_EQ(r, -1);
    ASSERT_EQ(link.owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(link.owner.m_vcCloses[0].reason, 0);
    EXPECT_EQ(link.client.SendMsg("x", 1), -1);
}

TEST(NetTcpClient, OwnerMayCloseInsideTheFrameCallback) {
    Link link;
    // This runs inside ReadSocketNodeData, which must notice on return that the connection is
    // gone. Otherwise "two" would be delivered or a second close with reason 0 recorded.
    link.owner.m_fnOnFrame = [&] { link.client.DisconnectServer(1, true); };
    link.Feed(NetFrame("one") + NetFrame("two"));
    EXPECT_EQ(link.owner.m_vcFrames, (std::vector<std::string>{"one"}));
    ASSERT_EQ(link.owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(link.owner.m_vcCloses[0].reason, 1);
}

TEST(NetTcpClient, ReconnectStartsWithoutOldPartialFrame) {
    Link link;
    link.Feed(NetFrame("cut off").substr(0, 6));
    close(link.peer);
    link.peer = -1;
    ASSERT_TRUE(NetPumpUntil(link.client, [&] { return !link.client.IsSocketConnectOK(); }));

    NetListener second;
    ASSERT_GT(link.client.ConnectServer("127.0.0.1", second.Port()), 0);
    // The six old bytes must be gone; if they stayed, the start of the new stream would be read as
    // the rest of the old frame.
    EXPECT_EQ(link.client.KeepLen(), 0);
    int peer = second.Accept();
    ASSERT_TRUE(NetSendAll(peer, NetFrame("fresh")));
    ASSERT_TRUE(NetPumpUntil(link.client, [&] { return link.owner.m_vcFrames.size() == 1; }));
    EXPECT_EQ(link.owner.m_vcFrames[0], "fresh");
    EXPECT_TRUE(link.client.IsSocketConnectOK());
    close(peer);
}

TEST(NetTcpClient, ReconnectStartsWithoutOldPendingSends) {
    // A proxy that never answers keeps the message pending; the next connection must not send it.
    NetListener silentProxy, game;
    NetOwner owner;
    NetTestClient client(0, &owner);
    client.IniProxyInfo("127.0.0.1", static_cast<uint16_t>(silentProxy.Port()), PROXY_HTTP, nullptr, nullptr);
    // The connection goes to the proxy, which completes it from its backlog without an Accept, so
    // the client stays in the handshake.
    ASSERT_GT(client.ConnectServer("127.0.0.1", game.Port()), 0);
    EXPECT_TRUE(client.InHandshake());
    // 0 means that nothing was sent yet; the message waits as a whole frame of 5 + 4 = 9 bytes.
    EXPECT_EQ(client.SendMsg("stale", 5), 0);
    EXPECT_EQ(client.PendingLen(), 9);
    client.DisconnectServer(1, false);

    client.ClearProxyInfo();
    ASSERT_GT(client.ConnectServer("127.0.0.1", game.Port()), 0);
    EXPECT_EQ(client.PendingLen(), 0);
    // The first connection went to the proxy, so this is the direct one, and the first frame read
    // from it must be "new".
    int peer = game.Accept();
    EXPECT_EQ(client.SendMsg("new", 3), 7);
    client.ReadSocketNodeData();
    std::string payload;
    ASSERT_TRUE(NetReadFrame(peer, payload));
    EXPECT_EQ(payload, "new");
    close(peer);
}

TEST(NetTcpClient, BlockingExchangeGetsOneReply) {
    NetGamePeer peer;
    TcpClientSock client(0, nullptr, 4096, 4096);
    char reply[64];
    int len = -1;
    // The call does everything itself: it connects, sends, waits for one reply and closes. The
    // client has no owner here, so the result is the only report.
    ASSERT_EQ(client.BlockGetTcpMsg("127.0.0.1", peer.Port(), "ping", 4, reply, sizeof(reply), len), 0);
    EXPECT_EQ(std::string(reply, len), "re:ping");
    EXPECT_FALSE(client.IsSocketConnectOK());
    EXPECT_EQ(client.BlockGetTcpMsg("127.0.0.1", NetFreePort(), "ping", 4, reply, sizeof(reply), len), -1);
    EXPECT_EQ(client.BlockGetTcpMsg("127.0.0.1", peer.Port(), nullptr, 4, reply, sizeof(reply), len), -1);
}

TEST(NetTcpClient, BlockingExchangeRefusesReplyLargerThanItsBuffer) {
    NetGamePeer peer;
    NetOwner owner;
    TcpClientSock client(0, &owner, 4096, 4096);
    char reply[16];
    memset(reply, '#', sizeof(reply));
    int len = -1;
    // "re:" + 14 bytes = 17 bytes of reply for a 16-byte buffer.
    EXPECT_EQ(client.BlockGetTcpMsg("127.0.0.1", peer.Port(), "fourteen bytes", 14, reply, 16, len), -1);
    // The reply is refused as a whole, and not even its first 16 bytes are copied.
    EXPECT_EQ(std::string(reply, 16), std::string(16, '#'));
    EXPECT_LE(len, 0);
    EXPECT_FALSE(client.IsSocketConnectOK());
    ASSERT_EQ(owner.m_vcCloses.size(), 1u);
    EXPECT_EQ(owner.m_vcCloses[0].reason, 0);
    // Exactly the capacity fits.
    EXPECT_EQ(client.BlockGetTcpMsg("127.0.0.1", peer.Port(), "thirteen byte", 13, reply, 16, len), 0);
    EXPECT_EQ(std::string(reply, 16), "re:thirteen byte");
}

TEST(NetTcpClient, BlockingExchangeWithoutReplyEndsAfterSixSeconds) {
    NetListener mute;  // accepts by backlog, never answers
    TcpClientSock client(0, nullptr, 4096, 4096);
    VxTime::useManualClock();
    vx_timeval start;
    VxTime::gettimeofdayVx(&start, nullptr);
    std::atomic<bool> done{false};
    // The call below blocks this thread, so another one has to move the clock: 0.01 s at each
    // turn, with a sleep of half a millisecond between turns.
    std::thread clock([&] {
        while (!done) {
            VxTime::advance(0.01);  // small steps, so a late look at the clock overshoots the limit by little
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    char reply[16];
    int len = -1;
    int r = client.BlockGetTcpMsg("127.0.0.1", mute.Port(), "ping", 4, reply, sizeof(reply), len);
    vx_timeval end;
    VxTime::gettimeofdayVx(&end, nullptr);
    // The clock thread has to stop before the system clock is restored for the tests that follow.
    done = true;
    clock.join();
    VxTime::useSystemClock();
    EXPECT_EQ(r, -1);
    // Only whole seconds are compared, so a difference of 7 stands for an elapsed time between 6
    // and 8 seconds.
    EXPECT_GE(end.tv_sec - start.tv_sec, 7);
    EXPECT_LE(end.tv_sec - start.tv_sec, 8);
    EXPECT_FALSE(client.IsSocketConnectOK());
}

TEST(NetTcpClient, BlockingExchangeEndsWhenPeerClosesWithoutReply) {
    NetListener listener;
    TcpClientSock client(0, nullptr, 4096, 4096);
    std::thread closer([&] {
        int fd = listener.Accept();
        // Reads the complete request, 4 + 4 bytes, before closing, so the client sees an orderly
        // end of the stream and no reset caused by unread data.
        NetReadExact(fd, 8);
        close(fd);
    });
    char reply[16];
    int len = -1;
    EXPECT_EQ(client.BlockGetTcpMsg("127.0.0.1", listener.Port(), "ping", 4, reply, sizeof(reply), len), -1);
    closer.join();
    EXPECT_FALSE(client.IsSocketConnectOK());
}
