#ifndef CHECK_RESULT_H
#define CHECK_RESULT_H

#include "CardCountTable.h"
#include "FanSlot.h"
#include "ResultType.h"

// The offline server's decomposition and fan scoring. No state.
class CheckResult {
public:
    // Whether the matrix is a win; the caller's record is left unchanged.
    static bool CheckHu(const CardCountTable& table, ResultType& result);
    // 8 for seven pairs, else 0.
    static int CheckSpecialHu(const CardCountTable& table, ResultType& result);
    static bool CheckQiDui(const CardCountTable& table, ResultType& result);
    // Four melds and a pair, the pair taken from the lowest value held two or more times that works.
    static bool CheckNormalHu(CardCountTable table, ResultType& result);
    static bool Analyze(int* piRow, bool bHonour, int iSuit, ResultType& result);

    // Fans of a normal win from its decomposition: slots 1-5, 7, 9-11, 13 and 14.
    static void CheckFan(ResultType& result, int* piFan);
    static bool CheckDaSiXi(ResultType& result, int* piFan);
    static bool CheckDaSanYuan(ResultType& result, int* piFan);
    static bool CheckZiYiSe(ResultType& result, int* piFan);
    static bool CheckXiaoSiXi(ResultType& result, int* piFan);
    static bool CheckXiaoSanYuan(ResultType& result, int* piFan);
    static bool CheckQingYiSe(ResultType& result, int* piFan);
    static bool CheckHunYiSe(ResultType& result, int* piFan);
    static bool CheckPengPengHu(ResultType& result, int* piFan);
    // Triplets and kongs of honours.
    static int CheckZi(ResultType& result);
    static bool CheckMenQing(ResultType& result);
};

#endif
