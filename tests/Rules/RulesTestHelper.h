#ifndef RULES_TEST_HELPER_H
#define RULES_TEST_HELPER_H

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "CardChar.h"
#include "CardCountTable.h"
#include "JudgeResult.h"
#include "ResultType.h"

// Hands in the usual notation: digits followed by a suit letter, m = suit 0, p = suit 1, s = suit 2,
// z = honours (1-4 winds, 5-7 dragons); spaces are ignored. "123m 55z".
inline std::vector<int> Cards(const std::string& text) {
    std::vector<int> vcCards;
    std::string digits;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9') {
            digits += ch;
            continue;
        }
        int iSuit = ch == 'm' ? 0 : ch == 'p' ? 1 : ch == 's' ? 2 : ch == 'z' ? 3 : -1;
        if (iSuit < 0) continue;
        for (char d : digits) vcCards.push_back(iSuit * 9 + (d - '1'));
        digits.clear();
    }
    return vcCards;
}

inline std::vector<int> SortedCards(const std::string& text) {
    std::vector<int> vcCards = Cards(text);
    std::sort(vcCards.begin(), vcCards.end());
    return vcCards;
}

inline CardCountTable Table(const std::string& text) {
    CardCountTable table;
    for (int n : Cards(text)) table.AddCardNum(n);
    return table;
}

// 14 tile bytes, packed at the front, 0 after the last tile.
struct HandBytes {
    CardChar m_cCard[CARD_HAND_MAX];
};

inline HandBytes Bytes(const std::string& text) {
    HandBytes hand;
    memset(hand.m_cCard, 0, sizeof(hand.m_cCard));
    std::vector<int> vcCards = Cards(text);
    for (size_t i = 0; i < vcCards.size() && i < CARD_HAND_MAX; ++i)
        hand.m_cCard[i] = JudgeResult::MakeCardNumToChar(vcCards[i]);
    return hand;
}

inline CardChar Byte(const std::string& text) { return JudgeResult::MakeCardNumToChar(Cards(text).at(0)); }

inline ResultType NoMelds() {
    ResultType melds;
    melds.Clear();
    return melds;
}

#endif
