/*
 * Decides whether a count matrix is a winning hand and turns a finished decomposition into fan
 * slots. CheckHu checks the matrix itself, then tries seven pairs and after that the search for
 * melds and a pair, whose steps it leaves to JudgeResult. The fan checks read the pair, runs and
 * triplets from a ResultType and leave their slot alone when the pattern does not match. CheckFan
 * fixes their order, so that a high pattern keeps lower ones from being scored as well.
 */
#include "CheckResult.h"

#include <cstdio>

#include "JudgeResult.h"

namespace {
bool IsWind(int iType, int iValue) { return iType == CARD_SUIT_ZI && iValue >= 1 && iValue <= 4; }
bool IsDragon(int iType, int iValue) { return iType == CARD_SUIT_ZI && iValue >= 5 && iValue <= 7; }

int CountWindDui(const ResultType& result) {
    int n = 0;
    for (int i = 0; i < result.m_iDuiCount; ++i) n += IsWind(result.m_Dui[i].m_iType, result.m_Dui[i].m_iValue);
    return n;
}

int CountDragonDui(const ResultType& result) {
    int n = 0;
    for (int i = 0; i < result.m_iDuiCount; ++i) n += IsDragon(result.m_Dui[i].m_iType, result.m_Dui[i].m_iValue);
    return n;
}
}  // namespace

bool CheckResult::CheckHu(const CardCountTable& table, ResultType& result) {
    int iTotal = 0;
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) {
        int iSum = 0;
        for (int v = 1; v <= 9; ++v) iSum += table[s][v];
        // Column 0 must equal the sum of its value cells; a matrix where it does not is refused
        // before any search.
        if (iSum != table[s][0]) {
            printf("TypeCardNum Error iTypeCardNum[%d] [%d][%d]\n", iSum, s, table[s][0]);
            return false;
        }
        iTotal += iSum;
    }
    // Melds take three tiles each and the pair two. A full hand passes with 14 % 3 = 2, as does 11
    // after one exposed meld; 13 leaves 1 and is refused.
    if (iTotal % 3 != 2) {
        printf("iTotalCardNum Error iTotalCardNum[%d]\n", iTotal);
        return false;
    }
    if (CheckSpecialHu(table, result) == 8) return true;
    // The search works on a copy, so that nothing it writes reaches the caller's record.
    ResultType copy = result;
    return CheckNormalHu(table, copy);
}

int CheckResult::CheckSpecialHu(const CardCountTable& table, ResultType& result) {
    return CheckQiDui(table, result) ? 8 : 0;
}

bool CheckResult::CheckQiDui(const CardCountTable& table, ResultType& result) {
    return JudgeResult::JudgeQiDui(table, result);
}

// The table comes by value, so changes made during the search stay inside this call. The other
// suits are settled once up front, because they do not depend on which value of iPairSuit serves
// as the pair.
bool CheckResult::CheckNormalHu(CardCountTable table, ResultType& result) {
    int iPairSuit = JudgeResult::FindPairSuit(table);
    if (iPairSuit < 0) return false;
    if (!JudgeResult::AnalyzeOtherSuits(table, iPairSuit, result)) return false;
    // One ascending pass over every value held two or more times.
    for (int v = 1; v <= 9; ++v) {
        if (table[iPairSuit][v] >= 2 && JudgeResult::AnalyzeWithPair(table, iPairSuit, v, result)) return true;
    }
    return false;
}

bool CheckResult::Analyze(int* piRow, bool bHonour, int iSuit, ResultType& result) {
    return JudgeResult::Analyze(piRow, bHonour, iSuit, result);
}

bool CheckResult::CheckDaSiXi(ResultType& result, int* piFan) {
    // Four triplets or kongs, all winds, leave no room for a run; the pair is not looked at.
    if (result.m_iDuiCount != 4 || CountWindDui(result) != 4) return false;
    piFan[FAN_DA_SI_XI] = 30;
    return true;
}

bool CheckResult::CheckDaSanYuan(ResultType& result, int* piFan) {
    // The fourth meld is free, hence the test for fewer than three and not for exactly four.
    if (result.m_iDuiCount < 3 || CountDragonDui(result) != 3) return false;
    piFan[FAN_DA_SAN_YUAN] = 30;
    return true;
}

bool CheckResult::CheckZiYiSe(ResultType& result, int* piFan) {
    if (result.m_iDuiCount != 4 || CheckZi(result) != 4 || result.m_iJiangType != CARD_SUIT_ZI) return false;
    piFan[FAN_ZI_YI_SE] = 30;
    return true;
}

bool CheckResult::CheckXiaoSiXi(ResultType& result, int* piFan) {
    // The wind pair separates this from three wind triplets with some other pair; the fourth meld
    // is free.
    if (result.m_iDuiCount < 3 || !IsWind(result.m_iJiangType, result.m_iJiangValue) || CountWindDui(result) < 3)
        return false;
    piFan[FAN_XIAO_SI_XI] = 12;
    return true;
}

bool CheckResult::CheckXiaoSanYuan(ResultType& result, int* piFan) {
    if (result.m_iDuiCount < 2 || !IsDragon(result.m_iJiangType, result.m_iJiangValue) ||
        CountDragonDui(result) < 2)
        return false;
    piFan[FAN_XIAO_SAN_YUAN] = 12;
    return true;
}

bool CheckResult::CheckQingYiSe(ResultType& result, int* piFan) {
    int iSuit = result.m_iJiangType;
    // The pair sets the suit that the melds must match. Honours are refused, and so is a negative
    // type, which names no suit.
    if (iSuit < 0 || iSuit >= CARD_SUIT_ZI) return false;
    for (int i = 0; i < result.m_iShunCount; ++i)
        if (result.m_Shun[i].m_iType != iSuit) return false;
    for (int i = 0; i < result.m_iDuiCount; ++i)
        if (result.m_Dui[i].m_iType != iSuit) return false;
    piFan[FAN_QING_YI_SE] = 8;
    return true;
}

bool CheckResult::CheckHunYiSe(ResultType& result, int* piFan) {
    bool bSuit[CARD_SUIT_COUNT] = {false, false, false, false};
    auto mark = [&bSuit](int iType) {
        if (iType >= 0 && iType < CARD_SUIT_COUNT) bSuit[iType] = true;
    };
    mark(result.m_iJiangType);
    for (int i = 0; i < result.m_iShunCount; ++i) mark(result.m_Shun[i].m_iType);
    for (int i = 0; i < result.m_iDuiCount; ++i) mark(result.m_Dui[i].m_iType);
    // The flags add up as 0 or 1: wan with honours gives 1 and passes, wan with tiao gives 2 and
    // fails, honours alone give 0 and fail.
    int iNumberSuits = bSuit[0] + bSuit[1] + bSuit[2];
    if (iNumberSuits != 1 || !bSuit[CARD_SUIT_ZI]) return false;
    piFan[FAN_HUN_YI_SE] = 4;
    return true;
}

bool CheckResult::CheckPengPengHu(ResultType& result, int* piFan) {
    if (result.m_iDuiCount != 4) return false;
    piFan[FAN_PENG_PENG_HU] = 4;
    return true;
}

int CheckResult::CheckZi(ResultType& result) {
    int n = 0;
    for (int i = 0; i < result.m_iDuiCount; ++i) n += result.m_Dui[i].m_iType == CARD_SUIT_ZI;
    return n;
}

// A kong with m_ucShow 0 still counts as concealed, and so does a record without melds.
bool CheckResult::CheckMenQing(ResultType& result) {
    for (int i = 0; i < result.m_iShunCount; ++i)
        if (result.m_Shun[i].m_ucShow) return false;
    for (int i = 0; i < result.m_iDuiCount; ++i)
        if (result.m_Dui[i].m_ucShow) return false;
    return true;
}

// Slots that do not match are not written, so piFan must come in cleared. Example: concealed
// triplets of one wan, one tiao and two honours with a wan pair give 1 + 1 + 4 + 2 = 8 over their
// slots.
void CheckResult::CheckFan(ResultType& result, int* piFan) {
    if (CheckMenQing(result)) piFan[FAN_MEN_QING] = 1;
    piFan[FAN_PING_HU] = 1;
    // Each return ends the scoring at the highest group matched, and || stops at the first match
    // within a group, so honour triplets are not counted on top.
    if (CheckDaSiXi(result, piFan) || CheckDaSanYuan(result, piFan) || CheckZiYiSe(result, piFan)) return;
    if (CheckXiaoSiXi(result, piFan) || CheckXiaoSanYuan(result, piFan)) return;
    if (CheckQingYiSe(result, piFan)) return;
    if (!CheckPengPengHu(result, piFan)) CheckHunYiSe(result, piFan);
    piFan[FAN_ZI_KE] = CheckZi(result);
}
