/*
 * Runs one HTTP exchange at a time over a TCP socket that connects blocking and is then polled
 * non-blocking. Both public request calls choose where the body goes and enter Request, which
 * parses the URL, reuses or opens the connection and calls TryHttpSendAndRec. That sends the
 * request and repeats PollStep, which gathers the header first and then hands body bytes to
 * TakeBody. Destination, resume offset and lengths travel in members, so they must be set before
 * Request. A positive result ends the exchange, while 0 from PollStep only means that polling goes
 * on.
 */
#include "RvHttpClient.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "VxCommon.h"
#include "VxTime.h"

std::map<std::string, std::string> RvHttpClient::m_mapDns;

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes two hex digits per byte into pOut (iCap bytes); an odd count decodes nothing and a non-digit
// stops there. -1 when the decoded bytes do not fit.
int DecodeHex(const char* szHex, char* pOut, int iCap) {
    size_t n = strlen(szHex);
    if (n % 2 != 0) return 0;
    int out = 0;
    for (size_t i = 0; i + 1 < n; i += 2) {
        int hi = HexDigit(szHex[i]);
        int lo = HexDigit(szHex[i + 1]);
        if (hi < 0 || lo < 0) break;
        // Tested after the digits, so text that stops at a non-digit just as the buffer is full
        // still counts as fitting.
        if (out >= iCap) return -1;
        pOut[out++] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace

RvHttpClient::RvHttpClient()
    : m_uPort(80), m_iResumeOffset(0), m_iSocket(-1), m_iHeaderLen(0), m_iBodyLen(0), m_iContentLength(-1),
      m_bHasLength(false), m_bBodyComplete(false), m_pDest(nullptr), m_pDestLen(nullptr), m_iDestCap(0),
      m_lLastStart(0), m_lLastRecv(0), m_iKeepAlive(DEFAULT_KEEP_ALIVE), m_bServerClose(false),
      m_pHexBuf(nullptr), m_iSpareLen(0), m_pSink(nullptr), m_bStop(false) {
    memset(m_szRecvBuf, 0, sizeof(m_szRecvBuf));
    memset(m_szHeader, 0, sizeof(m_szHeader));
    memset(m_szLastConnectIp, 0, sizeof(m_szLastConnectIp));
    FD_ZERO(&m_fdRead);
    FD_ZERO(&m_fdWrite);
    // One poll waits at most 100 microseconds, so the receive loop looks at its time limits and
    // the stop flag often.
    m_tvSelect.tv_sec = 0;
    m_tvSelect.tv_usec = 100;
}

RvHttpClient::~RvHttpClient() {
    CloseConnection();
    delete[] m_pHexBuf;
}

long RvHttpClient::GetSeconds() {
    vx_timeval tv;
    VxTime::gettimeofdayVx(&tv, nullptr);
    return tv.tv_sec;
}

// The hex buffer doubles as the mode flag: it exists exactly while hex mode is on. Repeating the
// current setting changes nothing.
void RvHttpClient::SetUseHexMode(bool bUse) {
    if (bUse && !m_pHexBuf) {
        m_pHexBuf = new char[HEX_BUF];
        memset(m_pHexBuf, 0, HEX_BUF);
    } else if (!bUse && m_pHexBuf) {
        delete[] m_pHexBuf;
        m_pHexBuf = nullptr;
    }
}

void RvHttpClient::SetConnectiongKeepAlive(int iSeconds) {
    m_iKeepAlive = iSeconds;
    if (iSeconds == 0) CloseConnection();
}

void RvHttpClient::AddDNSInfo(const char* szHost, const char* szIp) {
    if (!szHost || !szIp) return;
    m_mapDns.insert(std::make_pair(std::string(szHost), std::string(szIp)));
}

const char* RvHttpClient::GetIpFromMapDns(const char* szHost) {
    if (!szHost) return nullptr;
    std::map<std::string, std::string>::const_iterator it = m_mapDns.find(szHost);
    // The pointer refers to the string inside the map, so it holds only as long as that entry
    // does.
    return it == m_mapDns.end() ? nullptr : it->second.c_str();
}

void RvHttpClient::CloseConnection() {
    if (m_iSocket >= 0) close(m_iSocket);
    // Resetting to -1 makes a second call harmless and tells Request that it has to connect.
    m_iSocket = -1;
}

void RvHttpClient::SetLastConnect(const char* szText) {
    memset(m_szLastConnectIp, 0, sizeof(m_szLastConnectIp));
    // Copies at most 34 characters into the zeroed 35-byte array, so the text stays terminated and
    // a longer name is cut.
    strncpy(m_szLastConnectIp, szText, LAST_IP_MAX);
}

void RvHttpClient::SplitUrl(const std::string& szUrl, std::string& szHost, unsigned& uPort, std::string& szPath) {
    uPort = 80;
    size_t prefix = szUrl.compare(0, 7, "http://") == 0 ? 7 : 0;
    size_t slash = szUrl.find('/', prefix + 1);
    if (slash == std::string::npos) {
        szHost = szUrl.substr(prefix);
        szPath.clear();
    } else {
        szHost = szUrl.substr(prefix, slash - prefix);
        szPath = szUrl.substr(slash + 1);
    }
    size_t colon = szHost.find(':');
    if (colon != std::string::npos) {
        // Text without digits after the colon gives port 0, which ConnectServer refuses.
        uPort = static_cast<unsigned>(strtoul(szHost.c_str() + colon + 1, nullptr, 10));
        szHost.erase(colon);
    }
}

bool RvHttpClient::ParseUrl(const char* szUrl) {
    m_szUrl = szUrl ? szUrl : "";
    // Plain HTTP only: an https URL is refused rather than sent unprotected.
    if (m_szUrl.compare(0, 8, "https://") == 0) {
        m_szHost.clear();
        m_szPath.clear();
        m_uPort = 80;
        return false;
    }
    SplitUrl(m_szUrl, m_szHost, m_uPort, m_szPath);
    return true;
}

// Resolves the name, connects and stores the socket only when all of the setup has succeeded; a
// failing path closes its own descriptor and leaves m_iSocket at -1. The fallback address is tried
// through one recursive call whose bMayFallback is false, so it cannot recurse again.
int RvHttpClient::ConnectServer(const std::string& szName, bool bMayFallback) {
    CloseConnection();
    SetLastConnect(szName.c_str());
    if (m_uPort == 0 || m_uPort > 0xffff) return HTTP_RESOLVE_FAIL;
    const char* szFallback = bMayFallback ? GetIpFromMapDns(szName.c_str()) : nullptr;

    sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<uint16_t>(m_uPort));
    bool bResolved = false;
    // A literal IPv4 address skips the name lookup. bResolved then stays false, so a failed
    // connect to it does not use the fallback table.
    if (inet_pton(AF_INET, szName.c_str(), &sa.sin_addr) != 1) {
        addrinfo hints;
        memset(&hints, 0, sizeof(hints));
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* res = nullptr;
        if (getaddrinfo(szName.c_str(), nullptr, &hints, &res) != 0 || !res) {
            if (szFallback) return ConnectServer(szFallback, false);
            return HTTP_RESOLVE_FAIL;
        }
        // Only the first address of the list is used, and it must be copied out before the list is
        // freed.
        sa.sin_addr = reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr;
        freeaddrinfo(res);
        bResolved = true;
        char szIp[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &sa.sin_addr, szIp, sizeof(szIp))) SetLastConnect(szIp);
    }

    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return HTTP_RESOLVE_FAIL;
    int on = 1;
    timeval tv;
    tv.tv_sec = SOCKET_TIMEOUT_SEC;
    tv.tv_usec = 0;
    // The poll selects on the descriptor, so it must fit in an fd_set.
    if (fd >= FD_SETSIZE || setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof(tv)) != 0) {
        close(fd);
        return HTTP_RESOLVE_FAIL;
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0) {
        close(fd);
        if (bResolved && szFallback) return ConnectServer(szFallback, false);
        return HTTP_CONNECT_FAIL;
    }
    int flags = -1;
    // Non-blocking mode comes after connect: a non-blocking connect would normally return before
    // finishing and be taken for a failure here.
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) != 0 || (flags = fcntl(fd, F_GETFL, 0)) < 0 ||
        fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        close(fd);
        return HTTP_RESOLVE_FAIL;
    }
    m_iSocket = fd;
    m_szHostHeader = szName;
    return HTTP_OK;
}

// Builds the complete request as one string and sends it. Null or negative-length bodies count as
// empty, which makes the request a GET.
int RvHttpClient::SendHttpReq(const char* pBody, int iBodyLen) {
    static const char kHex[] = "0123456789ABCDEF";
    if (iBodyLen < 0 || !pBody) iBodyLen = 0;
    std::string req;
    if (iBodyLen > 0 && m_pHexBuf) {
        // In hex mode the body moves into the URL: bytes 0x1f 0xa0 become "?v=1FA0".
        req = "GET /" + m_szPath + "?v=";
        for (int i = 0; i < iBodyLen; ++i) {
            unsigned char c = static_cast<unsigned char>(pBody[i]);
            req += kHex[c >> 4];
            req += kHex[c & 15];
        }
        req += " HTTP/1.0";
        // The body is already in the URL, so the announced length must be 0 and nothing may follow
        // the header.
        iBodyLen = 0;
    } else {
        req = (iBodyLen > 0 ? "POST /" : "GET /") + m_szPath + " HTTP/1.0";
    }
    char szLine[64];
    req += "\r\nHost:" + m_szHostHeader;
    snprintf(szLine, sizeof(szLine), "\r\nContent-Length:%d", iBodyLen);
    req += szLine;
    req += "\r\nContent-type:application/octet-stream";
    req += "\r\nAccept:*/*";
    req += "\r\nUser-Agent:Mozilla/5.0 (compatible; MSIE 7.0; Windows NT 5.1)";
    req += "\r\nConnection:Keep-Alive";
    if (m_iResumeOffset > 0) {
        // An offset of 1000 asks for "bytes=1000-", everything from that byte on.
        snprintf(szLine, sizeof(szLine), "\r\nRange: bytes=%d-", m_iResumeOffset);
        req += szLine;
    }
    req += "\r\nCache-Control:no-cache\r\n\r\n";
    req.append(pBody ? pBody : "", static_cast<size_t>(iBodyLen));

    // The socket is non-blocking: a full send buffer waits for room up to the send time-out.
    size_t sent = 0;
    while (sent < req.size()) {
        ssize_t n = send(m_iSocket, req.data() + sent, req.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            // send may accept only part of the data; the next round continues behind it.
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            FD_ZERO(&m_fdWrite);
            FD_SET(m_iSocket, &m_fdWrite);
            timeval tv;
            tv.tv_sec = SOCKET_TIMEOUT_SEC;
            tv.tv_usec = 0;
            int r = select(m_iSocket + 1, nullptr, &m_fdWrite, nullptr, &tv);
            // Room in the buffer or an interrupted wait tries again; a select that times out
            // returns 0 and falls through to the failure.
            if (r > 0 || (r < 0 && errno == EINTR)) continue;
        }
        return HTTP_SEND_FAIL;
    }
    return HTTP_OK;
}

// Judges the status from the stored header block and extracts the body length. PollStep calls it
// once per reply, when the blank line has arrived.
int RvHttpClient::GetHttpFileSize() {
    // Leaving -1 marks the header as complete, which also turns FailCode from a header failure
    // into a body failure.
    m_iContentLength = 0;
    if (strstr(m_szHeader, "200 OK") || strstr(m_szHeader, "206 Partial Content")) {
        const char* szLen = strstr(m_szHeader, "Content-Length");
        if (szLen) {
            // The value follows the colon after optional blanks.
            const char* p = szLen + strlen("Content-Length");
            if (*p == ':') {
                ++p;
                while (*p == ' ' || *p == '\t') ++p;
                if (*p >= '0' && *p <= '9') {
                    long v = strtol(p, nullptr, 10);
                    // long can be wider than int, so larger values are capped at the int maximum.
                    m_iContentLength = v > 0x7fffffffL ? 0x7fffffff : static_cast<int>(v);
                    // Separates an announced length of 0 from no length at all; m_iContentLength
                    // is 0 in both cases.
                    m_bHasLength = true;
                }
            }
        }
        if (strstr(m_szHeader, "Connection: close")) m_bServerClose = true;
        // The sink learns the size before any data, and gets 0 when the header gave no length.
        if (m_pSink) m_pSink->CallBackFileSize(m_iContentLength);
        return HTTP_OK;
    }
    if (strstr(m_szHeader, "302 Found")) return HTTP_FOUND;
    VxLog("get size error url[%s]", m_szUrl.c_str());
    VxLog("%s", m_szHeader);
    return HTTP_BAD_STATUS;
}

// Delivers one piece of the body to the sink or, without a sink, appends it to the destination
// buffer. Having neither is a body failure as soon as there are bytes to store.
int RvHttpClient::TakeBody(const char* pData, int iLen) {
    // Bytes beyond an announced length are not part of this reply.
    if (m_bHasLength && iLen > m_iContentLength - m_iBodyLen) iLen = m_iContentLength - m_iBodyLen;
    if (iLen <= 0) return HTTP_OK;
    if (m_pSink) {
        m_pSink->CallBackFileData(pData, iLen);
    } else if (m_pDest) {
        // Comparing with the remaining room avoids an overflowing sum. A block that does not fit
        // is refused whole, though earlier blocks remain in the buffer.
        if (iLen > m_iDestCap - m_iBodyLen) return HTTP_BODY_FAIL;
        memcpy(m_pDest + m_iBodyLen, pData, static_cast<size_t>(iLen));
    } else {
        return HTTP_BODY_FAIL;
    }
    m_iBodyLen += iLen;
    return HTTP_OK;
}

// Does at most one receive. Returns 0 when the loop should go on, also when nothing arrived or a
// signal interrupted the call, and a positive code when the exchange has failed.
int RvHttpClient::PollStep() {
    if (m_iSocket < 0) return FailCode();
    FD_ZERO(&m_fdRead);
    FD_SET(m_iSocket, &m_fdRead);
    // select may change its time-out argument, so it gets a copy.
    timeval tv = m_tvSelect;
    int r = select(m_iSocket + 1, &m_fdRead, nullptr, nullptr, &tv);
    if (r < 0) return errno == EINTR ? HTTP_OK : FailCode();
    if (r == 0) return HTTP_OK;

    ssize_t n = recv(m_iSocket, m_szRecvBuf, RECV_BLOCK, 0);
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? HTTP_OK : FailCode();
    // Zero bytes means that the server has closed its side of the connection.
    if (n == 0) {
        if (m_iContentLength >= 0 && !m_bHasLength) {
            // Without a named length the body runs to the end of the stream.
            if (m_iBodyLen > 0 || !m_bServerClose) {
                m_bBodyComplete = true;
                // The stream has ended, so the connection must not be kept for the next request.
                m_bServerClose = true;
                return HTTP_OK;
            }
        }
        return FailCode();
    }
    m_lLastRecv = GetSeconds();

    const char* pBody = m_szRecvBuf;
    int iBody = static_cast<int>(n);
    if (m_iContentLength < 0) {
        // The blank line can be split between two receives, so the search runs over the stored
        // header bytes plus the new block.
        std::string joined(m_szHeader, static_cast<size_t>(m_iHeaderLen));
        joined.append(m_szRecvBuf, static_cast<size_t>(n));
        size_t end = joined.find("\r\n\r\n");
        if (end == std::string::npos) {
            // The 512-byte limit for an unfinished header also guarantees that the copy and its
            // terminator fit in m_szHeader.
            if (joined.size() > HEADER_OPEN_MAX) return HTTP_HEADER_FAIL;
            memcpy(m_szHeader, joined.data(), joined.size());
            m_iHeaderLen = static_cast<int>(joined.size());
            m_szHeader[m_iHeaderLen] = 0;
            return HTTP_OK;
        }
        size_t block = end + 4;
        // One byte is reserved for the terminator, so a finished header may hold at most 1023
        // bytes.
        if (block + 1 > HEADER_BUF) return HTTP_HEADER_FAIL;
        memcpy(m_szHeader, joined.data(), block);
        m_szHeader[block] = 0;
        m_iHeaderLen = static_cast<int>(block);
        int code = GetHttpFileSize();
        if (code != HTTP_OK) return code;
        // With an announced length of 0 no body byte will come, and the loop's own length test
        // needs a positive length.
        if (m_bHasLength && m_iContentLength == 0) m_bBodyComplete = true;
        // Header bytes inside this block: with 300 stored, 500 received and the header ending at
        // 450, skip is 450 - (800 - 500) = 150, leaving 350 body bytes.
        size_t skip = block - (joined.size() - static_cast<size_t>(n));
        pBody = m_szRecvBuf + skip;
        iBody = static_cast<int>(n) - static_cast<int>(skip);
    }
    return TakeBody(pBody, iBody);
}

int RvHttpClient::TryHttpSendAndRec(const char* pBody, int iBodyLen) {
    m_bServerClose = false;
    int result = SendHttpReq(pBody, iBodyLen);
    if (result == HTTP_OK) {
        // Reply state is cleared for each attempt, so a retry does not append to the header or
        // body count of the failed one.
        m_iHeaderLen = 0;
        m_iBodyLen = 0;
        m_iContentLength = -1;
        m_bHasLength = false;
        memset(m_szHeader, 0, sizeof(m_szHeader));
        m_bBodyComplete = false;
        long start = GetSeconds();
        m_lLastRecv = start;
        for (;;) {
            result = PollStep();
            if (result > 0) break;
            // Completion is tested before the time limits and the stop flag, so a reply that has
            // just finished counts as received.
            if (m_bBodyComplete || (m_iContentLength > 0 && m_iBodyLen == m_iContentLength)) {
                // Written only on completion; after a failure the caller's length keeps the 0 it
                // was given earlier.
                if (m_pDestLen) *m_pDestLen = m_iBodyLen;
                result = m_iBodyLen == 0 ? HTTP_EMPTY_BODY : HTTP_OK;
                break;
            }
            long now = GetSeconds();
            // A long announced body is bound by the socket time-out between blocks instead.
            if (m_iContentLength <= SHORT_REPLY_MAX ? now - start > REPLY_LIMIT_SEC
                                                     : now - m_lLastRecv > SOCKET_TIMEOUT_SEC) {
                result = HTTP_TIMEOUT;
                break;
            }
            if (m_bStop) {
                result = HTTP_STOPPED;
                break;
            }
        }
    }
    // After a failure, unread bytes of this reply could still arrive and would be taken for the
    // start of the next one, so the connection is dropped.
    if (result != HTTP_OK || m_iKeepAlive == 0 || m_bServerClose) CloseConnection();
    return result;
}

int RvHttpClient::Request(const char* szUrl, const char* pBody, int iBodyLen) {
    if (!ParseUrl(szUrl)) {
        CloseConnection();
        return HTTP_RESOLVE_FAIL;
    }
    long now = GetSeconds();
    // The age runs from the start of the previous request: with 15 seconds, one started at 100 is
    // reused at 114 and closed at 115.
    if (m_iSocket >= 0 && (m_szConnHost != m_szHost || now - m_lLastStart >= m_iKeepAlive)) CloseConnection();
    bool bReused = m_iSocket >= 0;
    if (!bReused) {
        int code = ConnectServer(m_szHost, true);
        if (code > 0) return code;
    }
    m_szConnHost = m_szHost;
    m_lLastStart = now;
    int result = TryHttpSendAndRec(pBody, iBodyLen);
    // A kept connection may have been closed by the server while idle, so any result but HTTP_OK
    // gets one more attempt on a new connection. A connection opened by this call gets no second
    // attempt.
    if (result != HTTP_OK && bReused) {
        CloseConnection();
        int code = ConnectServer(m_szHost, true);
        if (code > 0) return code;
        result = TryHttpSendAndRec(pBody, iBodyLen);
    }
    return result;
}

int RvHttpClient::GetWebsiteContent(const char* szUrl, char* pReply, int iReplyCap, int& iReplyLen,
                                    const char* pBody, int iBodyLen) {
    m_iResumeOffset = 0;
    // Clears an earlier stop request, so Stop affects only a request already running.
    m_bStop = false;
    m_pSink = nullptr;
    iReplyLen = 0;
    if (!pBody) iBodyLen = 0;
    if (iReplyCap < 0 || (!pReply && iReplyCap > 0)) iReplyCap = 0;
    // Hex replies are expected only for requests that carry a body; a plain GET goes straight into
    // pReply even in hex mode.
    bool bHex = m_pHexBuf && iBodyLen > 0;
    if (bHex) {
        m_iSpareLen = 0;
        m_pDest = m_pHexBuf;
        m_pDestLen = &m_iSpareLen;
        m_iDestCap = HEX_BUF - 1;  // room for the terminating zero
    } else {
        m_pDest = pReply;
        m_pDestLen = &iReplyLen;
        m_iDestCap = iReplyCap;
    }
    int result = Request(szUrl, pBody, iBodyLen);
    if (bHex) {
        // The spare length is still 0 if the reply did not complete, so a partial hex reply
        // decodes to nothing. A complete "4869" gives the two bytes "Hi".
        m_pHexBuf[m_iSpareLen] = 0;
        int n = DecodeHex(m_pHexBuf, pReply, iReplyCap);
        if (n < 0) {
            n = 0;
            // An earlier failure code is kept; the overflow is reported only when the request
            // itself succeeded.
            if (result == HTTP_OK) result = HTTP_BODY_FAIL;
        }
        iReplyLen = n;
    }
    // These point into the caller's memory, which may be gone by the next call.
    m_pDest = nullptr;
    m_pDestLen = nullptr;
    m_iDestCap = 0;
    return result;
}

int RvHttpClient::GetDownloadFile(const char* szUrl, IFileDownloader* pSink, int iResumeOffset) {
    m_bStop = false;
    m_iResumeOffset = iResumeOffset;
    m_pSink = pSink;
    m_pDest = nullptr;
    m_iSpareLen = 0;
    m_pDestLen = &m_iSpareLen;
    m_iDestCap = 0;
    // Forces a fresh connection, so the retry for reused ones in Request cannot run and the sink
    // never gets the start of a body twice.
    CloseConnection();
    int result = Request(szUrl, nullptr, 0);
    CloseConnection();
    m_pSink = nullptr;
    m_pDestLen = nullptr;
    m_iResumeOffset = 0;
    return result;
}
