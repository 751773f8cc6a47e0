/*
 * Ties a delegate's registration to its lifetime and forwards attach and detach requests to the
 * shared dispatcher, whose answer is returned unchanged.
 */
#include "VxIMEDelegate.h"

#include "VxIMEDispatcher.h"

VxIMEDelegate::VxIMEDelegate() { VxIMEDispatcher::sharedDispatcher()->addDelegate(this); }

VxIMEDelegate::~VxIMEDelegate() { VxIMEDispatcher::sharedDispatcher()->removeDelegate(this); }

bool VxIMEDelegate::attachWithIME() { return VxIMEDispatcher::sharedDispatcher()->attachDelegateWithIME(this); }

bool VxIMEDelegate::detachWithIME() { return VxIMEDispatcher::sharedDispatcher()->detachDelegateWithIME(this); }
