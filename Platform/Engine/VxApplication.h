#ifndef VX_APPLICATION_H
#define VX_APPLICATION_H

// The application object: the system derives from it. The host's renderer start creates it and
// calls run(), which calls the launch handler; the host's pause and resume reach the background and
// foreground handlers (through VxDriver). The last one constructed is the shared application.
class VxApplication {
public:
    VxApplication();
    virtual ~VxApplication();

    static VxApplication* sharedApplication();

    // Result of the launch handler: 0 when it succeeded, 1 otherwise.
    int run();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Frame interval the application asks for (stored on the director).
    void setAnimationInterval(double interval);

private:
    static VxApplication* s_pSharedApplication;
};

#endif
