#ifndef OFFLINE_PLAYER_H
#define OFFLINE_PLAYER_H

#include "CardChar.h"
#include "GameTableMsg.h"
#include "SpecialCardsHuReq.h"

class SingleServerMJ;

// One answer of the human seat: a message 22 or 23 to send, or none.
struct OfflineAnswer {
    int iType;                      // 0 none, MSG_SEND_CARDS_REQ or MSG_SPECIAL_CARDS_REQ
    char szMsg[16];
    int iLen;
};

// A simple automatic player for the human seat of a single game. It reads its own hand from the
// offline server's wall and answers the draw 72 and the claim offer 73: a win whenever it may, a
// kong, a listen as soon as the hand is ready, every claim offered, else the most isolated tile.
class OfflinePlayer {
public:
    explicit OfflinePlayer(SingleServerMJ* pServer) : m_pServer(pServer) {}
    virtual ~OfflinePlayer() {}

    void SetServer(SingleServerMJ* pServer) { m_pServer = pServer; }
    // The answer to a table message the view has taken from its queue.
    OfflineAnswer OnTableMsg(const char* pMsg, int iLen);

    // The own hand in ascending tile numbers and how many; the judge's options after a draw.
    int GetSortedHand(int* piCards) const;
    bool JudgeOwnHand(SpecialCardsHuReq& req) const;

protected:
    // Choices the tests may script; the defaults are the automatic player's.
    // After the own draw (cDrawn 0 after a claim): an answer built with MakeDiscard or MakeAction.
    virtual OfflineAnswer ChooseAfterDraw(CardChar cDrawn, const SpecialCardsHuReq& req);
    // A claim offer on the tile cCard: the kind of message 23 (0 passes).
    virtual int ChooseClaim(const SpecialCardsServer& offer, CardChar cCard);
    // The tile a free hand discards.
    virtual CardChar ChooseDiscard(CardChar cDrawn) const;

    static OfflineAnswer MakeDiscard(CardChar cCard, int iListen);
    static OfflineAnswer MakeAction(int iKind, CardChar cFirst = 0, CardChar cSecond = 0, CardChar cThird = 0);
    // The two own tiles of a chi on cCard, lowest sequence first; false when there is none.
    bool FindChiPair(CardChar cCard, CardChar& cFirst, CardChar& cSecond) const;
    int CountOwn(CardChar cCard) const;

    SingleServerMJ* m_pServer;
    CardChar m_cLastDiscard = 0;    // the last discard seen in 55
};

#endif
