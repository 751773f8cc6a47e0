/*
 * Lets a test play the HTTP server by hand: it reads a raw request from a socket, splits it and
 * builds a reply, while the layer logs each answer the client side delivers.
 */
#include "webclient/WebTestSupport.h"

#include <stdlib.h>

#include "net/NetTestPeer.h"

void WebTestLayer::CallBackAsyncHttpRes(char* pData, int iLen, char* szURL, int iReqID, int iResult) {
    WebDelivery d;
    d.m_szLayer = m_szName;
    d.m_szData.assign(pData, static_cast<size_t>(iLen));
    // Reads one byte past the payload, so the caller's buffer must hold at least iLen + 1 bytes.
    d.m_bTerminated = pData[iLen] == 0;
    d.m_szURL = szURL;
    d.m_iReqID = iReqID;
    d.m_iResult = iResult;
    d.m_bWaiting = GetWaitAsyncHttpRes();
    d.m_iFrame = *m_pFrame;
    m_pLog->push_back(d);
}

std::string WebReadRequest(int fd, int timeoutMs) {
    std::string req;
    // Reading byte by byte stops exactly after the blank line and leaves the body in the socket.
    while (req.size() < 4 || req.compare(req.size() - 4, 4, "\r\n\r\n") != 0) {
        std::string c = NetReadExact(fd, 1, timeoutMs);
        if (c.empty()) return std::string();
        req += c;
    }
    size_t at = req.find("Content-Length:");
    // 15 is the length of "Content-Length:"; strtoul skips the space after it, and without the
    // header the body counts as empty.
    size_t len = at == std::string::npos ? 0 : strtoul(req.c_str() + at + 15, nullptr, 10);
    std::string body = NetReadExact(fd, len, timeoutMs);
    if (body.size() != len) return std::string();
    return req + body;
}

std::string WebRequestLine(const std::string& req) { return req.substr(0, req.find("\r\n")); }

std::string WebRequestBody(const std::string& req) {
    size_t end = req.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : req.substr(end + 4);
}

std::string WebOkReply(const std::string& body) {
    return "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string WebHexUpper(const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}
