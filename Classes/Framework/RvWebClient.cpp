/*
 * Carries signed records to the server and brings the replies back. Blocking and asynchronous
 * requests are both signed on the caller's thread and both go through GetWebsiteContent, which
 * adds the retries. An asynchronous request stays at the front of its queue while the worker posts
 * it, then its reply moves to a second queue that the timer empties on the engine thread. Each
 * queue has its own lock. The blocking caller and the worker keep separate client lists, which are
 * used without a lock.
 */
#include "RvWebClient.h"

#include <stdint.h>
#include <string.h>
#include <unistd.h>

#include "RvConfValue.h"
#include "RvGameLayer.h"
#include "RvHelpers.h"
#include "RvHttpClient.h"
#include "TcpClientSock.h"
#include "VxCommon.h"
#include "VxScheduler.h"

namespace {

const char* const kServerConf = "server.conf";
const char* const kUseSectionInfo = "use_section_info";
const int kWorkerSleepUs = 1000;

// The signing key shared with the lobby server.
std::string ReadSignKey() {
    char szSection[64];
    GetConfValue(szSection, "use_section", kServerConf, kUseSectionInfo, "");
    char szKey[64];
    GetConfValue(szKey, "http_sign_key", kServerConf, szSection, "");
    return szKey;
}

}  // namespace

RvWebClient* RvWebClient::s_pWebClient = nullptr;

// The worker starts last: its first finished reply resumes the timer, which must be scheduled and
// paused by then.
RvWebClient* RvWebClient::shareWebClient() {
    if (!s_pWebClient) {
        s_pWebClient = new RvWebClient();
        VxScheduler* pScheduler = VxScheduler::sharedScheduler();
        pScheduler->scheduleSelector(schedule_selector(RvWebClient::OnVexoSchedulerTimer), s_pWebClient, 0.0f, true);
        pScheduler->pauseTarget(s_pWebClient);
        RvGameLayer::SetWebClientQueue(s_pWebClient);
        s_pWebClient->Start();
    }
    return s_pWebClient;
}

RvWebClient::RvWebClient()
    : m_pLastBlockClient(nullptr),
      m_iTcpPort(0),
      m_iGameID(0),
      m_bAsyncKeepAliveChanged(false),
      m_iAsyncKeepAlive(RvHttpClient::DEFAULT_KEEP_ALIVE) {
    memset(m_szWorkerReply, 0, sizeof(m_szWorkerReply));
}

RvWebClient::~RvWebClient() {
    for (ClientEntry& e : m_vcBlockClients) delete e.m_pClient;
    for (ClientEntry& e : m_vcWorkerClients) delete e.m_pClient;
}

// Host and port change under one lock, so the worker cannot pair a new host with an old port. The
// host is cut to 255 characters.
void RvWebClient::IniTcpServerInfo(const char* szHost, int iPort) {
    m_TcpInfoLock.Lock();
    m_szTcpHost = szHost ? std::string(szHost).substr(0, 255) : std::string();
    m_iTcpPort = iPort;
    m_TcpInfoLock.UnLock();
}

void RvWebClient::GetHttpMD5Packet(char* pRecord, int iRecordLen, std::vector<char>& vcPacket) {
    vcPacket.clear();
    if (!pRecord || iRecordLen < MIN_SIGNED_LEN) return;
    if (m_iGameID > 0) {
        uint32_t uWord;
        memcpy(&uWord, pRecord, sizeof(uWord));
        // The id is stamped before hashing, so the signature covers it. With game id 7, a first
        // word of 0x00000123 becomes 0x00070123. A word whose upper half is already filled is
        // logged and signed as it stands.
        if ((uWord >> 16) == 0) {
            uWord |= static_cast<uint32_t>(m_iGameID) << 16;
            memcpy(pRecord, &uWord, sizeof(uWord));
        } else {
            VxLog("RvWebClient::GetHttpMD5Packet  gameid %d  reqMsg firstInt  %x  error", m_iGameID, uWord);
        }
    }
    const std::string szKey = ReadSignKey();
    // The key is appended only to this hashed copy and is not sent. The packet is the record plus
    // the signature: 20 bytes of record give 52 bytes.
    std::vector<char> vcSigned(pRecord, pRecord + iRecordLen);
    vcSigned.insert(vcSigned.end(), szKey.begin(), szKey.end());
    char szSign[SIGN_LEN + 1];
    memset(szSign, 0, sizeof(szSign));
    MakeMD5(vcSigned.data(), static_cast<int>(vcSigned.size()), szSign);
    vcPacket.assign(pRecord, pRecord + iRecordLen);
    vcPacket.insert(vcPacket.end(), szSign, szSign + SIGN_LEN);
}

// Keeps one client per host and port, so URLs that differ only in their path share it. The entries
// hold pointers, so a client returned earlier stays valid when the vector grows.
RvHttpClient* RvWebClient::ChooseClient(std::vector<ClientEntry>& vcClients, const char* szUrl) {
    std::string szHost;
    std::string szPath;
    unsigned uPort = 0;
    RvHttpClient::SplitUrl(szUrl, szHost, uPort, szPath);
    for (ClientEntry& e : vcClients)
        if (e.m_szHost == szHost && e.m_uPort == uPort) return e.m_pClient;
    vcClients.push_back(ClientEntry{szHost, uPort, new RvHttpClient()});
    return vcClients.back().m_pClient;
}

int RvWebClient::GetWebsiteContent(const char* szUrl, char* pReply, int iReplyCap, int& iReplyLen,
                                   const char* pPacket, int iPacketLen, RvHttpClient* pClient) {
    iReplyLen = 0;
    const int iCap = iReplyCap - 1;  // room for the terminating zero
    int iResult = pClient->GetWebsiteContent(szUrl, pReply, iCap, iReplyLen, pPacket, iPacketLen);
    // Only an empty body leads to a retry; other results go back to the caller as they are. Hex
    // mode is not switched off again here, so later posts through this client start in it, and an
    // empty body then goes straight to the TCP fallback.
    if (iResult == RvHttpClient::HTTP_EMPTY_BODY && iPacketLen > 0 && !pClient->IsUseHexMode()) {
        pClient->SetUseHexMode(true);
        iResult = pClient->GetWebsiteContent(szUrl, pReply, iCap, iReplyLen, pPacket, iPacketLen);
    }
    if (iResult == RvHttpClient::HTTP_EMPTY_BODY && iPacketLen > 0) {
        // The address is copied so that the lock is not held during the TCP exchange, which can
        // last seconds.
        m_TcpInfoLock.Lock();
        const std::string szTcpHost = m_szTcpHost;
        const int iTcpPort = m_iTcpPort;
        m_TcpInfoLock.UnLock();
        if (!szTcpHost.empty() && iTcpPort > 0) {
            TcpClientSock tcp(TCP_NODE_ID, nullptr, TCP_BUF_SIZE, TCP_BUF_SIZE);
            iReplyLen = 0;
            const int iTcp = tcp.BlockGetTcpMsg(szTcpHost.c_str(), iTcpPort, pPacket, iPacketLen, pReply, iCap,
                                                iReplyLen);
            iResult = iTcp == 0 ? WEB_TCP_OK : WEB_TCP_FAIL;
            if (iResult != WEB_TCP_OK) iReplyLen = 0;
        }
    }
    // The length is used as an index for the terminating zero, so a value outside 0 to iCap is
    // reset first.
    if (iReplyLen < 0 || iReplyLen > iCap) iReplyLen = 0;
    if (pReply && iReplyCap > 0) pReply[iReplyLen] = 0;
    return iResult;
}

int RvWebClient::BlockGetWebsiteContent(const char* szUrl, char* pReply, int iReplyCap, int& iReplyLen,
                                        char* pRecord, int iRecordLen) {
    iReplyLen = 0;
    if (!szUrl || !strstr(szUrl, "http")) return WEB_NO_HTTP;
    if (!pReply) iReplyCap = 0;
    std::vector<char> vcPacket;
    GetHttpMD5Packet(pRecord, iRecordLen, vcPacket);
    // Remembered for GetLastBlockConnectIP; the worker's clients do not show up there.
    m_pLastBlockClient = ChooseClient(m_vcBlockClients, szUrl);
    return GetWebsiteContent(szUrl, pReply, iReplyCap, iReplyLen, vcPacket.data(), static_cast<int>(vcPacket.size()),
                             m_pLastBlockClient);
}

void RvWebClient::AsyncGetWebsiteContent(const char* szUrl, RvGameLayer* pLayer, int iReqID, char* pRecord,
                                         int iRecordLen) {
    if (!szUrl || !strstr(szUrl, "http")) return;
    AsyncHttpReq req;
    req.m_szURL = szUrl;
    // The record is copied into the request here, so the caller may release its buffer on return.
    GetHttpMD5Packet(pRecord, iRecordLen, req.m_vcPacket);
    req.m_pLayer = pLayer;
    req.m_iReqID = iReqID;
    if (pLayer) pLayer->SetWaitAsyncHttpRes(true);
    m_AsyncReqLock.Lock();
    m_vcAsyncHttpReq.push_back(req);
    m_AsyncReqLock.UnLock();
}

// Clears the layer pointers but leaves the entries in place, because the worker expects the
// request it is posting to remain at the front. FinishFrontRequest then finds that request without
// a layer and drops its reply.
void RvWebClient::AsyncRvGameLayerDestory(RvGameLayer* pLayer) {
    if (!pLayer) return;
    m_AsyncReqLock.Lock();
    for (AsyncHttpReq& req : m_vcAsyncHttpReq)
        if (req.m_pLayer == pLayer) req.m_pLayer = nullptr;
    m_AsyncReqLock.UnLock();
    m_AsyncResLock.Lock();
    for (AsyncHttpRes& res : m_vcAsyncHttpRes)
        if (res.m_pLayer == pLayer) res.m_pLayer = nullptr;
    m_AsyncResLock.UnLock();
}

void RvWebClient::SetBlockConnectionKeepAlive(int iSeconds) {
    for (ClientEntry& e : m_vcBlockClients) e.m_pClient->SetConnectiongKeepAlive(iSeconds);
}

void RvWebClient::SetAnsyConnectionKeepAlive(int iSeconds) {
    // The value is stored before the flag, so a worker that sees the flag also reads the new
    // value.
    m_iAsyncKeepAlive = iSeconds;
    m_bAsyncKeepAliveChanged = true;
}

const char* RvWebClient::GetLastBlockConnectIP() const {
    return m_pLastBlockClient ? m_pLastBlockClient->GetLastConnectIP() : "";
}

// Copies the front request without removing it, so that it can still be cancelled while it is
// being posted. Requests without a layer are removed unsent on the way.
bool RvWebClient::TakeFrontRequest(AsyncHttpReq& req) {
    for (;;) {
        m_AsyncReqLock.Lock();
        if (m_vcAsyncHttpReq.empty()) {
            m_AsyncReqLock.UnLock();
            return false;
        }
        if (m_vcAsyncHttpReq.front().m_pLayer) {
            req = m_vcAsyncHttpReq.front();
            m_AsyncReqLock.UnLock();
            return true;
        }
        m_vcAsyncHttpReq.pop_front();
        m_AsyncReqLock.UnLock();
    }
}

// May only follow a successful TakeFrontRequest. New requests join at the back and the worker
// alone removes them, so the front is still the request just posted.
void RvWebClient::FinishFrontRequest(const char* pReply, int iReplyLen, int iResult) {
    AsyncHttpRes res;
    m_AsyncReqLock.Lock();
    AsyncHttpReq& front = m_vcAsyncHttpReq.front();
    const bool bCancelled = front.m_pLayer == nullptr;
    if (!bCancelled) {
        res.m_szURL.swap(front.m_szURL);
        res.m_vcData.assign(pReply, pReply + iReplyLen);
        // The zero ends the text for the layer but is not counted: a 5-byte reply is stored as 6
        // bytes with m_iLen 5.
        res.m_vcData.push_back(0);
        res.m_iLen = iReplyLen;
        res.m_iResult = iResult;
        res.m_pLayer = front.m_pLayer;
        res.m_iReqID = front.m_iReqID;
    }
    m_vcAsyncHttpReq.pop_front();
    m_AsyncReqLock.UnLock();
    if (bCancelled) return;
    m_AsyncResLock.Lock();
    m_vcAsyncHttpRes.push_back(res);
    m_AsyncResLock.UnLock();
    // The timer's schedule is changed on the engine thread only.
    VxScheduler::sharedScheduler()->postToEngineThread(
        [this] { VxScheduler::sharedScheduler()->resumeTarget(this); });
}

void RvWebClient::Run() {
    for (;;) {
        AsyncHttpReq req;
        if (!TakeFrontRequest(req)) {
            usleep(kWorkerSleepUs);
            continue;
        }
        // Reading and clearing the flag is one step, so a change that arrives later sets it again
        // for the next request.
        if (m_bAsyncKeepAliveChanged.exchange(false)) {
            const int iSeconds = m_iAsyncKeepAlive;
            for (ClientEntry& e : m_vcWorkerClients) e.m_pClient->SetConnectiongKeepAlive(iSeconds);
        }
        RvHttpClient* pClient = ChooseClient(m_vcWorkerClients, req.m_szURL.c_str());
        int iReplyLen = 0;
        const int iResult = GetWebsiteContent(req.m_szURL.c_str(), m_szWorkerReply, ASYNC_REPLY_BUF, iReplyLen,
                                              req.m_vcPacket.data(), static_cast<int>(req.m_vcPacket.size()),
                                              pClient);
        FinishFrontRequest(m_szWorkerReply, iReplyLen, iResult);
        usleep(kWorkerSleepUs);
    }
}

void RvWebClient::OnVexoSchedulerTimer(float dt) {
    (void)dt;
    AsyncHttpRes res;
    bool bHave = false;
    m_AsyncResLock.Lock();
    if (!m_vcAsyncHttpRes.empty()) {
        // The reply is taken out under the lock and delivered after its release, so the callback
        // can queue requests or cancel a layer without meeting a held lock.
        res = m_vcAsyncHttpRes.front();
        m_vcAsyncHttpRes.pop_front();
        bHave = true;
    }
    m_AsyncResLock.UnLock();
    if (bHave && res.m_pLayer) {
        // Cleared before the callback, since a callback that sends another request sets the flag
        // again and that must last.
        res.m_pLayer->SetWaitAsyncHttpRes(false);
        res.m_pLayer->CallBackAsyncHttpRes(res.m_vcData.data(), res.m_iLen, &res.m_szURL[0], res.m_iReqID,
                                           res.m_iResult);
    }
    // Checked again because replies may have arrived during the callback. One queued after this
    // check is not stranded: the worker posts a resume after queueing it, and that runs on this
    // thread after the pause.
    m_AsyncResLock.Lock();
    const bool bEmpty = m_vcAsyncHttpRes.empty();
    m_AsyncResLock.UnLock();
    if (bEmpty) VxScheduler::sharedScheduler()->pauseTarget(this);
}
