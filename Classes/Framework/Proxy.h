#ifndef PROXY_H
#define PROXY_H

#include <stdint.h>

#include <string>

enum __ProxyType__ {
    PROXY_NONE = -1,
    PROXY_SOCKS4 = 0,  // 4a when a destination host name is given
    PROXY_SOCKS5 = 1,
    PROXY_HTTP = 2,
};

// Client side of the SOCKS 4/4a, SOCKS 5 (RFC 1928/1929) and HTTP CONNECT handshakes: fed the
// proxy's reply bytes, answers with the next packet to send (in the packet buffer), a request
// for more bytes, completion or a failure code. Does no input or output itself.
class Proxy {
public:
    enum {
        TEXT_SIZE = 256,
        PACKET_SIZE = 2048,
    };
    enum {
        RESULT_DONE = 0,
        RESULT_BAD_REPLY = -1,
        RESULT_NO_DATA = -2,
        RESULT_WAIT = -3,
        RESULT_AUTH_REFUSED = -4,
        RESULT_REQUEST_REFUSED = -5,
        RESULT_NO_HOST = -6,
    };

    Proxy();
    virtual ~Proxy();

    // Destination by host name (SOCKS 4a for type 0); null or empty texts stay empty.
    void Initialize(__ProxyType__ type, bool bConnect, const char* szHost, uint16_t port, const char* szUser,
                    const char* szPwd);
    // Destination by IPv4 address (the four bytes in network order), without a host name.
    void Initialize(__ProxyType__ type, bool bConnect, uint32_t addr, uint16_t port, const char* szUser,
                    const char* szPwd);

    char* GetPacketBuff() { return m_szPacket; }

    // > 0: a packet of that many bytes is ready to send; 0: complete; < 0: RESULT_... codes.
    // Called first with no data for the first packet, then with each block of reply bytes.
    int MakePacket(const char* pData, int iLen);

    // Base64 (RFC 4648, standard alphabet, "=" padding) and its decoder, which stops at the
    // first character outside the alphabet.
    static std::string SaveData(const unsigned char* pData, int iLen);
    static std::string ParseData(const char* szText);

private:
    void Reset(__ProxyType__ type, bool bConnect, uint16_t port, const char* szUser, const char* szPwd);
    int Gather(const char* pData, int iLen, int iNeed);
    int MakeSocks4(const char* pData, int iLen);
    int MakeSocks5(const char* pData, int iLen);
    int MakeHttp(const char* pData, int iLen);
    int MakeSocks5Request();

    int m_iType;
    int m_iStep;
    int m_iUserLen;
    int m_iPwdLen;
    int m_iHostLen;
    char m_szUser[TEXT_SIZE];
    char m_szPwd[TEXT_SIZE];
    char m_szHost[TEXT_SIZE];
    char m_szPacket[PACKET_SIZE];
    int m_iRecvCount;
    bool m_bConnect;
    uint32_t m_uAddr;
    uint16_t m_uPort;
    int m_iReplySize;  // SOCKS 5 connection reply: known once its address type has arrived
};

#endif
