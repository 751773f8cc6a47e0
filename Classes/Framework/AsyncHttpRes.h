#ifndef ASYNC_HTTP_RES_H
#define ASYNC_HTTP_RES_H

#include <string>
#include <vector>

class RvGameLayer;

// One asynchronous web reply waiting for delivery on the engine thread.
struct AsyncHttpRes {
    std::string m_szURL;
    std::vector<char> m_vcData;  // the reply bytes and a terminating zero
    int m_iLen;
    int m_iResult;
    RvGameLayer* m_pLayer;       // null: cancelled
    int m_iReqID;
};

#endif
