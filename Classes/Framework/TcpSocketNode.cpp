/*
 * Allocates and frees the two fixed buffers of one connection; ClearBuffers only zeroes their fill
 * counts and the handshake flag, leaving the descriptor as it was.
 */
#include "TcpSocketNode.h"

TcpSocketNode::TcpSocketNode(int iKeepSize, int iSendSize)
    : m_iSocket(0), m_pKeepBuf(new char[iKeepSize]), m_iKeepSize(iKeepSize), m_iKeepLen(0),
      m_pSendBuf(new char[iSendSize]), m_iSendSize(iSendSize), m_iSendLen(0), m_bProxyHandshake(false) {}

TcpSocketNode::~TcpSocketNode() {
    delete[] m_pKeepBuf;
    delete[] m_pSendBuf;
}

void TcpSocketNode::ClearBuffers() {
    m_iKeepLen = 0;
    m_iSendLen = 0;
    m_bProxyHandshake = false;
}
