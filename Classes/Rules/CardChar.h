#ifndef CARD_CHAR_H
#define CARD_CHAR_H

// Tile byte: high nibble the suit (0-2 numbers, 3 honours), low nibble the value
// (1-9, honours 1-7); 0 is no tile.
typedef signed char CardChar;

enum CardSuit {
    CARD_SUIT_WAN = 0,
    CARD_SUIT_TIAO = 1,
    CARD_SUIT_TONG = 2,
    CARD_SUIT_ZI = 3,
    CARD_SUIT_COUNT = 4
};

const int CARD_KIND_COUNT = 34;      // tile numbers 0 .. 33
const int CARD_COPY_COUNT = 4;
const int CARD_WALL_COUNT = 136;
const int CARD_HAND_MAX = 14;

#endif
