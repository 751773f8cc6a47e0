#ifndef I_NET_LOGIC_H
#define I_NET_LOGIC_H

// Owner of a TCP client: told of closed connections and of every received frame.
class INetLogic {
public:
    // The connection of this node was closed: reason 0 by a failure or the peer, 1 on request.
    virtual void CallbackDelSocketNode(int iNodeID, int iReason);
    // One complete frame's payload; 1 goes on, anything else closes the connection.
    virtual unsigned char CallbackTCPReadData(int iNodeID, char* pData, int iLen);
    virtual ~INetLogic();
};

#endif
