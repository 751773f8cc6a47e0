#include "VxDirector.h"

VxDirector* VxDirector::sharedDirector() {
    static VxDirector* s_instance = new VxDirector();
    return s_instance;
}
