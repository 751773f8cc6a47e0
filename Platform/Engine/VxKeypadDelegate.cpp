/*
 * Takes a dying delegate out of the dispatcher's list of plain pointers.
 */
#include "VxKeypadDelegate.h"

#include "VxKeypadDispatcher.h"

VxKeypadDelegate::~VxKeypadDelegate() { VxKeypadDispatcher::sharedDispatcher()->removeDelegate(this); }
