/*
 * Zeroes the whole record, which makes IsEmpty true; members must stay plain data.
 */
#include "PlayerNode.h"

#include <string.h>

void PlayerNode::Clear() { memset(this, 0, sizeof(*this)); }
