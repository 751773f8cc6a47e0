/*
 * Unregisters a dying delegate, so that no registered handler still points to it.
 */
#include "VxTouchDelegate.h"

#include "VxTouchDispatcher.h"

VxTouchDelegate::~VxTouchDelegate() { VxTouchDispatcher::sharedDispatcher()->removeDelegate(this); }
