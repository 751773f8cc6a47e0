/*
 * Keeps tile counts per suit and value, with a suit total in column 0 that moves together with the
 * value's cell. Tiles arrive as numbers 0 to 33 or as bytes, and both forms land in the same
 * cells. The From functions clear the table, add tile by tile and then test the four-copy limit;
 * after a refusal the table holds whatever was added so far.
 */
#include "CardCountTable.h"

#include <cstring>

void CardCountTable::Clear() { memset(m_iCount, 0, sizeof(m_iCount)); }

bool CardCountTable::AddCardNum(int iCardNum) {
    if (!IsValidCardNum(iCardNum)) return false;
    // Number 31 gives row 31 / 9 = 3 and column 31 % 9 + 1 = 5, the fifth honour; the + 1 keeps
    // column 0 free for the total.
    int* row = m_iCount[iCardNum / 9];
    ++row[0];
    ++row[iCardNum % 9 + 1];
    return true;
}

// The caller must know that the tile is counted: removing an absent one takes both cells below
// zero.
bool CardCountTable::RemoveCardNum(int iCardNum) {
    if (!IsValidCardNum(iCardNum)) return false;
    int* row = m_iCount[iCardNum / 9];
    --row[0];
    --row[iCardNum % 9 + 1];
    return true;
}

bool CardCountTable::IsValidCardChar(CardChar cCard) {
    int iSuit = (cCard >> 4) & 0x0F;
    int iValue = cCard & 0x0F;
    // The type is signed, so cCard > 0 rejects bytes from 0x80 up as well as 0. 0x38 fails because
    // honours stop at 7.
    return cCard > 0 && iSuit < CARD_SUIT_COUNT && iValue >= 1 && iValue <= GetValueCount(iSuit);
}

bool CardCountTable::AddCardChar(CardChar cCard) {
    if (!IsValidCardChar(cCard)) return false;
    int* row = m_iCount[cCard >> 4];
    ++row[0];
    ++row[cCard & 0x0F];
    return true;
}

bool CardCountTable::FromCardNums(const int* piCards, int iCount) {
    Clear();
    for (int i = 0; i < iCount; ++i) {
        if (!AddCardNum(piCards[i])) return false;
    }
    return GetMaxCopies() <= CARD_COPY_COUNT;
}

bool CardCountTable::FromCardChars(const CardChar* pcCards, int iCount) {
    Clear();
    for (int i = 0; i < iCount; ++i) {
        if (pcCards[i] <= 0) continue;
        if (!AddCardChar(pcCards[i])) return false;
    }
    return GetMaxCopies() <= CARD_COPY_COUNT;
}

int CardCountTable::GetTotal() const {
    int iTotal = 0;
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) iTotal += m_iCount[s][0];
    return iTotal;
}

// Writable rows from operator[] let a caller change a cell without its total; this finds such a
// mismatch.
bool CardCountTable::IsConsistent() const {
    for (int s = 0; s < CARD_SUIT_COUNT; ++s) {
        int iSum = 0;
        for (int v = 1; v <= 9; ++v) iSum += m_iCount[s][v];
        if (iSum != m_iCount[s][0]) return false;
    }
    return true;
}

int CardCountTable::GetMaxCopies() const {
    int iMax = 0;
    for (int s = 0; s < CARD_SUIT_COUNT; ++s)
        for (int v = 1; v <= 9; ++v)
            if (m_iCount[s][v] > iMax) iMax = m_iCount[s][v];
    return iMax;
}
