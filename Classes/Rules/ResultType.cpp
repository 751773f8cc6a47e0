/*
 * Keeps a seat's sequences and triplets in two fixed lists of four, each filled from the front
 * with its own count. Clear must run before the first append, because the counts decide where a
 * meld goes.
 */
#include "ResultType.h"

#include <cstring>

void ResultType::Clear() { memset(this, 0, sizeof(*this)); }

namespace {
// Shun and Dui share their layout: suit, value, a third field, exposed byte; padding stays 0.
template <class T>
bool FillNextSlot(T* pList, int32_t& iCount, int iType, int iValue, int32_t T::*pThird, int iThird, int iShow) {
    // The count is checked before it is used as an index, so a full list or a damaged count writes
    // nothing.
    if (iCount < 0 || iCount >= 4) return false;
    T* p = &pList[iCount++];
    memset(p, 0, sizeof(*p));
    p->m_iType = iType;
    p->m_iValue = iValue;
    p->*pThird = iThird;
    p->m_ucShow = (uint8_t)iShow;
    return true;
}
}  // namespace

bool ResultType::AddShun(int iType, int iValue, int iChiValue, int iShow) {
    return FillNextSlot(m_Shun, m_iShunCount, iType, iValue, &Shun::m_iChiValue, iChiValue, iShow);
}

bool ResultType::AddDui(int iType, int iValue, int iGangType, int iShow) {
    return FillNextSlot(m_Dui, m_iDuiCount, iType, iValue, &Dui::m_iGangType, iGangType, iShow);
}

bool ResultType::AppendMelds(const ResultType& other) {
    // Every check comes before the first copy, so a refusal leaves this record unchanged. The pair
    // fields are not copied.
    if (!IsValid() || !other.IsValid()) return false;
    if (m_iShunCount + other.m_iShunCount > 4 || m_iDuiCount + other.m_iDuiCount > 4) return false;
    for (int i = 0; i < other.m_iShunCount; ++i) m_Shun[m_iShunCount++] = other.m_Shun[i];
    for (int i = 0; i < other.m_iDuiCount; ++i) m_Dui[m_iDuiCount++] = other.m_Dui[i];
    return true;
}

bool ResultType::IsValid() const {
    return m_iShunCount >= 0 && m_iShunCount <= 4 && m_iDuiCount >= 0 && m_iDuiCount <= 4 &&
           m_iShunCount + m_iDuiCount <= 4;
}
