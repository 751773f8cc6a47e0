/*
 * Runs an offline hand as a chain of nested calls. CallBackGameStart deals and gives the banker
 * the first turn; SendSendCardServer opens a turn, PlayAISendCard plays it for a computer seat,
 * and JudgeNextSendCard looks for a claim on the discard before the next turn opens. The chain
 * stops when the human has to decide or the hand ends. m_iWaitState tells which human action is
 * acceptable, while m_cLastCard and m_iLastSendSeat hold the discard being judged. ExtraMJAI deals
 * the tiles and chooses for the computers; melds, banker and scores are kept here.
 */
#include "SingleServerMJ.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ActInfo.h"
#include "CheckSpecial.h"
#include "ExtraMJAI.h"
#include "FanSlot.h"
#include "GameResultServer.h"
#include "GameTableMsg.h"
#include "NetMsgHead.h"
#include "RvRandKiss.h"
#include "VxCommon.h"

namespace {
const char* const kTitle = "SingleServerMJ";
const unsigned char kNoSeat = GameResultServer::NO_SEAT;

bool IsSeat(int iSeat) { return iSeat >= 0 && iSeat < SingleServerMJ::SEAT_COUNT; }
int NextSeat(int iSeat) { return (iSeat + 1) % SingleServerMJ::SEAT_COUNT; }
// Turns the internal -1 for nobody, like any value outside the seats, into the NO_SEAT byte used
// in messages.
unsigned char SeatByte(int iSeat) { return IsSeat(iSeat) ? (unsigned char)iSeat : kNoSeat; }
}  // namespace

SingleServerMJ::SingleServerMJ(GameViewBase* pGameView)
    : SingleServerBase(pGameView), m_pMJAI(new ExtraMJAI()), m_iBanker(-1), m_iBankerRun(0), m_bStarted(false),
      m_cLastCard(0), m_iLastSendSeat(-1), m_iDeskMoney(DESK_MONEY), m_iBaseScore(BASE_SCORE),
      m_iWaitState(WAIT_NONE) {
    for (ResultType& melds : m_Melds) melds.Clear();
    memset(m_iListen, 0, sizeof(m_iListen));
    memset(m_cOffer, 0, sizeof(m_cOffer));
}

SingleServerMJ::~SingleServerMJ() { delete m_pMJAI; }

void SingleServerMJ::CallBackGameStart() {
    if (m_iWaitState != WAIT_NONE) {
        VxLog("SingleServerMJ start refused: a hand is running");
        return;
    }
    // The first hand, and the one after a banker's run has passed BANKER_RUN_MAX, draws the banker
    // at random. Otherwise the banker left by SendGameResult stays, and a run it reset to 0
    // becomes 1 here.
    if (!m_bStarted) {
        m_iBanker = RvRand(SEAT_COUNT);
        m_iBankerRun = 1;
        m_bStarted = true;
    } else {
        if (!IsSeat(m_iBanker)) m_iBanker = 0;
        if (m_iBankerRun < 1 || m_iBankerRun > BANKER_RUN_MAX) m_iBankerRun = 1;
    }
    m_cLastCard = 0;
    m_iLastSendSeat = -1;
    for (ResultType& melds : m_Melds) melds.Clear();
    memset(m_iListen, 0, sizeof(m_iListen));
    // The hand must count as running before the first turn, since SendSendCardServer returns at
    // once under WAIT_NONE.
    m_iWaitState = WAIT_OTHER;
    m_pMJAI->DefaultShuffle();

    DealCardServer deal;
    memset(&deal, 0, sizeof(deal));
    CardChar cHand[CARD_HAND_MAX];
    m_pMJAI->GetHandCard(cHand, HUMAN_SEAT);
    memcpy(deal.cCard, cHand, sizeof(deal.cCard));
    deal.cBanker = (unsigned char)m_iBanker;
    deal.iLinkBanker = m_iBankerRun;
    deal.iDeskMoney = m_iDeskMoney;
    deal.iLinkDisplay = 1;
    SendMsgToGameView(reinterpret_cast<char*>(&deal), MSG_DEAL_CARD_SERVER, sizeof(deal));
    // The banker's extra tile comes from this draw, after the deal message. With a computer as
    // banker the call plays on until the human's first decision.
    SendSendCardServer(m_iBanker, SEND_MODE_DRAW);
}

void SingleServerMJ::SendSendCardServer(int iSeat, int iMode) {
    if (!IsSeat(iSeat) || m_iWaitState == WAIT_NONE) return;
    CardChar cCard = 0;
    // A failed draw ends the hand as a drawn game, and no turn is announced.
    if (iMode == SEND_MODE_DRAW && !m_pMJAI->SendCardToPlayer(cCard, iSeat)) {
        SendLiuJu();
        return;
    }
    // Set before the message goes out, so that a reply made from inside the view's callback
    // already meets the right state.
    m_iWaitState = iSeat == HUMAN_SEAT ? WAIT_DISCARD : WAIT_OTHER;
    if (iMode != SEND_MODE_SILENT) {
        SendCardsServer msg;
        memset(&msg, 0, sizeof(msg));
        msg.cSeat = (unsigned char)iSeat;
        // Only the human sees the drawn tile: a computer's draw goes out as 0, and so does
        // SEND_MODE_ANNOUNCE, where nothing was drawn.
        msg.cCard = iSeat == HUMAN_SEAT ? cCard : 0;
        SendMsgToGameView(reinterpret_cast<char*>(&msg), MSG_SEND_CARDS_SERVER, sizeof(msg));
    }
    if (iSeat != HUMAN_SEAT) PlayAISendCard(iSeat);
}

// GetAISendCard returns the action and fills in its tile. A discard, plain or with a ready
// declaration, is judged for claims; a kong goes through LayDownMeld, whose replacement draw leads
// back here for the same seat.
void SingleServerMJ::PlayAISendCard(int iSeat) {
    CardChar cCard = 0;
    const int iSend = m_pMJAI->GetAISendCard(cCard, m_Melds, iSeat, m_iListen[iSeat]);
    switch (iSend) {
        case AI_SEND_NORMAL:
        case AI_SEND_TING:
            SendDiscard(iSeat, cCard, iSend == AI_SEND_TING);
            JudgeNextSendCard(iSeat);
            return;
        case AI_SEND_AN_GANG:
            LayDownMeld(iSeat, SPECIAL_KIND_AN_GANG, cCard);
            return;
        case AI_SEND_ADD_GANG:
            LayDownMeld(iSeat, SPECIAL_KIND_ADD_GANG, cCard);
            return;
        case AI_SEND_ZI_MO:
            PlayWin(iSeat, cCard, true);
            return;
        default:
            ShowSpecialError();
            return;
    }
}

// Called after SendDiscard, which has recorded the tile and seat that the claims are judged
// against. Without a claim the seat after the discarder draws.
void SingleServerMJ::JudgeNextSendCard(int iSendSeat) {
    CardChar cOut[3];
    std::vector<ActInfo> vcAct;
    const int iSpecial =
        m_pMJAI->JudgeAISpecial(cOut, vcAct, iSendSeat, m_iBanker, m_iLastSendSeat, m_cLastCard, m_iListen);
    if (iSpecial == AI_SPECIAL_NONE || vcAct.empty()) {
        SendSendCardServer(NextSeat(iSendSeat), SEND_MODE_DRAW);
        return;
    }
    // Only the first entry is acted on.
    const ActInfo& act = vcAct[0];
    if (act.m_iSeat != HUMAN_SEAT) {
        PlayAISpecial(act.m_iSeat, iSpecial, cOut);
        return;
    }
    // A human who has declared ready may no longer change the hand, so chi, pung and kong are
    // withheld and only a win is offered.
    const bool bFree = m_iListen[HUMAN_SEAT] == LISTEN_NONE;
    SpecialCardsServer offer;
    memset(&offer, 0, sizeof(offer));
    offer.cSeat = HUMAN_SEAT;
    offer.cChi = act.m_iChi && bFree;
    offer.cGang = act.m_iGang && bFree;
    offer.cPeng = act.m_iPeng && bFree;
    offer.cHu = iSpecial == AI_SPECIAL_HU;
    // When ready, a human whose only claim was a pung, for example, has nothing left to choose, so
    // play goes on as after a pass.
    if (!offer.cChi && !offer.cGang && !offer.cPeng && !offer.cHu) {
        SendSendCardServer(NextSeat(m_iLastSendSeat), SEND_MODE_DRAW);
        return;
    }
    // Copies five bytes starting at cSeat, so cSeat, cChi, cGang, cPeng and cHu must stay adjacent
    // and in this order. HandleSpecialCardReq checks the answer against them.
    memcpy(m_cOffer, &offer.cSeat, sizeof(m_cOffer));
    m_iWaitState = WAIT_CLAIM;
    SendMsgToGameView(reinterpret_cast<char*>(&offer), MSG_SPECIAL_CARDS_SERVER, sizeof(offer));
}

// Only a chi needs the tiles picked by the judge, as the two from the hand can vary; the other
// claims are fully described by the last discard.
void SingleServerMJ::PlayAISpecial(int iSeat, int iSpecial, const CardChar* pcCards) {
    switch (iSpecial) {
        case AI_SPECIAL_CHI: LayDownMeld(iSeat, SPECIAL_KIND_CHI, pcCards[0], pcCards[1]); return;
        case AI_SPECIAL_PENG: LayDownMeld(iSeat, SPECIAL_KIND_PENG, m_cLastCard); return;
        case AI_SPECIAL_GANG: LayDownMeld(iSeat, SPECIAL_KIND_MING_GANG, m_cLastCard); return;
        case AI_SPECIAL_HU: PlayWin(iSeat, m_cLastCard, false); return;
        default: ShowSpecialError(); return;
    }
}

// Records the meld and announces it, but does not take tiles from the hand; for the human,
// HandleSpecialCardReq does that beforehand.
void SingleServerMJ::LayDownMeld(int iSeat, int iKind, CardChar cCard, CardChar cSecond) {
    const CardChar cLast = m_cLastCard;
    const int iSendSeat = m_iLastSendSeat;
    switch (iKind) {
        case SPECIAL_KIND_PENG:
            AddDuiMeld(iSeat, cCard, DUI_PENG, 1);
            SendSpecialNotice(iSeat, iKind, iSendSeat, cCard);
            break;
        case SPECIAL_KIND_CHI:
            AddChiMeld(iSeat, cCard, cSecond, cLast);
            SendSpecialNotice(iSeat, iKind, iSendSeat, cCard, cSecond, cLast);
            break;
        case SPECIAL_KIND_MING_GANG:
            AddDuiMeld(iSeat, cLast, DUI_GANG_MING, 1);
            SendSpecialNotice(iSeat, iKind, iSendSeat, cLast);
            break;
        case SPECIAL_KIND_AN_GANG:
            AddDuiMeld(iSeat, cCard, DUI_GANG_AN, 0);
            // A kong from the hand has no discarder, so -1 goes out as NO_SEAT.
            SendSpecialNotice(iSeat, iKind, -1, cCard);
            break;
        // Raising a pung to a kong is the kind left for this branch.
        default:
            RaisePengToGang(iSeat, cCard);
            SendSpecialNotice(iSeat, iKind, -1, cCard);
            break;
    }
    // The discard is used up. It must be cleared before the next turn opens: that call may run
    // through several further discards, and clearing afterwards would wipe the newest one.
    m_cLastCard = 0;
    m_iLastSendSeat = -1;
    // After a pung or chi the claimant discards without a draw: a computer at once, the human
    // after its turn is announced. A kong draws a replacement.
    int iMode = SEND_MODE_DRAW;
    if (iKind == SPECIAL_KIND_PENG || iKind == SPECIAL_KIND_CHI)
        iMode = iSeat == HUMAN_SEAT ? SEND_MODE_ANNOUNCE : SEND_MODE_SILENT;
    SendSendCardServer(iSeat, iMode);
}

// Announces the win first, then counts the fan and sends the result. A self-drawn win has no
// discarder, so iSendSeat is -1 and SendGameResult charges all three other seats.
void SingleServerMJ::PlayWin(int iSeat, CardChar cCard, bool bZiMo) {
    const int iSendSeat = bZiMo ? -1 : m_iLastSendSeat;
    SendSpecialNotice(iSeat, bZiMo ? SPECIAL_KIND_ZI_MO : SPECIAL_KIND_HU, iSendSeat, cCard);
    // The flag is 1 when the banker is party to the payment. In a self-drawn win that holds for
    // any winner, because the banker either wins or is among the payers.
    const int iBanker = bZiMo || iSeat == m_iBanker || iSendSeat == m_iBanker ? 1 : 0;
    int iFan[FAN_SLOT_COUNT];
    memset(iFan, 0, sizeof(iFan));
    // The fan count takes a copy: the seat's laid-down melds go into the result unchanged.
    ResultType melds = m_Melds[iSeat];
    m_pMJAI->GetGameResultSum(iFan, melds, iSeat, cCard, iBanker, bZiMo ? 1 : 0);
    m_cLastCard = 0;
    m_iLastSendSeat = -1;
    SendGameResult(iFan, bZiMo ? 1 : 0, iSeat, iSendSeat);
}

// The ready notice precedes the discard it belongs to. The seat's listen state and the last
// discard are stored before their messages, and JudgeNextSendCard relies on both.
void SingleServerMJ::SendDiscard(int iSeat, CardChar cCard, bool bTing) {
    if (bTing) {
        TingCardNotice ting;
        memset(&ting, 0, sizeof(ting));
        ting.cSeat = (unsigned char)iSeat;
        ting.cTing = 1;
        m_iListen[iSeat] = LISTEN_TING;
        SendMsgToGameView(reinterpret_cast<char*>(&ting), MSG_TING_CARD_NOTICE, sizeof(ting));
    }
    m_cLastCard = cCard;
    m_iLastSendSeat = iSeat;
    SendCardsNotice msg;
    memset(&msg, 0, sizeof(msg));
    msg.cSeat = (unsigned char)iSeat;
    msg.cCard = cCard;
    SendMsgToGameView(reinterpret_cast<char*>(&msg), MSG_SEND_CARDS_NOTICE, sizeof(msg));
}

void SingleServerMJ::SendSpecialNotice(int iSeat, int iKind, int iSendSeat, CardChar cCard, CardChar cChiCard,
                                       CardChar cChiTarget) {
    SpecialCardNotice msg;
    memset(&msg, 0, sizeof(msg));
    msg.cSeat = (unsigned char)iSeat;
    msg.cKind = (unsigned char)iKind;
    msg.cSendSeat = SeatByte(iSendSeat);
    msg.cCard = cCard;
    msg.cChiCard = cChiCard;
    msg.cChiTarget = cChiTarget;
    SendMsgToGameView(reinterpret_cast<char*>(&msg), MSG_SPECIAL_CARD_NOTICE, sizeof(msg));
}

void SingleServerMJ::CallBackHandleGameNetMsg(char* pMsg, int iLen) {
    // Session messages are tried first; what HandleSessionNetMsg takes never reaches the game
    // handlers.
    if (!pMsg || iLen < NET_MSG_HEAD_SIZE || HandleSessionNetMsg(pMsg, iLen)) return;
    const int iType = (unsigned char)pMsg[1];
    if (iType == MSG_SEND_CARDS_REQ) HandleSendCardReq(pMsg, iLen);
    else if (iType == MSG_SPECIAL_CARDS_REQ) HandleSpecialCardReq(pMsg, iLen);
}

// The request needs 11 bytes: tile at 8, ready flag at 9, seat at 10. A tile of 0 is refused too,
// because CountHandCard finds none of it.
void SingleServerMJ::HandleSendCardReq(const char* pMsg, int iLen) {
    const CardChar cCard = iLen >= 11 ? pMsg[8] : 0;
    if (m_iWaitState != WAIT_DISCARD || iLen < 11 || pMsg[10] != HUMAN_SEAT || CountHandCard(HUMAN_SEAT, cCard) < 1) {
        VxLog("SingleServerMJ discard refused: tile[%d] state[%d]", cCard, m_iWaitState);
        return;
    }
    // Leaving WAIT_DISCARD first means a repeated request is refused while the computers play.
    m_iWaitState = WAIT_OTHER;
    m_pMJAI->JudgeSendCard(cCard, HUMAN_SEAT);
    // The ready flag counts once; a seat already listening does not declare again.
    SendDiscard(HUMAN_SEAT, cCard, pMsg[9] == 1 && m_iListen[HUMAN_SEAT] == LISTEN_NONE);
    JudgeNextSendCard(HUMAN_SEAT);
}

// The request needs 13 bytes: kind at 8, three tiles from 9, seat at 12. Which kinds are
// acceptable depends on the wait state, and a refused request leaves that state unchanged, so the
// human can answer again.
void SingleServerMJ::HandleSpecialCardReq(const char* pMsg, int iLen) {
    const int iKind = iLen >= 13 ? (unsigned char)pMsg[8] : -1;
    const CardChar* pcCards = reinterpret_cast<const CardChar*>(pMsg + 9);
    const CardChar cLast = m_cLastCard;
    bool bGood = iLen >= 13 && pMsg[12] == HUMAN_SEAT;
    if (bGood && m_iWaitState == WAIT_CLAIM) {
        // m_cOffer: seat, chi, kong, pung, win.
        switch (iKind) {
            case SPECIAL_KIND_PASS: break;
            case SPECIAL_KIND_HU: bGood = m_cOffer[4]; break;
            case SPECIAL_KIND_PENG:
                // The discard supplies the third tile, so two in the hand are enough.
                bGood = m_cOffer[3] && pcCards[0] == cLast && pcCards[1] == cLast &&
                        CountHandCard(HUMAN_SEAT, cLast) >= 2;
                break;
            case SPECIAL_KIND_CHI: {
                const CardChar cMin = std::min({pcCards[0], pcCards[1], cLast});
                const CardChar cMax = std::max({pcCards[0], pcCards[1], cLast});
                // Three different tiles spanning exactly 2 must be consecutive: 0x13 and 0x15 with
                // discard 0x14 pass, with 0x13 as the lowest. Comparing the high halves keeps a
                // run from crossing into another suit, and suits from CARD_SUIT_ZI upwards form no
                // runs.
                bGood = m_cOffer[1] && pcCards[0] != pcCards[1] && pcCards[0] != cLast && pcCards[1] != cLast &&
                        cMax - cMin == 2 && (cMin >> 4) == (cMax >> 4) && (cMin >> 4) < CARD_SUIT_ZI &&
                        CountHandCard(HUMAN_SEAT, pcCards[0]) > 0 && CountHandCard(HUMAN_SEAT, pcCards[1]) > 0;
                break;
            }
            case SPECIAL_KIND_MING_GANG:
                bGood = m_cOffer[2] && pcCards[0] == cLast && pcCards[1] == cLast && pcCards[2] == cLast &&
                        CountHandCard(HUMAN_SEAT, cLast) >= 3;
                break;
            default: bGood = false; break;
        }
    } else if (bGood && m_iWaitState == WAIT_DISCARD) {
        switch (iKind) {
            case SPECIAL_KIND_AN_GANG:
                // A concealed kong takes a new meld place, so fewer than four may be in use.
                bGood = CountHandCard(HUMAN_SEAT, pcCards[0]) >= 4 && m_Melds[HUMAN_SEAT].GetMeldCount() < 4;
                break;
            case SPECIAL_KIND_ADD_GANG:
                // An added kong upgrades an existing pung in place, so it needs no free meld
                // place.
                bGood = CountHandCard(HUMAN_SEAT, pcCards[0]) >= 1 && FindPeng(HUMAN_SEAT, pcCards[0]) >= 0;
                break;
            case SPECIAL_KIND_ZI_MO: break;
            default: bGood = false; break;
        }
    } else {
        bGood = false;
    }
    if (!bGood) {
        VxLog("SingleServerMJ action refused: kind[%d] state[%d]", iKind, m_iWaitState);
        return;
    }
    m_iWaitState = WAIT_OTHER;
    if (iKind == SPECIAL_KIND_PASS) {
        // m_iLastSendSeat still names the discarder, as a pass leaves the discard untouched, so
        // the turn goes to the seat after it.
        SendSendCardServer(NextSeat(m_iLastSendSeat), SEND_MODE_DRAW);
        return;
    }
    if (iKind == SPECIAL_KIND_HU || iKind == SPECIAL_KIND_ZI_MO) {
        PlayWin(HUMAN_SEAT, iKind == SPECIAL_KIND_HU ? cLast : 0, iKind == SPECIAL_KIND_ZI_MO);
        return;
    }
    // For claims the counts leave out the discard, which is not in the hand: two tiles for a pung
    // or chi, three for an exposed kong.
    static const int kRemove[SPECIAL_KIND_ZI_MO + 1] = {0, 0, 2, 2, 3, 4, 1, 0};
    m_pMJAI->SetPlayerSendCards(pcCards, HUMAN_SEAT, kRemove[iKind]);
    LayDownMeld(HUMAN_SEAT, iKind, pcCards[0], pcCards[1]);
}

// Every amount is added to the winner and taken from a payer, so the four sums cancel out. A win
// by discard is paid by the discarder alone, and a drawn game moves no money.
void SingleServerMJ::SendGameResult(int* piFan, int iZiMo, int iWinSeat, int iLoseSeat) {
    GameResultServer result;
    memset(&result, 0, sizeof(result));
    const int iTotal = piFan ? piFan[FAN_TOTAL] : 0;
    const int iRun = m_iBankerRun;
    const int iBanker = m_iBanker;
    const int iBase = m_iBaseScore;
    if (IsSeat(iWinSeat) && iZiMo) {
        for (int s = 0; s < SEAT_COUNT; ++s) {
            if (s == iWinSeat) continue;
            // With run 2, fan total 3 and base 2, a payment involving the banker is 2*2+3+2 = 9
            // and one between other seats 3-1+2 = 4. A non-banker thus collects 9+4+4 = 17, a
            // banker 27.
            const int iPay = (iWinSeat == iBanker || s == iBanker ? 2 * iRun + iTotal : iTotal - 1) + iBase;
            result.iMoney[s] -= iPay;
            result.iMoney[iWinSeat] += iPay;
        }
        result.iLinkBanker = iRun;
    } else if (IsSeat(iWinSeat) && IsSeat(iLoseSeat)) {
        const bool bBanker = iWinSeat == iBanker || iLoseSeat == iBanker;
        // With the same numbers a discard win pays 9 if the banker won or discarded, otherwise 2+3
        // = 5.
        const int iPay = bBanker ? 2 * iRun + iTotal + iBase : iBase + iTotal;
        result.iMoney[iWinSeat] += iPay;
        result.iMoney[iLoseSeat] -= iPay;
        if (bBanker) result.iLinkBanker = iRun;
    }
    result.cLiuJu = IsSeat(iWinSeat) ? GameResultServer::NOT_LIU_JU : GameResultServer::LIU_JU;
    result.cWinSeat = SeatByte(iWinSeat);
    result.cLoseSeat = SeatByte(iLoseSeat);
    if (piFan) memcpy(result.iFan, piFan, sizeof(result.iFan));
    // All four hands and meld sets go into the result, so the view can lay every seat open.
    for (int s = 0; s < SEAT_COUNT; ++s) {
        result.Melds[s] = m_Melds[s];
        m_pMJAI->GetHandCard(result.cHandCard[s], s);
    }
    result.iBaseScore = iBase;

    // The hand is over before the result goes out: the table may ask for the next one at once.
    m_iWaitState = WAIT_NONE;
    // Succession uses the copies in iRun and iBanker for the message and changes only the members,
    // for the next hand. A drawn game keeps both banker and run.
    if (IsSeat(iWinSeat)) {
        if (iWinSeat == iBanker) {
            // A banker winning at run 6 would reach 7, so the run is cleared and m_bStarted
            // dropped, which makes the next start draw a new banker.
            if (++m_iBankerRun > BANKER_RUN_MAX) {
                m_iBankerRun = 0;
                m_bStarted = false;
            }
        } else {
            if (IsSeat(iLoseSeat) && iLoseSeat != iBanker) m_iBankerRun = 0;
            m_iBanker = iWinSeat;
        }
    }
    SendMsgToGameView(reinterpret_cast<char*>(&result), MSG_GAME_RESULT, sizeof(result));
}

// Two seats of -1 with an empty fan table take SendGameResult past both payment branches.
void SingleServerMJ::SendLiuJu() {
    int iFan[FAN_SLOT_COUNT];
    memset(iFan, 0, sizeof(iFan));
    SendGameResult(iFan, 0, -1, -1);
}

// The run is stored by its lowest tile plus the claimed one: 0x13 and 0x15 with target 0x14 become
// suit 1, start 3, target 4. The 1 marks it as exposed.
bool SingleServerMJ::AddChiMeld(int iSeat, CardChar cFirst, CardChar cSecond, CardChar cTarget) {
    const CardChar cMin = std::min({cFirst, cSecond, cTarget});
    if (m_Melds[iSeat].GetMeldCount() < 4 && m_Melds[iSeat].AddShun(cMin >> 4, cMin & 0x0F, cTarget & 0x0F, 1))
        return true;
    ShowSpecialError();
    return false;
}

bool SingleServerMJ::AddDuiMeld(int iSeat, CardChar cCard, int iGangType, int iShow) {
    if (m_Melds[iSeat].GetMeldCount() < 4 && m_Melds[iSeat].AddDui(cCard >> 4, cCard & 0x0F, iGangType, iShow))
        return true;
    ShowSpecialError();
    return false;
}

// Matches only entries that are still pungs, so a pung already raised to a kong is not found
// again. The index also stays below 4, whatever the stored count says.
int SingleServerMJ::FindPeng(int iSeat, CardChar cCard) const {
    const ResultType& melds = m_Melds[iSeat];
    for (int i = 0; i < melds.m_iDuiCount && i < 4; ++i) {
        const Dui& dui = melds.m_Dui[i];
        if (dui.m_iGangType == DUI_PENG && dui.m_iType == (cCard >> 4) && dui.m_iValue == (cCard & 0x0F)) return i;
    }
    return -1;
}

// Changes the entry in place, so the number of melds stays the same.
bool SingleServerMJ::RaisePengToGang(int iSeat, CardChar cCard) {
    const int i = FindPeng(iSeat, cCard);
    if (i < 0) {
        ShowSpecialError();
        return false;
    }
    Dui& dui = m_Melds[iSeat].m_Dui[i];
    dui.m_iGangType = DUI_GANG_MING;
    dui.m_ucShow = 0;
    return true;
}

// Tile 0 means no tile and counts as none, so zero bytes in a request cannot match unused places.
// The count from GetHandCard is capped at the buffer size before the search.
int SingleServerMJ::CountHandCard(int iSeat, CardChar cCard) const {
    if (!cCard) return 0;
    CardChar cHand[CARD_HAND_MAX];
    const int iCount = m_pMJAI->GetHandCard(cHand, iSeat);
    return (int)std::count(cHand, cHand + std::min(iCount, (int)CARD_HAND_MAX), cCard);
}

void SingleServerMJ::ShowSpecialError() { VxMessageBox("判断桌上玩家吃碰杠错误", kTitle); }
