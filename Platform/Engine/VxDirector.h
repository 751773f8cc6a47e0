#ifndef VX_DIRECTOR_H
#define VX_DIRECTOR_H

// The director: one per process. (Frame loop, scenes and the GL view come with the full stand-in.)
class VxDirector {
public:
    static VxDirector* sharedDirector();

    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    void setContentScaleFactor(float scale) { m_fContentScaleFactor = scale; }

private:
    VxDirector() = default;
    float m_fContentScaleFactor = 1.0f;
};

#endif
