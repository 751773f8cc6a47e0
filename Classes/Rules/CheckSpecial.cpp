/*
 * Works out who may claim a discard, whose claim comes first, and what a win is worth.
 * CheckTableSpecial asks JudgeOtherSpecial about the three other seats and orders the results; as
 * answers are recorded in m_iResponse, SendCardSpecialTurn trims that list and tells whether it is
 * decided. GameResult is a separate path that scores a hand through CheckResult into the caller's
 * fan slots. Hands pass through CardCountTable first, which refuses bad bytes and a fifth copy.
 */
#include "CheckSpecial.h"

#include <cstring>

#include "CardCountTable.h"
#include "CheckResult.h"
#include "FanSlot.h"

int CheckSpecial::CountHandCards(const CardChar* pcHand) {
    if (!pcHand) return -1;
    CardCountTable table;
    if (!table.FromCardChars(pcHand, CARD_HAND_MAX)) return -1;
    return table.GetTotal();
}

bool CheckSpecial::JudgeOtherHu(const CardChar* pcHand, CardChar cCard, int iListen) {
    if (iListen != LISTEN_TING && iListen != LISTEN_SHOWN) return false;
    CardCountTable table;
    // The discard is added after the hand is accepted: 13 tiles become 14, while a hand already at
    // 14 becomes 15, which CheckHu refuses.
    if (!pcHand || !table.FromCardChars(pcHand, CARD_HAND_MAX) || !table.AddCardChar(cCard)) return false;
    ResultType result;
    result.Clear();
    return CheckResult::CheckHu(table, result);
}

int CheckSpecial::JudgeOtherPengGang(const CardChar* pcHand, CardChar cCard, int iListen) {
    int n = CountHandCards(pcHand);
    // The count is -1 for a null or refused hand, so this test also guards the loop below.
    if (n <= 3 || !CardCountTable::IsValidCardChar(cCard)) return CLAIM_NONE;
    int iSame = 0;
    for (int i = 0; i < CARD_HAND_MAX; ++i) iSame += pcHand[i] == cCard;
    if (iSame == 3) {
        if (iListen == LISTEN_NONE) return CLAIM_GANG_PENG;
        // A listened seat may take the kong but not the pung; a shown one gets neither.
        if (iListen == LISTEN_TING) return CLAIM_GANG;
        return CLAIM_NONE;
    }
    if (iSame == 2 && iListen == LISTEN_NONE) return CLAIM_PENG;
    return CLAIM_NONE;
}

bool CheckSpecial::JudgeOtherChi(const CardChar* pcHand, CardChar cCard, int iListen) {
    if (iListen == LISTEN_TING || iListen == LISTEN_SHOWN) return false;
    if (CountHandCards(pcHand) <= 3 || !CardCountTable::IsValidCardChar(cCard)) return false;
    if ((cCard >> 4) == CARD_SUIT_ZI) return false;
    bool bUp1 = false, bUp2 = false, bDown1 = false, bDown2 = false;
    for (int i = 0; i < CARD_HAND_MAX; ++i) {
        CardChar c = pcHand[i];
        // For cCard 0x01, cCard - 1 is 0, the same as an empty place; without this skip a partly
        // filled hand holding 0x02 would seem to complete a run. At the other end 0x09 + 1 is
        // 0x0A, which no accepted hand contains.
        if (c <= 0) continue;   // an empty place is no tile
        bUp1 |= c == cCard + 1;
        bUp2 |= c == cCard + 2;
        bDown1 |= c == cCard - 1;
        bDown2 |= c == cCard - 2;
    }
    return (bUp1 && bUp2) || (bDown1 && bUp1) || (bDown2 && bDown1);
}

ActInfo CheckSpecial::JudgeOtherSpecial(const CardChar* pcHand, CardChar cCard, int iSendSeat, int iSeat,
                                        int iListen) {
    ActInfo act;
    memset(&act, 0, sizeof(act));
    act.m_iSeat = iSeat;
    act.m_iHu = JudgeOtherHu(pcHand, cCard, iListen) ? 1 : 0;
    int iPengGang = JudgeOtherPengGang(pcHand, cCard, iListen);
    act.m_iPeng = (iPengGang & CLAIM_PENG) ? 1 : 0;
    act.m_iGang = (iPengGang & CLAIM_GANG) ? 1 : 0;
    // Only the next seat in turn may chi: after seat 3 that is (3 + 1) % 4 = 0.
    if (iSeat == (iSendSeat + 1) % 4) act.m_iChi = JudgeOtherChi(pcHand, cCard, iListen) ? 1 : 0;
    act.m_iCount = act.m_iHu + act.m_iGang + act.m_iPeng + act.m_iChi;
    return act;
}

std::vector<ActInfo> CheckSpecial::CheckTableSpecial(const CardChar pcHands[4][CARD_HAND_MAX], CardChar cCard,
                                                     int iSendSeat, const int* piListen) {
    std::vector<ActInfo> vcFound;
    if (!pcHands || !piListen || iSendSeat < 0 || iSendSeat > 3) return vcFound;
    for (int i = 0; i < 3; ++i) {
        int iSeat = (iSendSeat + 1 + i) % 4;
        ActInfo act = JudgeOtherSpecial(pcHands[iSeat], cCard, iSendSeat, iSeat, piListen[iSeat]);
        if (act.m_iCount > 0) vcFound.push_back(act);
    }
    // Stable order by best claim.
    std::vector<ActInfo> vcOrdered;
    // Each pass pulls out the seats holding one kind of claim, so a seat with several is placed by
    // its best and appears once. If the next seat has a chi and the opposite one a pung, the
    // opposite seat comes first.
    int32_t ActInfo::*pClaims[4] = {&ActInfo::m_iHu, &ActInfo::m_iGang, &ActInfo::m_iPeng, &ActInfo::m_iChi};
    for (int32_t ActInfo::*pClaim : pClaims) {
        for (size_t i = 0; i < vcFound.size();) {
            if (vcFound[i].*pClaim) {
                vcOrdered.push_back(vcFound[i]);
                vcFound.erase(vcFound.begin() + i);
            } else {
                ++i;
            }
        }
    }
    return vcOrdered;
}

int CheckSpecial::SendCardSpecialTurn(std::vector<ActInfo>& vcAct) {
    if (vcAct.empty()) return -1;
    // Below the highest answered claim only open win claims stay.
    for (size_t i = 0; i < vcAct.size(); ++i) {
        if (vcAct[i].m_iResponse == 0) continue;
        // Runs backwards so that an erase does not shift entries still to be checked. With an open
        // win, an answered pung and an open chi, the chi goes and the win stays, giving 0; an
        // answered pung with an open chi leaves one entry and gives 1.
        for (size_t j = vcAct.size(); j-- > i + 1;) {
            if (vcAct[j].m_iResponse != 0 || !vcAct[j].m_iHu) vcAct.erase(vcAct.begin() + j);
        }
        break;
    }
    if (vcAct.size() == 1 && vcAct[0].m_iResponse != 0) return 1;
    return 0;
}

int CheckSpecial::GameResult(int* piFan, const CardChar* pcHand, ResultType& melds, int iZiMo, int iBanker) {
    CardCountTable table;
    // These refusals must stay ahead of the first write to piFan, as -1 promises unchanged fans.
    if (!piFan || !pcHand || !table.FromCardChars(pcHand, CARD_HAND_MAX) || !melds.IsValid()) return -1;
    if (CheckResult::CheckSpecialHu(table, melds) == 8) {
        piFan[FAN_QI_DUI] = 8;
        piFan[FAN_MEN_QING] = 1;
        // 9 is the sum of the two slots just set, 8 + 1.
        piFan[FAN_TOTAL] += 9;
    } else {
        // The decomposition goes into a copy, so the caller's melds do not pick up tiles from the
        // hand.
        ResultType result = melds;
        if (CheckResult::CheckNormalHu(table, result)) {
            CheckResult::CheckFan(result, piFan);
            // Sums the slots after 0, so old values left in the array would count too. From a
            // cleared array, a concealed hand of four runs over two number suits gives 1 + 1 = 2
            // here.
            for (int i = 1; i < FAN_SLOT_COUNT; ++i) piFan[FAN_TOTAL] += piFan[i];
        }
    }
    if (iZiMo) {
        piFan[FAN_ZI_MO] = 1;
        piFan[FAN_BANKER] = 1;
        piFan[FAN_TOTAL] += 1;
    }
    if (iBanker) {
        piFan[FAN_BANKER] = 1;
        piFan[FAN_TOTAL] += 1;
    }
    return piFan[FAN_TOTAL];
}
