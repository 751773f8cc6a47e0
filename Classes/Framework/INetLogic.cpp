/*
 * Default callbacks for a TCP owner: closes are ignored, frames accepted.
 */
#include "INetLogic.h"

void INetLogic::CallbackDelSocketNode(int, int) {}

unsigned char INetLogic::CallbackTCPReadData(int, char*, int) { return 1; }

INetLogic::~INetLogic() {}
