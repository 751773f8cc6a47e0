#ifndef CARD_COUNT_TABLE_H
#define CARD_COUNT_TABLE_H

#include "CardChar.h"

// Count matrix [suit][value]: [s][0] the tiles of suit s, [s][1..9] the copies per value.
class CardCountTable {
public:
    CardCountTable() { Clear(); }

    void Clear();
    int* operator[](int iSuit) { return m_iCount[iSuit]; }
    const int* operator[](int iSuit) const { return m_iCount[iSuit]; }

    // Add or remove one tile; false (and unchanged) when the tile is not a valid tile.
    bool AddCardNum(int iCardNum);
    bool RemoveCardNum(int iCardNum);
    bool AddCardChar(CardChar cCard);

    // Build from a list; false when an entry is invalid or a tile occurs more than four times.
    bool FromCardNums(const int* piCards, int iCount);
    // Bytes 0 and below are empty places and are skipped.
    bool FromCardChars(const CardChar* pcCards, int iCount);

    int GetTotal() const;
    bool IsConsistent() const;
    int GetMaxCopies() const;

    static bool IsValidCardNum(int iCardNum) { return iCardNum >= 0 && iCardNum < CARD_KIND_COUNT; }
    static bool IsValidCardChar(CardChar cCard);
    // Values per suit: 9 for numbers, 7 for honours.
    static int GetValueCount(int iSuit) { return iSuit == CARD_SUIT_ZI ? 7 : 9; }

private:
    int m_iCount[CARD_SUIT_COUNT][10];
};

#endif
