#ifndef SERVER_INFO_H
#define SERVER_INFO_H

#include <stdint.h>

// One game server of the server list (message 240).
struct ServerInfo {
    uint32_t uAddress;  // IPv4, network byte order
    uint16_t usPort;
};

#endif
