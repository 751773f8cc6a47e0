#ifndef RV_HTTP_CLIENT_H
#define RV_HTTP_CLIENT_H

#include <sys/select.h>
#include <sys/time.h>

#include <atomic>
#include <map>
#include <string>

#include "IFileDownloader.h"

// Blocking HTTP/1.0 client on raw sockets: one call sends one request (POST with a binary body, or
// GET) and gathers the whole reply body into a buffer or streams it into a download sink. Keeps one
// connection open between calls to the same host. One thread at a time; Stop from any thread.
class RvHttpClient {
public:
    enum {
        HTTP_OK = 0,
        HTTP_NO_HTTP = 1,        // given by callers before any request
        HTTP_RESOLVE_FAIL = 2,   // name unresolved, or socket not created or set up
        HTTP_CONNECT_FAIL = 3,
        HTTP_SEND_FAIL = 4,
        HTTP_HEADER_FAIL = 5,    // failed or closed before the header block ended, or header too long
        HTTP_BAD_STATUS = 6,
        HTTP_BODY_FAIL = 7,      // failed or closed during the body, or the body does not fit
        HTTP_TIMEOUT = 8,
        HTTP_FOUND = 9,          // "302 Found"
        HTTP_EMPTY_BODY = 10,
        HTTP_STOPPED = 11,
    };
    enum {
        RECV_BLOCK = 4096,
        HEADER_BUF = 1024,
        HEADER_OPEN_MAX = 512,   // header bytes allowed before the blank line has arrived
        HEX_BUF = 40960,
        SOCKET_TIMEOUT_SEC = 10,
        REPLY_LIMIT_SEC = 6,
        SHORT_REPLY_MAX = 4095,  // announced lengths up to this are bound by the reply limit
        DEFAULT_KEEP_ALIVE = 15,
        LAST_IP_MAX = 34,
    };

    RvHttpClient();
    virtual ~RvHttpClient();

    // POST when iBodyLen > 0 (in hex mode a GET with the body in the URL), else GET. The body goes
    // into pReply, which holds iReplyCap bytes; a body that does not fit gives HTTP_BODY_FAIL.
    // iReplyLen is the number of body bytes in pReply on return.
    int GetWebsiteContent(const char* szUrl, char* pReply, int iReplyCap, int& iReplyLen, const char* pBody,
                          int iBodyLen);
    // GET whose body goes to the sink, on a fresh connection closed afterwards; iResumeOffset > 0 adds
    // a range header.
    int GetDownloadFile(const char* szUrl, IFileDownloader* pSink, int iResumeOffset);

    void SetUseHexMode(bool bUse);
    bool IsUseHexMode() const { return m_pHexBuf != nullptr; }
    // Seconds an idle connection is kept; 0 closes after every request (and at once).
    void SetConnectiongKeepAlive(int iSeconds);
    // The request in progress ends with HTTP_STOPPED at its next poll.
    void Stop() { m_bStop = true; }

    // Fallback pair for a name that does not resolve or connect; an existing entry stays.
    static void AddDNSInfo(const char* szHost, const char* szIp);
    static const char* GetIpFromMapDns(const char* szHost);
    // Host, port (80 unless named) and path (without its leading "/") of a URL, with or without
    // "http://".
    static void SplitUrl(const std::string& szUrl, std::string& szHost, unsigned& uPort, std::string& szPath);

    const char* GetHostName() const { return m_szHost.c_str(); }
    unsigned GetHostPort() const { return m_uPort; }
    const char* GetLastConnectIP() const { return m_szLastConnectIp; }

    static std::map<std::string, std::string> m_mapDns;

protected:
    // 0 or a result code; after a fallback the host header carries the fallback address.
    int ConnectServer(const std::string& szName, bool bMayFallback);
    int SendHttpReq(const char* pBody, int iBodyLen);
    int TryHttpSendAndRec(const char* pBody, int iBodyLen);
    int PollStep();
    int GetHttpFileSize();
    int TakeBody(const char* pData, int iLen);
    int Request(const char* szUrl, const char* pBody, int iBodyLen);
    bool ParseUrl(const char* szUrl);
    void CloseConnection();
    void SetLastConnect(const char* szText);
    int FailCode() const { return m_iContentLength < 0 ? HTTP_HEADER_FAIL : HTTP_BODY_FAIL; }
    static long GetSeconds();

    std::string m_szUrl;
    std::string m_szHost;
    unsigned m_uPort;
    std::string m_szPath;
    int m_iResumeOffset;
    int m_iSocket;  // -1: no open connection
    char m_szRecvBuf[RECV_BLOCK];
    char m_szHeader[HEADER_BUF];
    int m_iHeaderLen;
    int m_iBodyLen;
    int m_iContentLength;  // -1 until the header block is complete, 0 when it names none
    bool m_bHasLength;     // the header named a length
    bool m_bBodyComplete;
    fd_set m_fdRead;
    fd_set m_fdWrite;
    timeval m_tvSelect;
    char* m_pDest;
    int* m_pDestLen;
    int m_iDestCap;
    std::string m_szConnHost;
    long m_lLastStart;
    long m_lLastRecv;
    int m_iKeepAlive;
    bool m_bServerClose;
    char* m_pHexBuf;
    int m_iSpareLen;
    IFileDownloader* m_pSink;
    std::atomic<bool> m_bStop;
    char m_szLastConnectIp[LAST_IP_MAX + 1];
    std::string m_szHostHeader;

private:
    RvHttpClient(const RvHttpClient&);
    RvHttpClient& operator=(const RvHttpClient&);
};

#endif
