#ifndef VX_SIMPLE_AUDIO_ENGINE_H
#define VX_SIMPLE_AUDIO_ENGINE_H

#include <string>
#include <vector>

// One request made of the audio engine.
struct VxAudioRecord {
    std::string op;     // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", "stopEffect",
                        // "pauseEffect", "resumeEffect", "stopAllEffects", "pauseAllEffects", "resumeAllEffects",
                        // "musicVolume", "effectsVolume", "preloadMusic", "preloadEffect", "unloadEffect"
    std::string file;   // empty when the request names none
    unsigned int id;    // effect id, 0 for music
    bool loop;
    float volume;       // the volume in force after the request
};

// Audio: headless, it plays nothing and records every request with the volumes in force, and keeps
// the music's state (playing, paused) for the queries.
class VxSimpleAudioEngine {
public:
    static VxSimpleAudioEngine* sharedEngine();

    void preloadBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_bMusicPlaying && !m_bMusicPaused; }
    const std::string& getBackgroundMusic() const { return m_szMusic; }
    float getBackgroundMusicVolume() const { return m_fMusicVolume; }
    void setBackgroundMusicVolume(float volume);   // clamped to [0, 1]

    // A new id (from 1) per played effect.
    unsigned int playEffect(const char* file, bool loop = false);
    void stopEffect(unsigned int id);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const char* file);
    void unloadEffect(const char* file);
    float getEffectsVolume() const { return m_fEffectsVolume; }
    void setEffectsVolume(float volume);

    const std::vector<VxAudioRecord>& records() const { return m_vcRecords; }
    void clearRecords() { m_vcRecords.clear(); }

private:
    VxSimpleAudioEngine() = default;
    void record(const char* op, const char* file, unsigned int id, bool loop, float volume);
    std::vector<VxAudioRecord> m_vcRecords;
    std::string m_szMusic;
    bool m_bMusicPlaying = false;
    bool m_bMusicPaused = false;
    float m_fMusicVolume = 1.0f;
    float m_fEffectsVolume = 1.0f;
    unsigned int m_uNextEffectID = 0;
};

#endif
