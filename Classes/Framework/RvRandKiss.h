#ifndef RV_RAND_KISS_H
#define RV_RAND_KISS_H

#include <cstdint>
#include <ctime>

// KISS generator: linear congruential + xorshift + multiply-with-carry.
class RvRandKiss {
public:
    RvRandKiss();
    virtual ~RvRandKiss();

    // Next 32-bit value.
    uint32_t RandKiss();
    // Sets the carry to the seed's low 29 bits; x, y and z are kept.
    void SrandKiss(unsigned int uSeed);
    bool IsSeeded() const { return m_bSeeded; }

private:
    bool m_bSeeded;
    uint32_t m_uX;
    uint32_t m_uY;
    uint32_t m_uZ;
    uint32_t m_uC;
};

// The process-wide generator behind RvRand.
extern RvRandKiss g_RandKiss;

// 0 .. n-1; the first call seeds g_RandKiss with the current time in seconds.
// n below 1 gives 0.
int RvRand(int n);

// Clock used for the first seeding (time() by default); nullptr restores time().
typedef time_t (*RvRandTimeFunc)(time_t*);
void RvRandSetTimeSource(RvRandTimeFunc pfnTime);

#endif
