// Plays whole offline hands headless: the session and the offline server of a single game, with
// the human seat on the automatic player. Prints each hand's course and result.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GameResultServer.h"
#include "OfflinePlayView.h"
#include "SingleServerMJ.h"
#include "VxCommon.h"

namespace {
// The low four bits are the rank and the next two pick the letter, so 0x31 gives "1z". The mask
// with 3 keeps the index inside the four letters; 0, meaning no tile, prints as "--".
std::string CardText(signed char c) {
    static const char* const kSuit = "mspz";
    if (!c) return "--";
    return std::to_string(c & 0x0F) + kSuit[(c >> 4) & 3];
}

// Prints from the hook that runs before the player answers, so a draw or an offer appears ahead of
// the move made in reply. It only reads the messages and does not affect play.
class PrintView : public OfflinePlayView {
public:
    PrintView() : OfflinePlayView("player") {}

protected:
    void CallBackOfflineMsg(const char* pMsg, int iLen) override {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(pMsg);
        switch (p[1]) {
            case MSG_DEAL_CARD_SERVER: {
                printf("hand %d: banker %d, run %d; own tiles", m_iHandCount, p[41], p[44]);
                // The thirteen own tiles fill bytes 28 to 40, directly before the banker at 41.
                for (int i = 0; i < 13; ++i) printf(" %s", CardText(pMsg[28 + i]).c_str());
                printf("\n");
                break;
            }
            case MSG_SEND_CARDS_SERVER:
                // The human seat's tile is shown, while other seats get only a line saying that
                // they drew. A 0 tile, sent after a claim, prints nothing.
                if (p[8] == SingleServerMJ::HUMAN_SEAT && pMsg[9]) printf("  seat 1 draws %s\n", CardText(pMsg[9]).c_str());
                else if (p[8] != SingleServerMJ::HUMAN_SEAT) printf("  seat %d draws\n", p[8]);
                break;
            case MSG_SEND_CARDS_NOTICE: printf("  seat %d discards %s\n", p[8], CardText(pMsg[9]).c_str()); break;
            case MSG_TING_CARD_NOTICE: printf("  seat %d listens\n", p[8]); break;
            case MSG_SPECIAL_CARDS_SERVER:
                printf("  seat 1 offered chi %d kong %d pung %d win %d\n", p[9], p[10], p[11], p[12]);
                break;
            case MSG_SPECIAL_CARD_NOTICE: {
                static const char* const kKind[] = {"?", "wins on the discard", "pungs", "chis", "kongs the discard",
                                                    "kongs concealed", "adds a kong", "wins self-drawn"};
                // kKind has eight entries, 0 to 7, so the bound keeps an unknown kind from reading
                // past the table.
                printf("  seat %d %s %s\n", p[8], p[9] <= 7 ? kKind[p[9]] : "?", CardText(pMsg[11]).c_str());
                break;
            }
            case MSG_GAME_RESULT: {
                // The length has to match exactly, because the copy below always reads a whole
                // GameResultServer.
                if (iLen != (int)sizeof(GameResultServer)) break;
                GameResultServer result;
                memcpy(&result, pMsg, sizeof(result));
                // A drawn game is tested first; among wins, a result with no losing seat is a
                // self-drawn one.
                if (result.cLiuJu == GameResultServer::LIU_JU) printf("  drawn game");
                else if (result.cLoseSeat == GameResultServer::NO_SEAT) printf("  seat %d wins self-drawn", result.cWinSeat);
                else printf("  seat %d wins on seat %d's discard", result.cWinSeat, result.cLoseSeat);
                printf(", fans %d, money %d %d %d %d\n", result.iFan[FAN_TOTAL], result.iMoney[0], result.iMoney[1],
                       result.iMoney[2], result.iMoney[3]);
                break;
            }
            default: break;
        }
    }
};

void Usage(const char* szName) { fprintf(stderr, "usage: %s [--seed N] [--hands N]\n", szName); }
}  // namespace

// Returns 0 when all hands were played, 1 when the game did not start or a hand did not end, and 2
// for bad arguments.
int main(int argc, char** argv) {
    unsigned int uSeed = 1;
    int iHands = 1;
    for (int i = 1; i < argc; ++i) {
        // An option given last without its value fails the i + 1 test and ends in the usage text.
        if (!strcmp(argv[i], "--seed") && i + 1 < argc) {
            uSeed = (unsigned int)strtoul(argv[++i], nullptr, 10);
        } else if (!strcmp(argv[i], "--hands") && i + 1 < argc) {
            iHands = atoi(argv[++i]);
        } else {
            Usage(argv[0]);
            return 2;
        }
    }
    // Also catches a value that is not a number, since atoi turns it into 0.
    if (iHands < 1) {
        Usage(argv[0]);
        return 2;
    }
    VxRecord::setLogEcho(false);
    PrintView* pView = new PrintView();
    int iTotal[4] = {0, 0, 0, 0};
    int iRet = 0;
    if (!pView->StartSingleGame(uSeed)) {
        fprintf(stderr, "the single game did not start\n");
        iRet = 1;
    }
    for (int h = 0; h < iHands && !iRet; ++h) {
        // StartSingleGame has already dealt the first hand, so --hands 3 means three PlayHand
        // calls but only two requests for a new one.
        if (h > 0) pView->NextHand();
        if (!pView->PlayHand()) {
            fprintf(stderr, "hand %d did not end\n", h + 1);
            iRet = 1;
            break;
        }
        const GameResultServer* pResult = pView->GetLastResult();
        // Added up before the next hand, whose result overwrites the buffer pResult points to.
        for (int s = 0; s < 4; ++s) iTotal[s] += pResult->iMoney[s];
    }
    if (!iRet) printf("after %d hands: money %d %d %d %d\n", pView->GetHandCount(), iTotal[0], iTotal[1], iTotal[2], iTotal[3]);
    // Reached after a failed start or hand too, which is why errors are kept in iRet instead of
    // returning early. The view is given up through release, not delete, so nothing may use it
    // afterwards.
    pView->onExit();
    pView->release();
    return iRet;
}
