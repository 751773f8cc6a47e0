/*
 * Decides what a mahjong hand can do after a draw: which discards leave it ready and for which
 * tiles, which kongs it may declare, and whether it wins. JudgeSpecialResult checks the input,
 * then fills one option record through the listen, kong and win steps. They rest on a matrix of
 * tile counts, where each suit's row keeps its total at index 0 and the copies of each value from
 * 1 on; the two must change together. A normal win is split suit by suit, with the pair's suit
 * last. No state is kept between calls.
 */
#include "JudgeResult.h"

#include <cstdio>
#include <cstring>

// Packs the suit into the high four bits and the value into the low four: number 22 gives suit 2
// and value 5, so 0x25.
CardChar JudgeResult::MakeCardNumToChar(CardNum iCardNum) {
    return (CardChar)((iCardNum % 9 + 1) | (iCardNum / 9) << 4);
}

JudgeResult::CardNum JudgeResult::MakeCharToCardNum(CardChar cCard) {
    if (cCard == 0) return -1;
    return (cCard & 0x0F) + (cCard >> 4) * 9 - 1;
}

bool JudgeResult::JudgeQiDui(const CardCountTable& table, ResultType& result) {
    // Seven pairs need all 14 tiles in the hand, so an earlier meld rules them out.
    if (result.HasMeld()) return false;
    int iPairs = 0;
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) {
        int iValues = CardCountTable::GetValueCount(s);
        for (int v = 1; v <= iValues; ++v) {
            int n = table[s][v];
            // Four of a kind counts as two pairs, so five pairs and one four still make 7.
            if (n == 1 || n == 3) return false;
            if (n == 2) iPairs += 1;
            else if (n == 4) iPairs += 2;
        }
    }
    return iPairs == 7;
}

int JudgeResult::JudgeHu(const CardCountTable& table, ResultType& result) {
    if (!table.IsConsistent()) return 0;
    if (table.GetTotal() % 3 != 2) return 0;
    // Seven pairs writes nothing to result, so a hand that fits both shapes, such as
    // 11223344556677 in one suit, wins without its melds or pair being recorded.
    if (JudgeQiDui(table, result)) return 1;
    return JudgeNormalHu(table, result) ? 1 : 0;
}

int JudgeResult::FindPairSuit(const CardCountTable& table) {
    int iPairSuit = -1;
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) {
        // Melds take tiles in threes, so only the pair's suit may leave 2 over. Counts 6, 5, 3, 0
        // give suit 1; 7, 4, 3, 0 leave 1 over twice and cannot win.
        int r = table[s][0] % 3;
        if (r == 0) continue;
        if (r != 2 || iPairSuit >= 0) return -1;
        iPairSuit = s;
    }
    return iPairSuit;
}

bool JudgeResult::AnalyzeOtherSuits(CardCountTable& table, int iPairSuit, ResultType& result) {
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) {
        if (s == iPairSuit) continue;
        // Melds of suits already split stay in result when a later suit fails, so a caller that
        // needs its record unchanged passes a copy.
        if (!Analyze(table[s], s == CARD_SUIT_ZI, s, result)) return false;
    }
    return true;
}

bool JudgeResult::AnalyzeWithoutPair(int* piRow, int iSuit, int iValue, ResultType& scratch) {
    // The row total drops with the pair because Analyze takes a total of 0 as its sign of success.
    piRow[iValue] -= 2;
    piRow[0] -= 2;
    // A failed earlier attempt can leave melds behind, so scratch starts empty each time.
    scratch.Clear();
    bool bOk = Analyze(piRow, iSuit == CARD_SUIT_ZI, iSuit, scratch);
    piRow[iValue] += 2;
    piRow[0] += 2;
    return bOk;
}

bool JudgeResult::AnalyzeWithPair(CardCountTable& table, int iSuit, int iValue, ResultType& result) {
    ResultType scratch;
    // Melds reach result only after the whole row has split, so a failed pair value adds nothing
    // and the next one can be tried.
    if (!AnalyzeWithoutPair(table[iSuit], iSuit, iValue, scratch) || !result.AppendMelds(scratch)) return false;
    result.m_iJiangType = iSuit;
    result.m_iJiangValue = iValue;
    return true;
}

bool JudgeResult::JudgeNormalHu(CardCountTable table, ResultType& result) {
    int iPairSuit = FindPairSuit(table);
    if (iPairSuit < 0) return false;
    if (!AnalyzeOtherSuits(table, iPairSuit, result)) return false;
    const int* row = table[iPairSuit];
    // A value held exactly twice is tried as the pair before any value held three or four times.
    for (int v = 1; v <= 9; ++v) {
        if (row[v] == 2 && AnalyzeWithPair(table, iPairSuit, v, result)) return true;
    }
    // 11123 has no value held twice, so it is solved here: the pair 11 leaves 123.
    for (int v = 1; v <= 9; ++v) {
        if (row[v] >= 3 && AnalyzeWithPair(table, iPairSuit, v, result)) return true;
    }
    return false;
}

// Works upward from the lowest value held, which can only belong to a triplet or start a sequence.
// With three or more copies the triplet is taken without trying sequences: 123 123 123 uses the
// same tiles as 111 222 333, so no solution is lost. Each level undoes its own change to the row,
// but melds added before a failure stay in result.
bool JudgeResult::Analyze(int* piRow, bool bHonour, int iSuit, ResultType& result) {
    if (piRow[0] == 0) return true;
    int v = 1;
    while (v <= 9 && piRow[v] <= 0) ++v;
    if (v > 9) return false;
    bool bOk;
    if (piRow[v] >= 3) {
        if (!result.AddDui(iSuit, v)) return false;
        piRow[v] -= 3;
        piRow[0] -= 3;
        bOk = Analyze(piRow, bHonour, iSuit, result);
        piRow[v] += 3;
        piRow[0] += 3;
        return bOk;
    }
    // Honours form no sequences. The v > 7 test comes before the neighbour tests so that v + 2
    // stays within the nine values.
    if (bHonour || v > 7 || piRow[v + 1] <= 0 || piRow[v + 2] <= 0) return false;
    if (!result.AddShun(iSuit, v)) return false;
    --piRow[v];
    --piRow[v + 1];
    --piRow[v + 2];
    piRow[0] -= 3;
    bOk = Analyze(piRow, bHonour, iSuit, result);
    ++piRow[v];
    ++piRow[v + 1];
    ++piRow[v + 2];
    piRow[0] += 3;
    return bOk;
}

bool JudgeResult::AnalyzeAnyPair(int* piRow, int iSuit) {
    ResultType scratch;
    for (int v = 1; v <= 9; ++v) {
        if (piRow[v] >= 2 && AnalyzeWithoutPair(piRow, iSuit, v, scratch)) return true;
    }
    return false;
}

int JudgeResult::CollectTing(const CardCountTable& hand, const ResultType& melds, CardNum* piTing, int iMax,
                             bool bNormalOnly) {
    // Adding a tile changes one suit only: the other suits' splits are worked out once. Each split is a
    // function of its row alone, so the answers equal JudgeHu / JudgeNormalHu on the whole matrix as long
    // as the record has room for every meld.
    if (!hand.IsConsistent() || !melds.IsValid() || melds.GetMeldCount() + (hand.GetTotal() + 1) / 3 > 4)
        return CollectTingSlow(hand, melds, piTing, iMax, bNormalOnly);
    CardCountTable rows = hand;
    bool bMelds[CARD_SUIT_COUNT];
    // -1 means not worked out yet; a suit's pair test runs once, when first needed.
    int iPairOk[CARD_SUIT_COUNT] = {-1, -1, -1, -1};
    for (int t = 0; t < CARD_SUIT_COUNT; ++t) {
        ResultType scratch;
        scratch.Clear();
        bMelds[t] = Analyze(rows[t], t == CARD_SUIT_ZI, t, scratch);
    }
    const bool bQiDui = !bNormalOnly && !melds.HasMeld();
    ResultType noMelds;
    noMelds.Clear();
    int iCount = 0;
    CardCountTable table = hand;
    for (int s = 0; s < CARD_SUIT_COUNT && iCount < iMax; ++s) {
        int iValues = CardCountTable::GetValueCount(s);
        const int* row = hand[s];
        for (int v = 1; v <= iValues && iCount < iMax; ++v) {
            // A tile with no copy and no neighbour within two values would stay a lone single.
            bool bNear = row[v] > 0;
            if (s != CARD_SUIT_ZI) {
                for (int d = -2; d <= 2 && !bNear; ++d) bNear = v + d >= 1 && v + d <= 9 && row[v + d] > 0;
            }
            if (!bNear) continue;
            ++table[s][0];
            ++table[s][v];
            bool bHu = bQiDui && JudgeQiDui(table, noMelds);
            // The trial tile can move the pair to another suit. With counts 4, 6, 3, 0, a tile for
            // suit 0 makes 5 and puts the pair there; a tile for another suit leaves the 4 and
            // fails.
            int p = FindPairSuit(table);
            if (!bHu && p >= 0) {
                bHu = true;
                for (int t = 0; t < CARD_SUIT_COUNT && bHu; ++t) {
                    if (t != s && t != p) bHu = bMelds[t];
                }
                // The trial tile completes melds in its own suit while the pair sits elsewhere: 5,
                // 5, 3, 0 with a tile for suit 0 becomes 6, 5, 3, 0, and suit 1 must yield the
                // pair.
                if (bHu && p != s) {
                    ResultType scratch;
                    scratch.Clear();
                    bHu = Analyze(table[s], s == CARD_SUIT_ZI, s, scratch);
                    if (bHu) {
                        if (iPairOk[p] < 0) iPairOk[p] = AnalyzeAnyPair(rows[p], p) ? 1 : 0;
                        bHu = iPairOk[p] == 1;
                    }
                } else if (bHu) {
                    bHu = AnalyzeAnyPair(table[s], s);
                }
            }
            --table[s][0];
            --table[s][v];
            if (bHu) piTing[iCount++] = s * 9 + v - 1;
        }
    }
    return iCount;
}

int JudgeResult::CollectTingSlow(const CardCountTable& hand, const ResultType& melds, CardNum* piTing, int iMax,
                                 bool bNormalOnly) {
    int iCount = 0;
    for (int s = 0; s < CARD_SUIT_COUNT && iCount < iMax; ++s) {
        int iValues = CardCountTable::GetValueCount(s);
        for (int v = 1; v <= iValues && iCount < iMax; ++v) {
            CardCountTable table = hand;
            ++table[s][0];
            ++table[s][v];
            // Each trial needs a fresh record, since a split adds its melds even when it fails
            // later.
            ResultType copy = melds;
            bool bHu = bNormalOnly ? JudgeNormalHu(table, copy) : JudgeHu(table, copy) == 1;
            if (bHu) piTing[iCount++] = s * 9 + v - 1;
        }
    }
    return iCount;
}

bool JudgeResult::JudgeTing(const std::vector<CardNum>& vcHand, std::vector<CardNum>& vcTing, ResultType melds) {
    CardCountTable hand;
    for (CardNum n : vcHand) {
        if (!hand.AddCardNum(n)) return false;
    }
    // A fifth copy is tried as a wait below, never accepted in the hand itself.
    if (hand.GetMaxCopies() > CARD_COPY_COUNT) return false;
    CardNum iTing[CARD_KIND_COUNT];
    int iCount = CollectTing(hand, melds, iTing, CARD_KIND_COUNT, false);
    vcTing.insert(vcTing.end(), iTing, iTing + iCount);
    return iCount > 0;
}

void JudgeResult::JudgeTingResult(const CardNum* piCards, int iCount, ResultType melds, SpecialCardsHuReq& req) {
    CardCountTable hand;
    if (iCount < 0 || iCount > CARD_HAND_MAX || !hand.FromCardNums(piCards, iCount)) return;
    // Each position is tried once as the discard, in hand order; equal tiles leave equal rests.
    CardNum iTing[CARD_KIND_COUNT][13];
    int iTingCount[CARD_KIND_COUNT];
    // -1 marks a tile kind not tried yet, as opposed to 0, tried and found without waits.
    memset(iTingCount, -1, sizeof(iTingCount));
    int iCandidates = 0;
    for (int i = 0; i < iCount; ++i) {
        CardNum n = piCards[i];
        // A second copy of a tile reuses the stored waits but still gets its own candidate entry.
        if (iTingCount[n] < 0) {
            CardCountTable rest = hand;
            rest.RemoveCardNum(n);
            iTingCount[n] = CollectTing(rest, melds, iTing[n], 13, false);
        }
        if (iTingCount[n] == 0) continue;
        req.m_iTingCard[iCandidates] = n;
        memcpy(req.m_iHuCard[iCandidates], iTing[n], sizeof(CardNum) * iTingCount[n]);
        ++iCandidates;
    }
    req.m_iTingCount = iCandidates;
}

bool JudgeResult::IsNormalTing(const CardCountTable& hand, const ResultType& melds) {
    CardNum iTing;
    // One hit answers the question, so the search stops at the first wait and one slot is enough.
    return CollectTing(hand, melds, &iTing, 1, true) > 0;
}

void JudgeResult::AddGang(SpecialCardsHuReq& req, CardNum iCard, int iType) {
    // The record has three kong slots; further options are dropped.
    if (req.m_iGangCount < 0 || req.m_iGangCount >= 3) return;
    req.m_iGangCard[req.m_iGangCount] = iCard;
    req.m_iGangType[req.m_iGangCount] = iType;
    ++req.m_iGangCount;
}

void JudgeResult::JudgeGangResult(const CardNum* piCards, int iCount, ResultType melds, SpecialCardsHuReq& req,
                                  int iListened) {
    for (int i = 0; i < 3; ++i) req.m_iGangCard[i] = -1;
    CardCountTable hand;
    if (iCount < 0 || iCount > CARD_HAND_MAX || !hand.FromCardNums(piCards, iCount) || !melds.IsValid()) return;
    if (!iListened) {
        for (int i = 0; i + 3 < iCount; ++i) {
            if (piCards[i] == piCards[i + 1] && piCards[i] == piCards[i + 2] && piCards[i] == piCards[i + 3])
                AddGang(req, piCards[i], SPECIAL_GANG_AN);
        }
        for (int i = 0; i < iCount; ++i) {
            for (int d = 0; d < melds.m_iDuiCount; ++d) {
                const Dui& dui = melds.m_Dui[d];
                // The pung's suit and value become a tile number for the comparison: suit 1, value
                // 5 gives 13.
                if (dui.m_iType * 9 + dui.m_iValue - 1 == piCards[i]) AddGang(req, piCards[i], SPECIAL_GANG_ADD);
            }
        }
        return;
    }
    // Listened: only a kong that keeps the hand one tile short of a normal win, and only the first.
    for (int i = 0; i + 3 < iCount; ++i) {
        // The hand is sorted, so equal ends mean that all four tiles are equal.
        if (piCards[i] != piCards[i + 3]) continue;
        CardCountTable rest = hand;
        for (int k = 0; k < 4; ++k) rest.RemoveCardNum(piCards[i]);
        // The kong's tiles are out of the hand here: 14 less 4 leaves 10, which must still wait on
        // some tile.
        if (IsNormalTing(rest, melds)) {
            AddGang(req, piCards[i], SPECIAL_GANG_AN);
            return;
        }
    }
    for (int i = 0; i < iCount; ++i) {
        for (int d = 0; d < melds.m_iDuiCount; ++d) {
            const Dui& dui = melds.m_Dui[d];
            if (dui.m_iType * 9 + dui.m_iValue - 1 != piCards[i]) continue;
            CardCountTable rest = hand;
            // Only the fourth tile leaves the hand, since the pung is already counted in melds.
            rest.RemoveCardNum(piCards[i]);
            if (IsNormalTing(rest, melds)) {
                AddGang(req, piCards[i], SPECIAL_GANG_ADD);
                return;
            }
        }
    }
}

void JudgeResult::JudgeHuResult(const CardNum* piCards, int iCount, ResultType melds, SpecialCardsHuReq& req) {
    CardCountTable table;
    if (iCount < 0 || iCount > CARD_HAND_MAX || !table.FromCardNums(piCards, iCount)) return;
    // The decomposition goes into the by-value melds and is dropped; only the answer reaches the
    // record.
    if (JudgeHu(table, melds)) req.m_ucHu = 1;
}

const char* JudgeResult::CheckHandInput(const CardNum* piCards, int iCount, const ResultType& melds) {
    if (!piCards) return "no hand";
    if (iCount < 2 || iCount > CARD_HAND_MAX || iCount % 3 != 2) return "wrong tile count";
    for (int i = 0; i < iCount; ++i) {
        if (!CardCountTable::IsValidCardNum(piCards[i])) return "invalid tile";
    }
    CardCountTable table;
    if (!table.FromCardNums(piCards, iCount)) return "more than four of a tile";
    // 11 tiles hold (11 - 2) / 3 = 3 melds and the pair, so one earlier meld fits and two do not.
    if (!melds.IsValid() || melds.GetMeldCount() + (iCount - 2) / 3 > 4) return "melds do not fit the hand";
    return nullptr;
}

int JudgeResult::JudgeSpecialResult(const CardNum* piCards, int iCount, ResultType melds, int iListened,
                                    int iCheckGang, SpecialCardsHuReq& req) {
    // Setting every byte to 0xFF makes each int -1, the empty mark. The counts and m_ucHu are not
    // reset, and AddGang and the total build on them, so they must arrive as zero.
    memset(req.m_iChiCard, -1, sizeof(req.m_iChiCard));
    memset(req.m_iGangCard, -1, sizeof(req.m_iGangCard));
    memset(req.m_iTingCard, -1, sizeof(req.m_iTingCard));
    memset(req.m_iHuCard, -1, sizeof(req.m_iHuCard));
    const char* pszReason = CheckHandInput(piCards, iCount, melds);
    if (pszReason) {
        printf("JudgeResult JudgeSpecialResult refused: %s (count %d)\n", pszReason, iCount);
        return 0;
    }
    JudgeTingResult(piCards, iCount, melds, req);
    if (iCheckGang) JudgeGangResult(piCards, iCount, melds, req, iListened);
    if (iListened) JudgeHuResult(piCards, iCount, melds, req);
    req.m_iTotal = req.m_iChiCount + req.m_iPengCount + req.m_iGangCount + req.m_iTingCount + req.m_ucHu;
    return 1;
}
