#ifndef RESULT_TYPE_H
#define RESULT_TYPE_H

#include <cstdint>

#include "Dui.h"
#include "Shun.h"

// One seat's melds and decomposition.
struct ResultType {
    Shun m_Shun[4];
    int32_t m_iShunCount;
    Dui m_Dui[4];
    int32_t m_iDuiCount;
    int32_t m_iJiangType;   // pair suit
    int32_t m_iJiangValue;  // pair value

    void Clear();
    // Append one meld; false when the record is full.
    bool AddShun(int iType, int iValue, int iChiValue = 0, int iShow = 0);
    bool AddDui(int iType, int iValue, int iGangType = DUI_PENG, int iShow = 0);
    // Append every sequence and triplet of another record; false when they do not fit.
    bool AppendMelds(const ResultType& other);
    bool HasMeld() const { return m_iShunCount > 0 || m_iDuiCount > 0; }
    // Counts within 0 .. 4 and at most four melds in all.
    bool IsValid() const;
    int GetMeldCount() const { return m_iShunCount + m_iDuiCount; }
};

static_assert(sizeof(Shun) == 16 && sizeof(Dui) == 16 && sizeof(ResultType) == 144,
              "ResultType travels in result message 237");

#endif
