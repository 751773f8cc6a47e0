#ifndef ASYNC_HTTP_REQ_H
#define ASYNC_HTTP_REQ_H

#include <string>
#include <vector>

class RvGameLayer;

// One queued asynchronous web request.
struct AsyncHttpReq {
    std::string m_szURL;
    std::vector<char> m_vcPacket;  // the signed packet; empty: sent without a body
    RvGameLayer* m_pLayer;         // null: cancelled
    int m_iReqID;
};

#endif
