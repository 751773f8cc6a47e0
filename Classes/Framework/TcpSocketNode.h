#ifndef TCP_SOCKET_NODE_H
#define TCP_SOCKET_NODE_H

#include "Proxy.h"

// State of one client connection: descriptor, kept partial frame, pending sends, proxy handshake.
class TcpSocketNode {
public:
    TcpSocketNode(int iKeepSize, int iSendSize);
    ~TcpSocketNode();

    // Drops the kept partial frame, the pending sends and the handshake state.
    void ClearBuffers();

    int m_iSocket;          // 0 or less: not connected
    char* m_pKeepBuf;       // m_iKeepSize bytes
    int m_iKeepSize;
    int m_iKeepLen;
    char* m_pSendBuf;       // m_iSendSize bytes
    int m_iSendSize;
    int m_iSendLen;
    bool m_bProxyHandshake;
    Proxy m_Proxy;

private:
    TcpSocketNode(const TcpSocketNode&);
    TcpSocketNode& operator=(const TcpSocketNode&);
};

#endif
