#ifndef RV_WEB_CLIENT_H
#define RV_WEB_CLIENT_H

#include <atomic>
#include <deque>
#include <string>
#include <vector>

#include "AsyncHttpReq.h"
#include "AsyncHttpRes.h"
#include "IRvGameLayerQueue.h"
#include "RvMutexLock.h"
#include "RvThread.h"
#include "VxObject.h"

class RvGameLayer;
class RvHttpClient;

// The lobby's transport for web messages. A record's first word gets the game id in its upper 16
// bits, the record is signed (MD5 of the record and the signing key, as 32 lower-case hex
// characters appended) and posted over HTTP; an empty reply body is retried once in hex mode and
// then once over the TCP fallback server. Blocking posts run on the caller's thread; asynchronous
// ones on one worker thread, one at a time, with the replies delivered on the engine thread to the
// requesting layer, one per frame. Made on first use, never freed.
//
// The signing key is the setting "http_sign_key" of the active section of "server.conf" (named by
// "use_section" of section "use_section_info").
class RvWebClient : public VxObject, public RvThread, public IRvGameLayerQueue {
public:
    enum {
        WEB_NO_HTTP = 1,       // the URL holds no "http"
        WEB_TCP_OK = 0,        // the TCP fallback answered
        WEB_TCP_FAIL = -1,     // the TCP fallback failed
        SIGN_LEN = 32,
        MIN_SIGNED_LEN = 4,    // shorter records go without a body
        ASYNC_REPLY_BUF = 10240,
        TCP_NODE_ID = 1,
        TCP_BUF_SIZE = 4096,
    };

    // The first call creates the client, schedules its paused delivery timer, registers it as the
    // layers' web queue and starts the worker thread.
    static RvWebClient* shareWebClient();

    void IniGameID(int iGameID) { m_iGameID = iGameID; }
    // An empty host or a port of 0 or less: no fallback.
    void IniTcpServerInfo(const char* szHost, int iPort);

    // Posts on the calling thread (engine thread). pReply holds iReplyCap bytes, the terminating
    // zero included. Result: WEB_NO_HTTP, an RvHttpClient code, or WEB_TCP_OK / WEB_TCP_FAIL.
    // The record's first word may be rewritten (the game id).
    int BlockGetWebsiteContent(const char* szUrl, char* pReply, int iReplyCap, int& iReplyLen, char* pRecord,
                               int iRecordLen);
    // Queues the request; the reply comes to pLayer->CallBackAsyncHttpRes on the engine thread.
    // Nothing happens when the URL holds no "http".
    void AsyncGetWebsiteContent(const char* szUrl, RvGameLayer* pLayer, int iReqID, char* pRecord, int iRecordLen);
    // Marks every queued request and reply of the layer cancelled.
    void AsyncRvGameLayerDestory(RvGameLayer* pLayer) override;

    void SetBlockConnectionKeepAlive(int iSeconds);
    // Applied by the worker to all its clients when it takes its next request.
    void SetAnsyConnectionKeepAlive(int iSeconds);
    // The last connected address of the last blocking request's client, or "".
    const char* GetLastBlockConnectIP() const;

    // Worker loop.
    void Run() override;
    // Delivery timer: one reply per frame.
    void OnVexoSchedulerTimer(float dt);

private:
    struct ClientEntry {
        std::string m_szHost;
        unsigned m_uPort;
        RvHttpClient* m_pClient;
    };

    RvWebClient();
    ~RvWebClient() override;

    // Signs a record into vcPacket (left empty when the record is too short to sign).
    void GetHttpMD5Packet(char* pRecord, int iRecordLen, std::vector<char>& vcPacket);

    // One post through the client with the hex retry and the TCP fallback.
    int GetWebsiteContent(const char* szUrl, char* pReply, int iReplyCap, int& iReplyLen, const char* pPacket,
                          int iPacketLen, RvHttpClient* pClient);
    static RvHttpClient* ChooseClient(std::vector<ClientEntry>& vcClients, const char* szUrl);
    // Worker: takes the front request; false when the queue is empty.
    bool TakeFrontRequest(AsyncHttpReq& req);
    // Worker: removes the front request and queues its reply unless it was cancelled meanwhile.
    void FinishFrontRequest(const char* pReply, int iReplyLen, int iResult);

    static RvWebClient* s_pWebClient;

    RvHttpClient* m_pLastBlockClient;
    std::string m_szTcpHost;
    int m_iTcpPort;
    RvMutexLock m_TcpInfoLock;
    int m_iGameID;
    std::vector<ClientEntry> m_vcBlockClients;
    std::atomic<bool> m_bAsyncKeepAliveChanged;
    std::atomic<int> m_iAsyncKeepAlive;

    std::deque<AsyncHttpReq> m_vcAsyncHttpReq;
    RvMutexLock m_AsyncReqLock;
    std::deque<AsyncHttpRes> m_vcAsyncHttpRes;
    RvMutexLock m_AsyncResLock;

    // Worker only.
    std::vector<ClientEntry> m_vcWorkerClients;
    char m_szWorkerReply[ASYNC_REPLY_BUF];
};

#endif
