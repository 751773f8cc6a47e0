/*
 * Runs the tiles of a four-seat table: it builds and deals the wall, keeps the hands and chooses
 * moves for computer seats. DefaultShuffle must come first, since it fills the wall and sets
 * m_iSendPos, from which SendCardToPlayer draws. GetAISendCard picks a seat's move on its own
 * turn, JudgeAISpecial answers a discard with the claims found by CheckSpecial, and
 * GetGameResultSum scores the winner. They rely on hands packed at the front in draw order with
 * zeros behind, which RemoveHandCard keeps up after a removal.
 */
#include "ExtraMJAI.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CheckSpecial.h"
#include "JudgeResult.h"
#include "RvRandKiss.h"
#include "VxCommon.h"

namespace {
const char* const kTitle = "ExtraMJAI";

// A shape of the dealt tiles that one wanted tile improves: a pair, or two tiles of a partial run.
struct GainRecord {
    int m_iType;
    int m_iWant[2];
    // 1 or 2; with 1, m_iWant[1] is 0 and not read.
    int m_iWantCount;
};

CardChar MakeCard(int iSuit, int iValue) { return (CardChar)(iSuit << 4 | iValue); }
}  // namespace

ExtraMJAI::ExtraMJAI() : m_iSendPos(0) {
    memset(m_cWall, 0, sizeof(m_cWall));
    memset(m_cHandCard, 0, sizeof(m_cHandCard));
    memset(m_iHandCount, 0, sizeof(m_iHandCount));
}

ExtraMJAI::~ExtraMJAI() {}

void ExtraMJAI::DefaultShuffle() {
    m_iSendPos = 0;
    memset(m_cWall, 0, sizeof(m_cWall));
    memset(m_cHandCard, 0, sizeof(m_cHandCard));
    memset(m_iHandCount, 0, sizeof(m_iHandCount));
    int iPos = 0;
    // 4 * 27 number tiles and 4 * 7 honours make 108 + 28 = 136, which fills the wall exactly.
    for (int k = 0; k < CARD_COPY_COUNT; ++k)
        for (int s = 0; s < CARD_SUIT_ZI; ++s)
            for (int v = 1; v <= 9; ++v) m_cWall[iPos++] = MakeCard(s, v);
    for (int k = 0; k < CARD_COPY_COUNT; ++k)
        for (int v = 1; v <= 7; ++v) m_cWall[iPos++] = MakeCard(CARD_SUIT_ZI, v);
    // Ten rounds over the wall, each place swapped with a random one; swapping keeps four copies
    // of each tile.
    for (int i = 0; i < 10 * CARD_WALL_COUNT; ++i) std::swap(m_cWall[i % CARD_WALL_COUNT], m_cWall[RvRand(CARD_WALL_COUNT)]);
    for (int s = 0; s < 4; ++s) {
        // Only the human seat's deal is improved, with five tries. This must precede the memcpy
        // into the hand, because GainCard trades inside m_cWall and the hand is copied from there.
        // cDealt is a snapshot that the trades do not change.
        if (s == HUMAN_SEAT) {
            CardChar cDealt[DEAL_COUNT];
            memcpy(cDealt, m_cWall + DEAL_COUNT * s, DEAL_COUNT);
            GainCard(cDealt, s, 5);
        }
        memcpy(m_cHandCard[s], m_cWall + DEAL_COUNT * s, DEAL_COUNT);
        m_iHandCount[s] += DEAL_COUNT;
    }
    m_iSendPos = DEAL_END;
}

// Swaps the first cGive in the seat's dealt slice with the first cWant beyond all four deals, so
// the other deals stay as they are and no tile is lost or doubled. If either is missing it returns
// false with the wall untouched. Hands already copied out of the wall do not see the swap.
bool ExtraMJAI::ChangeCard(CardChar cGive, CardChar cWant, int iSeat) {
    if (!IsSeat(iSeat)) return false;
    int iDeal = -1;
    for (int i = DEAL_COUNT * iSeat; i < DEAL_COUNT * (iSeat + 1); ++i) {
        if (m_cWall[i] == cGive) {
            iDeal = i;
            break;
        }
    }
    if (iDeal < 0) return false;
    for (int i = DEAL_END; i < CARD_WALL_COUNT; ++i) {
        if (m_cWall[i] == cWant) {
            m_cWall[iDeal] = cWant;
            m_cWall[i] = cGive;
            return true;
        }
    }
    return false;
}

void ExtraMJAI::GainCard(const CardChar* pcCards, int iSeat, int iTimes) {
    if (!pcCards || !IsSeat(iSeat)) return;
    int iHeld[CARD_SUIT_COUNT][10];
    memset(iHeld, 0, sizeof(iHeld));
    for (int i = 0; i < DEAL_COUNT; ++i) {
        if (CardCountTable::IsValidCardChar(pcCards[i])) ++iHeld[pcCards[i] >> 4][pcCards[i] & 0x0F];
    }
    // iHeld stays as dealt, while iWork drops by the tiles used in shapes; a cell left at exactly
    // 1 is a loose tile that may be traded away.
    int iWork[CARD_SUIT_COUNT][10];
    memcpy(iWork, iHeld, sizeof(iWork));

    std::vector<GainRecord> vcPair;
    std::vector<GainRecord> vcRun;
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) {
        for (int v = 1; v <= 9; ++v) {
            // Exactly two, since a triplet is already complete.
            if (iHeld[s][v] != 2) continue;
            vcPair.push_back({s, {v, 0}, 1});
            iWork[s][v] -= 2;
        }
    }
    for (int s = 0; s < CARD_SUIT_ZI; ++s) {
        auto held = [&](int x) { return x >= 1 && x <= 9 && iHeld[s][x] > 0; };
        // iWant2 is 0 when just one tile completes the run. A 3 and 4 held without 2 and 5 are
        // recorded at v = 3 and again at v = 4, which takes both cells from 1 to -1; a cell below
        // 1 counts as in use.
        auto add = [&](int iWant1, int iWant2, int iTake1, int iTake2) {
            vcRun.push_back({s, {iWant1, iWant2}, iWant2 ? 2 : 1});
            --iWork[s][iTake1];
            --iWork[s][iTake2];
        };
        for (int v = 1; v <= 9; ++v) {
            if (!held(v)) continue;
            // The ends of the suit need their own branches: for 1 and 2 held, the general one
            // would want v - 1 = 0, and for 8 and 9 it would want 10, neither of which is a tile.
            if (v == 1) {
                if (held(2) && !held(3)) add(3, 0, 1, 2);
                if (held(3) && !held(2)) add(2, 0, 1, 3);
            } else if (v == 9) {
                if (held(8) && !held(7)) add(7, 0, 8, 9);
                if (held(7) && !held(8)) add(8, 0, 7, 9);
            } else if (v == 2) {
                if (held(3) && !held(4)) add(1, 4, 2, 3);
                if (held(4) && !held(3)) add(3, 0, 2, 4);
            } else if (v == 8) {
                if (held(7) && !held(6)) add(6, 9, 7, 8);
                if (held(6) && !held(7)) add(7, 0, 6, 8);
            } else {
                if (held(v - 2) && !held(v - 1)) add(v - 1, 0, v - 2, v);
                if (held(v + 2) && !held(v + 1)) add(v + 1, 0, v + 2, v);
                if (held(v + 1) && !held(v + 2) && !held(v - 1)) add(v - 1, v + 2, v + 1, v);
                if (held(v - 1) && !held(v - 2) && !held(v + 1)) add(v + 1, v - 2, v - 1, v);
            }
        }
    }

    int iLeft = iTimes;
    for (int a = 0; a < iTimes; ++a) {
        // Nine times in ten a run is aimed for, otherwise a pair. An empty list uses up the try
        // without lowering iLeft.
        std::vector<GainRecord>& vcList = (lrand48() % 10 <= 8) ? vcRun : vcPair;
        if (vcList.empty()) continue;
        size_t k = (size_t)(lrand48() % (long)vcList.size());
        const GainRecord& rec = vcList[k];
        int iWant = rec.m_iWantCount == 2 ? rec.m_iWant[lrand48() % 2] : rec.m_iWant[0];
        CardChar cWant = MakeCard(rec.m_iType, iWant);
        // Gives away the lowest loose number tile of the first suit where the trade works. If
        // cWant is not found beyond the deals, no suit can trade and the try is spent.
        for (int s = 0; s < CARD_SUIT_ZI; ++s) {
            int v = 1;
            while (v <= 9 && iWork[s][v] != 1) ++v;
            if (v > 9 || !ChangeCard(MakeCard(s, v), cWant, iSeat)) continue;
            --iWork[s][v];
            vcList.erase(vcList.begin() + k);
            --iLeft;
            break;
        }
    }
    // iLeft reaches 0 only when each try made its trade; the honours then stay as they are.
    if (iLeft <= 0) return;

    // Single honours are traded for random number tiles.
    bool bSingle[8] = {false};
    int iSingles = 0;
    for (int v = 1; v <= 7; ++v) {
        // iHeld still shows the single honours, as the trades above gave away number tiles only.
        bSingle[v] = iHeld[CARD_SUIT_ZI][v] == 1;
        iSingles += bSingle[v];
    }
    // With five single honours iLeft becomes 2. It counts rounds, not tiles: a round offers each
    // single still held, and the next one retries those whose random tile was not found beyond the
    // deals.
    if (iSingles > 3) iLeft = iSingles - 3;
    if (iSingles < 1) return;
    for (int r = 0; r < iLeft; ++r) {
        for (int v = 1; v <= 7; ++v) {
            if (!bSingle[v]) continue;
            int iValue = (int)(lrand48() % 9) + 1;
            int iSuit = (int)(lrand48() % 3);
            if (ChangeCard(MakeCard(CARD_SUIT_ZI, v), MakeCard(iSuit, iValue), iSeat)) bSingle[v] = false;
        }
    }
}

// pcOut needs room for CARD_HAND_MAX bytes, since empty places are copied too; the result tells
// how many are tiles.
int ExtraMJAI::GetHandCard(CardChar* pcOut, int iSeat) {
    if (!pcOut || !IsSeat(iSeat)) return 0;
    memcpy(pcOut, m_cHandCard[iSeat], CARD_HAND_MAX);
    return m_iHandCount[iSeat];
}

// True with cCard 0 means the hand was full and nothing was drawn; false means a bad seat or a
// used-up wall.
bool ExtraMJAI::SendCardToPlayer(CardChar& cCard, int iSeat) {
    cCard = 0;
    if (!IsSeat(iSeat) || m_iSendPos > CARD_WALL_COUNT - 1) return false;
    if (m_iHandCount[iSeat] >= CARD_HAND_MAX) {
        // The tile stays in the wall for the next draw.
        VxMessageBox("发牌错误", kTitle);
        return true;
    }
    cCard = m_cWall[m_iSendPos++];
    m_cHandCard[iSeat][m_iHandCount[iSeat]++] = cCard;
    return true;
}

bool ExtraMJAI::HoldsCard(int iSeat, CardChar cCard) const {
    for (int i = 0; i < m_iHandCount[iSeat]; ++i)
        if (m_cHandCard[iSeat][i] == cCard) return true;
    return false;
}

bool ExtraMJAI::RemoveHandCard(int iSeat, CardChar cCard) {
    CardChar* row = m_cHandCard[iSeat];
    int& iCount = m_iHandCount[iSeat];
    for (int i = 0; i < iCount; ++i) {
        if (row[i] != cCard) continue;
        // Closes the gap, after which the freed last place is zeroed. The rest keeps its draw
        // order, so row[iCount - 1] remains the newest tile still held.
        memmove(row + i, row + i + 1, iCount - i - 1);
        row[--iCount] = 0;
        return true;
    }
    return false;
}

void ExtraMJAI::SetPlayerSendCards(const CardChar* pcCards, int iSeat, int iNum) {
    if (!IsSeat(iSeat)) return;
    // A seat must keep at least one tile. The message does not end the call; that is left to the
    // next test.
    if (iNum >= m_iHandCount[iSeat] || iNum > 4) VxMessageBox("所需要移除的牌的张数错误", kTitle);
    if (!pcCards || iNum < 0 || iNum > 4) return;
    for (int i = 0; i < iNum; ++i) {
        // With iNum 4 only pcCards[0] is read and removed four times, so a caller may pass the
        // address of a single tile.
        if (!RemoveHandCard(iSeat, iNum == 4 ? pcCards[0] : pcCards[i])) VxMessageBox("没有找到要移除的牌", kTitle);
    }
}

void ExtraMJAI::JudgeSendCard(CardChar cCard, int iSeat) {
    if (!IsSeat(iSeat)) return;
    if (!RemoveHandCard(iSeat, cCard)) VxMessageBox("没有找到要移除的牌", kTitle);
}

// pMelds is an array indexed by seat. A win leaves the hand as it is; for other results the tile
// in cCard has already been taken out, four copies for a concealed kong, so the caller must not
// remove it again. cCard 0 means that no move was made.
int ExtraMJAI::GetAISendCard(CardChar& cCard, ResultType* pMelds, int iSeat, int iListen) {
    cCard = 0;
    if (!IsSeat(iSeat) || !pMelds || m_iHandCount[iSeat] <= 0) return AI_SEND_NORMAL;
    const int iCount = std::min(m_iHandCount[iSeat], CARD_HAND_MAX);
    const CardChar* row = m_cHandCard[iSeat];
    // Sorting happens on this copy, because row must keep its draw order for finding the tile
    // drawn last.
    JudgeResult::CardNum iCards[CARD_HAND_MAX];
    // Insertion sort into ascending tile numbers.
    for (int i = 0; i < iCount; ++i) {
        int n = JudgeResult::MakeCharToCardNum(row[i]);
        int j = i;
        for (; j > 0 && iCards[j - 1] > n; --j) iCards[j] = iCards[j - 1];
        iCards[j] = n;
    }

    SpecialCardsHuReq req;
    memset(&req, 0, sizeof(req));
    JudgeResult::JudgeSpecialResult(iCards, iCount, pMelds[iSeat], iListen == LISTEN_TING, 1, req);
    if (req.m_iTotal > 0) {
        if (req.m_ucHu) {
            cCard = row[iCount - 1];
            return AI_SEND_ZI_MO;
        }
        if (req.m_iGangCount > 0) {
            cCard = JudgeResult::MakeCardNumToChar(req.m_iGangCard[0]);
            if (req.m_iGangType[0] == SPECIAL_GANG_AN) {
                SetPlayerSendCards(&cCard, iSeat, 4);
                return AI_SEND_AN_GANG;
            }
            JudgeSendCard(cCard, iSeat);
            return AI_SEND_ADD_GANG;
        }
        for (int i = iCount - 1; i >= 0; --i) {
            if (std::find(req.m_iTingCard, req.m_iTingCard + req.m_iTingCount, iCards[i]) ==
                req.m_iTingCard + req.m_iTingCount)
                continue;
            cCard = JudgeResult::MakeCardNumToChar(iCards[i]);
            JudgeSendCard(cCard, iSeat);
            return AI_SEND_TING;
        }
    }
    // The highest isolated tile, else the tile drawn last.
    cCard = row[iCount - 1];
    for (int i = iCount - 1; i >= 0; --i) {
        int n = iCards[i];
        // The suit is compared too, since 8 and 9 differ by 1 but end one suit and begin the next.
        // Within a suit, tiles three or more apart cannot share a run. With 0, 1, 5 and 27 held,
        // 27 is tried first, has no twin and is thrown.
        bool bIsolated = true;
        for (int j = 0; j < iCount && bIsolated; ++j) {
            if (j == i) continue;
            int m = iCards[j];
            if (n / 9 == CARD_SUIT_ZI) bIsolated = m != n;
            else bIsolated = m / 9 != n / 9 || abs(m - n) > 2;
        }
        if (bIsolated) {
            cCard = JudgeResult::MakeCardNumToChar(n);
            break;
        }
    }
    JudgeSendCard(cCard, iSeat);
    return AI_SEND_NORMAL;
}

// pcOut must hold three bytes: it gets the claimed tile, or for a chi the two hand tiles that go
// with it. vcAct keeps the claims found for the other seats, even when the result is
// AI_SPECIAL_NONE.
int ExtraMJAI::JudgeAISpecial(CardChar* pcOut, std::vector<ActInfo>& vcAct, int iSendSeat, int iBanker,
                              int iLastSendSeat, CardChar cCard, const int* piListen) {
    if (pcOut) memset(pcOut, 0, 3);
    vcAct.clear();
    if (!pcOut || !piListen) return AI_SPECIAL_NONE;
    CardChar cHands[4][CARD_HAND_MAX];
    memset(cHands, 0, sizeof(cHands));
    for (int s = 0; s < 4; ++s) memcpy(cHands[s], m_cHandCard[s], DEAL_COUNT);
    vcAct = CheckSpecial::CheckTableSpecial(cHands, cCard, iSendSeat, piListen);
    if (vcAct.empty()) return AI_SPECIAL_NONE;

    // Only the first claimant counts, by its best claim.
    const ActInfo& act = vcAct[0];
    const int iSeat = act.m_iSeat;
    const bool bHuman = iSeat == HUMAN_SEAT;
    const int iListen = piListen[iSeat];
    if (act.m_iHu) {
        if (iListen == LISTEN_NONE) return AI_SPECIAL_NONE;
        // A computer seat takes the win only if it is the banker or iLastSendSeat is; the human
        // seat is not held to this.
        if (!bHuman && iBanker != iLastSendSeat && iSeat != iBanker) return AI_SPECIAL_NONE;
        pcOut[0] = cCard;
        return AI_SPECIAL_HU;
    }
    // A seat in LISTEN_TING is answered only for a win, though its kong claim may stand in vcAct.
    if (iListen == LISTEN_TING) return AI_SPECIAL_NONE;
    if (act.m_iGang || act.m_iPeng) {
        CardChar cSame[3] = {cCard, cCard, cCard};
        pcOut[0] = cCard;
        // A computer seat's matching tiles leave its hand here, three for a kong and two for a
        // pung; the human seat's hand stays unchanged.
        if (!bHuman) SetPlayerSendCards(cSame, iSeat, act.m_iGang ? 3 : 2);
        return act.m_iGang ? AI_SPECIAL_GANG : AI_SPECIAL_PENG;
    }
    if (act.m_iChi) {
        if (!bHuman && HoldsCard(iSeat, cCard)) return AI_SPECIAL_NONE;
        // For a 5 the hand is searched for 6 and 7, then 4 and 6, then 3 and 4, and the first pair
        // found is used. The validity tests drop steps past the ends of a suit, such as 9 + 1.
        const int iPairs[3][2] = {{1, 2}, {-1, 1}, {-2, -1}};
        for (const auto& pair : iPairs) {
            CardChar cFirst = (CardChar)(cCard + pair[0]);
            CardChar cSecond = (CardChar)(cCard + pair[1]);
            if (!CardCountTable::IsValidCardChar(cFirst) || !CardCountTable::IsValidCardChar(cSecond) ||
                !HoldsCard(iSeat, cFirst) || !HoldsCard(iSeat, cSecond))
                continue;
            pcOut[0] = cFirst;
            pcOut[1] = cSecond;
            if (!bHuman) SetPlayerSendCards(pcOut, iSeat, 2);
            return AI_SPECIAL_CHI;
        }
    }
    VxMessageBox("判断桌上玩家吃碰杠错误", kTitle);
    return AI_SPECIAL_NONE;
}

int ExtraMJAI::GetGameResultSum(int* piFan, ResultType& melds, int iSeat, CardChar cCard, int iBanker, int iZiMo) {
    if (!IsSeat(iSeat)) return -1;
    // A self-drawn tile is already in the hand; a claimed one is appended here, so 13 tiles become
    // 14. As the stored hand changes, call this once per win, or the tile goes in again while
    // there is room.
    if (!iZiMo && m_iHandCount[iSeat] <= CARD_HAND_MAX - 1) m_cHandCard[iSeat][m_iHandCount[iSeat]++] = cCard;
    return CheckSpecial::GameResult(piFan, m_cHandCard[iSeat], melds, iZiMo, iBanker);
}
