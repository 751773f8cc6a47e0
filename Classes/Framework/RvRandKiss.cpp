/*
 * Adds up three small generators for each value; RvRand seeds the shared one from the clock unless
 * it has been seeded already, and reduces the value modulo n.
 */
#include "RvRandKiss.h"

RvRandKiss g_RandKiss;

namespace {
RvRandTimeFunc g_pfnRandTime = time;
}

RvRandKiss::RvRandKiss()
    : m_bSeeded(false), m_uX(123456789u), m_uY(362436u), m_uZ(521288629u), m_uC(7654321u) {}

RvRandKiss::~RvRandKiss() {}

uint32_t RvRandKiss::RandKiss() {
    m_uX = 69069u * m_uX + 12345u;
    m_uY ^= m_uY << 13;
    m_uY ^= m_uY >> 17;
    m_uY ^= m_uY << 5;
    uint64_t t = 698769069ull * m_uZ + m_uC;
    m_uC = (uint32_t)(t >> 32);
    m_uZ = (uint32_t)t;
    return m_uX + m_uY + m_uZ;
}

void RvRandKiss::SrandKiss(unsigned int uSeed) {
    // The mask keeps the carry below 2^29 and so below the multiplier 698769069, as
    // multiply-with-carry needs.
    m_uC = uSeed & 0x1FFFFFFFu;
    m_bSeeded = true;
}

int RvRand(int n) {
    if (!g_RandKiss.IsSeeded()) g_RandKiss.SrandKiss((unsigned int)g_pfnRandTime(nullptr));
    if (n < 1) return 0;
    return (int)(g_RandKiss.RandKiss() % (uint32_t)n);
}

void RvRandSetTimeSource(RvRandTimeFunc pfnTime) { g_pfnRandTime = pfnTime ? pfnTime : time; }
