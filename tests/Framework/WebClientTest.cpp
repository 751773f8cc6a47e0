#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "GameScene.h"
#include "GameSceneTestSupport.h"
#include "RvHttpClient.h"
#include "RvWebClient.h"
#include "http/HttpTestPeer.h"
#include "net/NetTestPeer.h"
#include "webclient/WebTestSupport.h"

namespace {

const char kLobbyTail[] = "lobby\0\0\0";   // an 8-byte zero-padded text field
const std::string kEmptyReply = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";

std::string Url(const std::string& host, int port) {
    return "http://" + host + ":" + std::to_string(port) + "/web/msg";
}
std::string Url(int port) { return Url("127.0.0.1", port); }

// A loopback address of its own for every HTTP peer: the web client keeps its clients (and their
// hex mode) per host and port for the whole process, and ports come round again.
std::string NextAddr() {
    static int s_iNext = 1;
    s_iNext = s_iNext % 250 + 1;
    return "127.0.1." + std::to_string(s_iNext);
}

// An HTTP peer on its own address.
struct WebPeer {
    WebPeer() : addr(NextAddr()), peer(addr.c_str()) {}
    std::string Url() const { return ::Url(addr, peer.Port()); }
    std::string addr;
    HttpTestPeer peer;
};

// A 12-byte record: the type word and one text field.
std::string Record(uint32_t uWord) {
    std::string rec(reinterpret_cast<const char*>(&uWord), 4);
    return rec + std::string(kLobbyTail, 8);
}

std::string Bytes(const char* szHex) {
    std::string out;
    for (size_t i = 0; szHex[i] && szHex[i + 1]; i += 2)
        out += static_cast<char>(std::stoi(std::string(szHex + i, 2), nullptr, 16));
    return out;
}

// 132-byte common reply: result 0 and a text.
std::string ResultReply(const char* szText) {
    std::string body(132, '\0');
    memcpy(&body[4], szText, strlen(szText));
    return body;
}

class WebClientTest : public SceneTestBase {
protected:
    void SetUp() override {
        SetUpScene(MJ_FIXTURES_DIR "/webclient", 960, 640);
        m_pWeb = RvWebClient::shareWebClient();
        RvGameLayer::SetWebClientQueue(m_pWeb);   // a layer test may have put in a fake of its own
        m_pWeb->IniGameID(19);
        m_pWeb->IniTcpServerInfo("", 0);
        m_pWeb->SetAnsyConnectionKeepAlive(15);
    }

    int Block(const std::string& url, std::string& rec, std::string& reply) {
        char szReply[256];
        memset(szReply, 'x', sizeof(szReply));
        int iLen = -1;
        int r = m_pWeb->BlockGetWebsiteContent(url.c_str(), szReply, sizeof(szReply), iLen,
                                               rec.empty() ? nullptr : &rec[0], static_cast<int>(rec.size()));
        reply.assign(szReply, static_cast<size_t>(iLen));
        m_bTerminated = szReply[iLen] == 0;
        return r;
    }

    WebTestLayer* NewLayer(const char* szName) { return new WebTestLayer(szName, &m_vcDelivered, &m_iFrame); }

    void Post(WebTestLayer* pLayer, const std::string& url, int iReqID, std::string rec) {
        m_pWeb->AsyncGetWebsiteContent(url.c_str(), pLayer, iReqID, rec.empty() ? nullptr : &rec[0],
                                       static_cast<int>(rec.size()));
    }

    void Step() {
        ++m_iFrame;
        VxDriver::stepFrame(1.0f / 60.0f);
    }

    // Steps frames until n replies were delivered (short polls, bounded).
    bool StepUntilDelivered(size_t n) {
        for (int i = 0; i < 3000 && m_vcDelivered.size() < n; ++i) {
            usleep(1000);
            Step();
        }
        return m_vcDelivered.size() >= n;
    }

    RvWebClient* m_pWeb = nullptr;
    bool m_bTerminated = false;
    std::vector<WebDelivery> m_vcDelivered;
    int m_iFrame = 0;
};

}  // namespace

// The envelope: the game id in the type word's upper 16 bits (also in the caller's record), the
// record as it is, and the MD5 of record and signing key in lower-case hex.
TEST_F(WebClientTest, SignedEnvelopeCarriesTheGameIdAndTheSignature) {
    struct Case {
        int iGameID;
        uint32_t uWord;
        const char* szSentHex;
        const char* szSign;
        const char* szLog;
    };
    const Case cases[] = {
        {19, 167, "a70013006c6f626279000000", "329a3c17e18977340146c5c80d5e012f", nullptr},
        {19, 65536, "000001006c6f626279000000", "bf042b1c64e217cf6a048687e5ddc9ed",
         "RvWebClient::GetHttpMD5Packet  gameid 19  reqMsg firstInt  10000  error"},
        {0, 167, "a70000006c6f626279000000", "07df6a91de58562d6bd18af88ff22c42", nullptr},
    };
    WebPeer web;
    HttpTestPeer& peer = web.peer;
    size_t n = 0;
    for (const Case& c : cases) {
        VxRecord::clear();
        m_pWeb->IniGameID(c.iGameID);
        peer.Push(WebOkReply(ResultReply("ok")));
        std::string rec = Record(c.uWord), reply;
        ASSERT_EQ(Block(web.Url(), rec, reply), 0) << c.uWord;
        ASSERT_TRUE(peer.WaitRequests(++n));
        const std::string req = peer.Requests().back();
        EXPECT_EQ(WebRequestLine(req), "POST /web/msg HTTP/1.0");
        EXPECT_EQ(WebRequestBody(req), Bytes(c.szSentHex) + c.szSign);
        EXPECT_EQ(rec, Bytes(c.szSentHex));
        EXPECT_EQ(reply, ResultReply("ok"));
        EXPECT_TRUE(m_bTerminated);
        EXPECT_EQ(Logged(c.szLog ? c.szLog : "x"), c.szLog != nullptr);
        if (!c.szLog) {
            for (const std::string& line : VxRecord::logLines())
                EXPECT_EQ(line.find("GetHttpMD5Packet"), std::string::npos);
        }
    }
    EXPECT_EQ(peer.Accepts(), 1);   // one kept-alive client per host and port
    EXPECT_EQ(m_pWeb->GetLastBlockConnectIP(), web.addr);

    // 4 bytes: a 36-byte body; 3 bytes: a GET without one.
    peer.Push(WebOkReply("a"));
    peer.Push(WebOkReply("b"));
    m_pWeb->IniGameID(19);
    std::string four = Record(167).substr(0, 4), three = "abc", reply;
    EXPECT_EQ(Block(web.Url(), four, reply), 0);
    EXPECT_EQ(reply, "a");
    EXPECT_EQ(Block(web.Url(), three, reply), 0);
    EXPECT_EQ(reply, "b");
    ASSERT_TRUE(peer.WaitRequests(n + 2));
    const std::vector<std::string> reqs = peer.Requests();
    EXPECT_EQ(WebRequestBody(reqs[n]), Bytes("a7001300") + "66269e3e40b67bb5d550d703486b0470");
    EXPECT_EQ(WebRequestLine(reqs[n + 1]), "GET /web/msg HTTP/1.0");
    EXPECT_NE(reqs[n + 1].find("Content-Length:0\r\n"), std::string::npos);
    EXPECT_EQ(WebRequestBody(reqs[n + 1]), "");
    EXPECT_EQ(three, "abc");
}

TEST_F(WebClientTest, UrlWithoutHttpSendsAndDeliversNothing) {
    std::string rec = Record(167), reply;
    EXPECT_EQ(Block("ftp://127.0.0.1/web/msg", rec, reply), 1);
    EXPECT_EQ(reply, "");
    EXPECT_EQ(rec, Record(167));   // not signed either
    WebTestLayer* pLayer = NewLayer("L");
    Post(pLayer, "127.0.0.1/web/msg", 1, Record(167));
    EXPECT_FALSE(pLayer->GetWaitAsyncHttpRes());
    for (int i = 0; i < 20; ++i) {
        usleep(1000);
        Step();
    }
    EXPECT_TRUE(m_vcDelivered.empty());
    pLayer->release();
}

// An empty body: the same request again as a hex GET, then one unenciphered frame to the fallback
// server whose reply payload is the answer; the client stays in hex mode afterwards.
TEST_F(WebClientTest, EmptyBodyRetriesInHexThenOverTheTcpFallback) {
    WebPeer web;
    HttpTestPeer& peer = web.peer;
    NetGamePeer tcp;
    m_pWeb->IniTcpServerInfo("127.0.0.1", tcp.Port());
    peer.Push(kEmptyReply);
    peer.Push(kEmptyReply);
    std::string rec = Record(167), reply;
    ASSERT_EQ(Block(web.Url(), rec, reply), 0);
    const std::string packet = Bytes("a70013006c6f626279000000") + "329a3c17e18977340146c5c80d5e012f";
    EXPECT_EQ(reply, "re:" + packet);
    EXPECT_TRUE(m_bTerminated);
    ASSERT_TRUE(peer.WaitRequests(2));
    EXPECT_EQ(WebRequestBody(peer.Requests()[0]), packet);
    EXPECT_EQ(WebRequestLine(peer.Requests()[1]), "GET /web/msg?v=" + WebHexUpper(packet) + " HTTP/1.0");
    EXPECT_EQ(tcp.Received(), std::vector<std::string>{packet});

    peer.Push(WebOkReply("41424344"));
    rec = Record(167);
    ASSERT_EQ(Block(web.Url(), rec, reply), 0);
    EXPECT_EQ(reply, "ABCD");
    ASSERT_TRUE(peer.WaitRequests(3));
    EXPECT_EQ(WebRequestLine(peer.Requests()[2]).substr(0, 15), "GET /web/msg?v=");
    EXPECT_EQ(tcp.Received().size(), 1u);
}

TEST_F(WebClientTest, EmptyBodyWithoutAWorkingFallback) {
    struct Case {
        bool bFallback;
        int iResult;
    };
    for (const Case& c : {Case{false, RvHttpClient::HTTP_EMPTY_BODY}, Case{true, RvWebClient::WEB_TCP_FAIL}}) {
        WebPeer web;
    HttpTestPeer& peer = web.peer;
        m_pWeb->IniTcpServerInfo(c.bFallback ? "127.0.0.1" : "", c.bFallback ? NetFreePort() : 0);
        peer.Push(kEmptyReply);
        peer.Push(kEmptyReply);
        std::string rec = Record(167), reply;
        EXPECT_EQ(Block(web.Url(), rec, reply), c.iResult);
        EXPECT_EQ(reply, "");
        EXPECT_TRUE(m_bTerminated);
        EXPECT_EQ(peer.Requests().size(), 2u);
    }
}

// Three requests of one layer, served in order by the worker; the first two are both waiting before
// any frame runs and come on two frames, one each; a failure is delivered like a reply.
TEST_F(WebClientTest, AsyncRepliesComeInOrderOnePerFrame) {
    NetListener server;
    const std::string url = Url(server.Port());
    WebTestLayer* pLayer = NewLayer("L");
    Post(pLayer, url, 1, Record(167));
    Post(pLayer, url, 2, Record(168));
    Post(pLayer, url, 3, "");
    EXPECT_TRUE(pLayer->GetWaitAsyncHttpRes());

    int fd = server.Accept();
    ASSERT_GE(fd, 0);
    std::string req = WebReadRequest(fd);
    EXPECT_EQ(WebRequestBody(req), Bytes("a70013006c6f626279000000") + "329a3c17e18977340146c5c80d5e012f");
    ASSERT_TRUE(NetSendAll(fd, WebOkReply(ResultReply("one"))));
    req = WebReadRequest(fd);
    EXPECT_EQ(WebRequestLine(req), "POST /web/msg HTTP/1.0");
    ASSERT_TRUE(NetSendAll(fd, WebOkReply("two")));
    req = WebReadRequest(fd);   // the second reply is queued by now
    EXPECT_EQ(WebRequestLine(req), "GET /web/msg HTTP/1.0");
    EXPECT_TRUE(m_vcDelivered.empty());
    // a failure on a kept connection is tried once more on a new one
    const std::string notFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
    ASSERT_TRUE(NetSendAll(fd, notFound));
    close(fd);
    fd = server.Accept();
    ASSERT_GE(fd, 0);
    EXPECT_EQ(WebRequestLine(WebReadRequest(fd)), "GET /web/msg HTTP/1.0");
    ASSERT_TRUE(NetSendAll(fd, notFound));
    close(fd);

    ASSERT_TRUE(StepUntilDelivered(3));
    ASSERT_EQ(m_vcDelivered.size(), 3u);
    EXPECT_EQ(m_vcDelivered[0].m_iFrame, 1);
    EXPECT_EQ(m_vcDelivered[1].m_iFrame, 2);
    const std::string data[] = {ResultReply("one"), "two", ""};
    const int results[] = {0, 0, RvHttpClient::HTTP_BAD_STATUS};
    for (int i = 0; i < 3; ++i) {
        const WebDelivery& d = m_vcDelivered[i];
        EXPECT_EQ(d.m_iReqID, i + 1);
        EXPECT_EQ(d.m_szData, data[i]);
        EXPECT_TRUE(d.m_bTerminated);
        EXPECT_EQ(d.m_szURL, url);
        EXPECT_EQ(d.m_iResult, results[i]);
        EXPECT_FALSE(d.m_bWaiting);
    }
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(m_vcDelivered.size(), 3u);
    pLayer->release();
}

// A layer destroyed while its request is exchanged, and one destroyed while its reply waits for a
// frame, get nothing; another layer's replies still come.
TEST_F(WebClientTest, DestroyedLayerGetsNoLateReplies) {
    NetListener server;
    const std::string url = Url(server.Port());
    WebTestLayer* pA = NewLayer("A");
    WebTestLayer* pB = NewLayer("B");
    WebTestLayer* pC = NewLayer("C");
    Post(pA, url, 1, Record(167));
    int fd = server.Accept();
    ASSERT_GE(fd, 0);
    ASSERT_FALSE(WebReadRequest(fd).empty());   // the worker is inside the exchange
    pA->release();
    Post(pB, url, 2, Record(167));
    ASSERT_TRUE(NetSendAll(fd, WebOkReply("for A")));
    ASSERT_FALSE(WebReadRequest(fd).empty());   // A's reply was dropped
    ASSERT_TRUE(NetSendAll(fd, WebOkReply("for B")));

    Post(pC, url, 3, Record(167));
    Post(pB, url, 4, Record(167));
    ASSERT_FALSE(WebReadRequest(fd).empty());
    ASSERT_TRUE(NetSendAll(fd, WebOkReply("for C")));
    ASSERT_FALSE(WebReadRequest(fd).empty());   // C's reply is queued
    pC->release();
    ASSERT_TRUE(NetSendAll(fd, WebOkReply("for B again")));

    ASSERT_TRUE(StepUntilDelivered(2));
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_EQ(m_vcDelivered.size(), 2u);
    EXPECT_EQ(m_vcDelivered[0].m_szLayer + ":" + m_vcDelivered[0].m_szData, "B:for B");
    EXPECT_EQ(m_vcDelivered[1].m_szLayer + ":" + m_vcDelivered[1].m_szData, "B:for B again");
    close(fd);
    pB->release();
}

// Keep-alive 0 closes every connection after its request; the worker takes the setting with its
// next request.
TEST_F(WebClientTest, KeepAliveSettersReachTheirClients) {
    WebPeer blockPeer;
    HttpTestPeer& block = blockPeer.peer;
    std::string rec, reply;
    for (int i = 0; i < 4; ++i) block.Push(WebOkReply("r"));
    ASSERT_EQ(Block(blockPeer.Url(), rec, reply), 0);
    ASSERT_EQ(Block(blockPeer.Url(), rec, reply), 0);
    EXPECT_EQ(block.Accepts(), 1);
    m_pWeb->SetBlockConnectionKeepAlive(0);
    ASSERT_EQ(Block(blockPeer.Url(), rec, reply), 0);
    ASSERT_EQ(Block(blockPeer.Url(), rec, reply), 0);
    EXPECT_EQ(block.Accepts(), 3);

    WebPeer asyncPeer;
    HttpTestPeer& async = asyncPeer.peer;
    for (int i = 0; i < 3; ++i) async.Push(WebOkReply("r"));
    WebTestLayer* pLayer = NewLayer("L");
    Post(pLayer, asyncPeer.Url(), 1, "");
    ASSERT_TRUE(StepUntilDelivered(1));
    m_pWeb->SetAnsyConnectionKeepAlive(0);
    Post(pLayer, asyncPeer.Url(), 2, "");
    Post(pLayer, asyncPeer.Url(), 3, "");
    ASSERT_TRUE(StepUntilDelivered(3));
    EXPECT_EQ(async.Accepts(), 3);
    for (const WebDelivery& d : m_vcDelivered) EXPECT_EQ(d.m_iResult, 0);
    pLayer->release();
}

// The scene's construction hands the "game_id" setting to the web client.
TEST_F(WebClientTest, SceneGivesTheGameIdToTheWebClient) {
    m_pWeb->IniGameID(0);
    GameScene* pScene = new GameScene();
    EXPECT_EQ(RvWebClient::shareWebClient(), m_pWeb);
    WebPeer web;
    HttpTestPeer& peer = web.peer;
    peer.Push(WebOkReply("ok"));
    std::string rec = Record(167), reply;
    ASSERT_EQ(Block(web.Url(), rec, reply), 0);
    EXPECT_EQ(rec, Record((71u << 16) | 167u));
    ASSERT_TRUE(peer.WaitRequests(1));
    EXPECT_EQ(WebRequestBody(peer.Requests()[0]), Record((71u << 16) | 167u) + "0562b94850f063dbd4ed4682e2a5c8e8");
    pScene->release();
}
