#ifndef APP_DELEGATE_H
#define APP_DELEGATE_H

#include "VxApplication.h"

// The application object: runs the scene at launch and hands the moves to and from the background
// to it.
class AppDelegate : public VxApplication {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

#endif
