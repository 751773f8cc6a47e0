/*
 * Registers the application instance in a static pointer, runs its launch handler and passes the
 * frame interval on to the director.
 */
#include "VxApplication.h"

#include "VxDirector.h"

VxApplication* VxApplication::s_pSharedApplication = nullptr;

VxApplication::VxApplication() { s_pSharedApplication = this; }

VxApplication::~VxApplication() {
    // Destroying an older application leaves a newer one registered.
    if (s_pSharedApplication == this) s_pSharedApplication = nullptr;
}

VxApplication* VxApplication::sharedApplication() { return s_pSharedApplication; }

int VxApplication::run() { return applicationDidFinishLaunching() ? 0 : 1; }

void VxApplication::setAnimationInterval(double interval) {
    VxDirector::sharedDirector()->setAnimationInterval(interval);
}
