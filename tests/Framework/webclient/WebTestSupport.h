#ifndef WEB_TEST_SUPPORT_H
#define WEB_TEST_SUPPORT_H

#include <string>
#include <vector>

#include "RvGameLayer.h"

// One reply handed to a test layer.
struct WebDelivery {
    std::string m_szLayer;
    std::string m_szData;   // iLen bytes
    bool m_bTerminated;     // a zero byte follows them
    std::string m_szURL;
    int m_iReqID;
    int m_iResult;
    bool m_bWaiting;        // the layer's waiting flag during the call
    int m_iFrame;
};

// Records every reply it gets, with the frame it came on, in a list that outlives the layer.
class WebTestLayer : public RvGameLayer {
public:
    WebTestLayer(const char* szName, std::vector<WebDelivery>* pLog, const int* pFrame)
        : m_szName(szName), m_pLog(pLog), m_pFrame(pFrame) {}
    void CallBackAsyncHttpRes(char* pData, int iLen, char* szURL, int iReqID, int iResult) override;

private:
    std::string m_szName;
    std::vector<WebDelivery>* m_pLog;
    const int* m_pFrame;
};

// A request as the server reads it: the head up to the blank line, then the body its
// Content-Length names. Empty on close or timeout.
std::string WebReadRequest(int fd, int timeoutMs = 5000);
// The first line of a recorded request, and the bytes after its head.
std::string WebRequestLine(const std::string& req);
std::string WebRequestBody(const std::string& req);
// "HTTP/1.0 200 OK" with a Content-Length and the body; the connection stays open.
std::string WebOkReply(const std::string& body);
std::string WebHexUpper(const std::string& bytes);

#endif
