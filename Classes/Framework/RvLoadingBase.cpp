/*
 * Constructs the loading screen base by passing RvGameLayer a null argument.
 */
#include "RvLoadingBase.h"

RvLoadingBase::RvLoadingBase() : RvGameLayer(nullptr) {}
