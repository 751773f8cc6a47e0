#ifndef JUDGE_RESULT_H
#define JUDGE_RESULT_H

#include <vector>

#include "CardChar.h"
#include "CardCountTable.h"
#include "ResultType.h"
#include "SpecialCardsHuReq.h"

// The client's hand judge: listen, kong and win options after a draw. No state.
class JudgeResult {
public:
    typedef int CardNum;    // suit * 9 + value - 1, 0 .. 33

    static CardChar MakeCardNumToChar(CardNum iCardNum);
    static CardNum MakeCharToCardNum(CardChar cCard);

    static bool JudgeQiDui(const CardCountTable& table, ResultType& result);
    static int JudgeHu(const CardCountTable& table, ResultType& result);
    static bool JudgeNormalHu(CardCountTable table, ResultType& result);
    // Splits one suit's row (changed and restored in place) into melds appended to result.
    static bool Analyze(int* piRow, bool bHonour, int iSuit, ResultType& result);

    // Appends every tile that completes the hand; a fifth copy of a tile is tried too. A hand with an
    // invalid tile number or more than four of a tile is refused (false, nothing appended).
    static bool JudgeTing(const std::vector<CardNum>& vcHand, std::vector<CardNum>& vcTing, ResultType melds);

    static void JudgeTingResult(const CardNum* piCards, int iCount, ResultType melds, SpecialCardsHuReq& req);
    static void JudgeGangResult(const CardNum* piCards, int iCount, ResultType melds, SpecialCardsHuReq& req,
                                int iListened);
    static void JudgeHuResult(const CardNum* piCards, int iCount, ResultType melds, SpecialCardsHuReq& req);

    // The whole evaluation after a draw. piCards is the sorted hand with the drawn tile (14, 11, 8, 5 or 2
    // tiles). Answers 1, or 0 when the hand or the melds are refused (record left with its tile slots -1).
    static int JudgeSpecialResult(const CardNum* piCards, int iCount, ResultType melds, int iListened,
                                  int iCheckGang, SpecialCardsHuReq& req);

    // Steps shared with the offline server's decomposition.
    // The suit whose tile count leaves 2 over a multiple of 3; -1 when none is or a suit leaves 1 or
    // two suits leave 2.
    static int FindPairSuit(const CardCountTable& table);
    // Splits every suit but the pair suit, in suit order, appending to result.
    static bool AnalyzeOtherSuits(CardCountTable& table, int iPairSuit, ResultType& result);
    // Takes a pair of the value out of the suit and splits the rest; on success the melds and the
    // pair go to result. The table is restored.
    static bool AnalyzeWithPair(CardCountTable& table, int iSuit, int iValue, ResultType& result);

    // Entry check of a hand after a draw: count 3k + 2 up to 14, tile numbers 0 .. 33, at most four
    // copies, melds that leave room for the hand. Returns nullptr when good, else the reason.
    static const char* CheckHandInput(const CardNum* piCards, int iCount, const ResultType& melds);

private:
    // Waits of a hand given as a count matrix, ascending; stops after iMax, returns how many.
    // bNormalOnly tests four melds and a pair only.
    static int CollectTing(const CardCountTable& hand, const ResultType& melds, CardNum* piTing, int iMax,
                           bool bNormalOnly);
    // The same by trying every tile on the whole matrix.
    static int CollectTingSlow(const CardCountTable& hand, const ResultType& melds, CardNum* piTing, int iMax,
                               bool bNormalOnly);
    // Takes a pair of the value out of the row and splits the rest into scratch (row restored).
    static bool AnalyzeWithoutPair(int* piRow, int iSuit, int iValue, ResultType& scratch);
    // Whether some pair taken out of the row leaves melds only (row restored).
    static bool AnalyzeAnyPair(int* piRow, int iSuit);
    // Whether some tile makes the hand a normal win.
    static bool IsNormalTing(const CardCountTable& hand, const ResultType& melds);
    static void AddGang(SpecialCardsHuReq& req, CardNum iCard, int iType);
};

#endif
