/*
 * Turns table messages into the human seat's answers. OnTableMsg remembers each discard, has a
 * draw judged and passed to ChooseAfterDraw, and passes a claim offer to ChooseClaim; the chosen
 * move is packed by MakeDiscard or MakeAction. The hand is read afresh from the server for each
 * decision, so the only state kept between messages is the last discard.
 */
#include "OfflinePlayer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "CardCountTable.h"
#include "ExtraMJAI.h"
#include "JudgeResult.h"
#include "SingleServerMJ.h"

OfflineAnswer OfflinePlayer::OnTableMsg(const char* pMsg, int iLen) {
    OfflineAnswer none = {0, {0}, 0};
    if (!pMsg || iLen < 12 || !m_pServer) return none;
    const int iType = (unsigned char)pMsg[1];
    if (iType == MSG_SEND_CARDS_NOTICE) {
        // The claim branch below takes its tile from here, so the discard notice has to be handled
        // before the offer that follows it.
        m_cLastDiscard = pMsg[9];
        return none;
    }
    if (iType == MSG_SEND_CARDS_SERVER && pMsg[8] == SingleServerMJ::HUMAN_SEAT) {
        SpecialCardsHuReq req;
        // A zeroed request has no win, kong or listen, which leaves ChooseAfterDraw with a
        // discard.
        if (!JudgeOwnHand(req)) memset(&req, 0, sizeof(req));
        return ChooseAfterDraw(pMsg[9], req);
    }
    if (iType == MSG_SPECIAL_CARDS_SERVER && iLen >= 16 && pMsg[8] == SingleServerMJ::HUMAN_SEAT) {
        SpecialCardsServer offer;
        memcpy(&offer, pMsg, sizeof(offer));
        const CardChar cCard = m_cLastDiscard;
        const int iKind = ChooseClaim(offer, cCard);
        CardChar cFirst = 0;
        CardChar cSecond = 0;
        switch (iKind) {
            case SPECIAL_KIND_HU: return MakeAction(iKind);
            case SPECIAL_KIND_PENG: return MakeAction(iKind, cCard, cCard);
            case SPECIAL_KIND_MING_GANG: return MakeAction(iKind, cCard, cCard, cCard);
            case SPECIAL_KIND_CHI:
                // Searched again because an override of ChooseClaim may return chi without having
                // looked for a pair; with no pair the answer is a pass.
                if (FindChiPair(cCard, cFirst, cSecond)) return MakeAction(iKind, cFirst, cSecond);
                return MakeAction(SPECIAL_KIND_PASS);
            default: return MakeAction(SPECIAL_KIND_PASS);
        }
    }
    return none;
}

// The caller's array needs room for CARD_HAND_MAX entries; only the returned count of them is
// filled.
int OfflinePlayer::GetSortedHand(int* piCards) const {
    CardChar cHand[CARD_HAND_MAX];
    const int iCount = std::min(m_pServer->GetMJAI()->GetHandCard(cHand, SingleServerMJ::HUMAN_SEAT), CARD_HAND_MAX);
    for (int i = 0; i < iCount; ++i) piCards[i] = JudgeResult::MakeCharToCardNum(cHand[i]);
    std::sort(piCards, piCards + iCount);
    return iCount;
}

bool OfflinePlayer::JudgeOwnHand(SpecialCardsHuReq& req) const {
    int iCards[CARD_HAND_MAX];
    const int iCount = GetSortedHand(iCards);
    memset(&req, 0, sizeof(req));
    const int iListened = m_pServer->GetListenState(SingleServerMJ::HUMAN_SEAT) != 0;
    return JudgeResult::JudgeSpecialResult(iCards, iCount, m_pServer->GetMelds(SingleServerMJ::HUMAN_SEAT), iListened,
                                           1, req) == 1;
}

OfflineAnswer OfflinePlayer::ChooseAfterDraw(CardChar cDrawn, const SpecialCardsHuReq& req) {
    const bool bListened = m_pServer->GetListenState(SingleServerMJ::HUMAN_SEAT) != 0;
    if (req.m_ucHu) return MakeAction(SPECIAL_KIND_ZI_MO);
    // Only the first kong the judge lists is declared, and it goes ahead of listening.
    if (req.m_iGangCount > 0) {
        const CardChar cGang = JudgeResult::MakeCardNumToChar(req.m_iGangCard[0]);
        return MakeAction(req.m_iGangType[0] == SPECIAL_GANG_AN ? SPECIAL_KIND_AN_GANG : SPECIAL_KIND_ADD_GANG, cGang);
    }
    // A listening hand throws back the tile it just drew. With cDrawn 0 there is no such tile, and
    // the choice falls through to ChooseDiscard.
    if (bListened && cDrawn) return MakeDiscard(cDrawn, 1);
    if (!bListened && req.m_iTingCount > 0) return MakeDiscard(JudgeResult::MakeCardNumToChar(req.m_iTingCard[0]), 1);
    return MakeDiscard(ChooseDiscard(cDrawn), bListened ? 1 : 0);
}

int OfflinePlayer::ChooseClaim(const SpecialCardsServer& offer, CardChar cCard) {
    if (offer.cHu) return SPECIAL_KIND_HU;
    // The own copies are counted as well as the offer, since the answer names that many tiles from
    // the hand: three for a kong, two for a pung.
    if (offer.cGang && CountOwn(cCard) >= 3) return SPECIAL_KIND_MING_GANG;
    if (offer.cPeng && CountOwn(cCard) >= 2) return SPECIAL_KIND_PENG;
    CardChar cFirst = 0;
    CardChar cSecond = 0;
    if (offer.cChi && FindChiPair(cCard, cFirst, cSecond)) return SPECIAL_KIND_CHI;
    return SPECIAL_KIND_PASS;
}

CardChar OfflinePlayer::ChooseDiscard(CardChar cDrawn) const {
    int iCards[CARD_HAND_MAX];
    const int iCount = GetSortedHand(iCards);
    if (iCount <= 0) return cDrawn;
    // The tile with the fewest neighbours (same tile or within two of a number tile), highest first.
    int iBest = iCount - 1;
    // Higher than any possible neighbour count, so the first tile examined always replaces it.
    // Tiles 0, 1, 2, 13, 22: 22 is examined first and has no neighbours; 13 has none either, but
    // the strict comparison below keeps 22.
    int iBestNear = CARD_HAND_MAX;
    for (int i = iCount - 1; i >= 0; --i) {
        int iNear = 0;
        for (int j = 0; j < iCount; ++j) {
            // The suit test is needed because numbers run on across suits: 8 and 9 differ by one,
            // yet 8 / 9 is 0 and 9 / 9 is 1.
            if (j == i || iCards[j] / 9 != iCards[i] / 9) continue;
            const int iGap = abs(iCards[j] - iCards[i]);
            // Honours form no sequences, so only an identical tile counts as their neighbour.
            if (iGap == 0 || (iCards[i] / 9 != CARD_SUIT_ZI && iGap <= 2)) ++iNear;
        }
        if (iNear < iBestNear) {
            iBestNear = iNear;
            iBest = i;
        }
    }
    return JudgeResult::MakeCardNumToChar(iCards[iBest]);
}

OfflineAnswer OfflinePlayer::MakeDiscard(CardChar cCard, int iListen) {
    // The remaining bytes of szMsg stay 0; the message type travels in iType, not in the buffer.
    OfflineAnswer answer = {MSG_SEND_CARDS_REQ, {0}, 12};
    answer.szMsg[8] = cCard;
    answer.szMsg[9] = (char)iListen;
    answer.szMsg[10] = SingleServerMJ::HUMAN_SEAT;
    return answer;
}

OfflineAnswer OfflinePlayer::MakeAction(int iKind, CardChar cFirst, CardChar cSecond, CardChar cThird) {
    OfflineAnswer answer = {MSG_SPECIAL_CARDS_REQ, {0}, 16};
    answer.szMsg[8] = (char)iKind;
    answer.szMsg[9] = cFirst;
    answer.szMsg[10] = cSecond;
    answer.szMsg[11] = cThird;
    answer.szMsg[12] = SingleServerMJ::HUMAN_SEAT;
    return answer;
}

bool OfflinePlayer::FindChiPair(CardChar cCard, CardChar& cFirst, CardChar& cSecond) const {
    if ((cCard >> 4) >= CARD_SUIT_ZI) return false;
    // Offsets to the two missing tiles. For a 4 the pairs tried are 2-3, 3-5 and 5-6, and the
    // first one held in full wins.
    const int iPairs[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    for (const auto& pair : iPairs) {
        const CardChar a = (CardChar)(cCard + pair[0]);
        const CardChar b = (CardChar)(cCard + pair[1]);
        // The high four bits are the suit and must not change: 0x11 - 2 is 0x0F, which has slipped
        // from suit 1 to suit 0.
        if (!CardCountTable::IsValidCardChar(a) || !CardCountTable::IsValidCardChar(b) || (a >> 4) != (cCard >> 4) ||
            (b >> 4) != (cCard >> 4) || !CountOwn(a) || !CountOwn(b))
            continue;
        cFirst = a;
        cSecond = b;
        return true;
    }
    return false;
}

int OfflinePlayer::CountOwn(CardChar cCard) const {
    CardChar cHand[CARD_HAND_MAX];
    const int iCount = std::min(m_pServer->GetMJAI()->GetHandCard(cHand, SingleServerMJ::HUMAN_SEAT), CARD_HAND_MAX);
    return (int)std::count(cHand, cHand + iCount, cCard);
}
