#ifndef SOUND_MANAGE_H
#define SOUND_MANAGE_H

#include <list>
#include <string>

#include "VxObject.h"

// The single front to the engine's audio: background music and queued effects, each with a switch
// and a volume. Effects are started one per tick (0.05 s) in the order they were asked for.
// Made on first use, never freed. Engine thread only.
class SoundManage : public VxObject {
public:
    static SoundManage* shareSoundManage();

    // Queued while sound is on, ignored otherwise.
    void PlaySoundByFile(const char* szFile);
    // Started at once while music is on, ignored otherwise.
    void PlayMusicByFile(const char* szFile, bool bLoop);
    // Stops the playing effects and drops the queued ones.
    void StopAllSound();
    void StopBackgroundMusic();
    // Switching off stops the music; switching on starts nothing.
    void SetBackgroundMusicOpen(bool bOpen);
    // Switching off runs StopAllSound.
    void SetSoundOpen(bool bOpen);
    // Stores both volumes and applies them to the engine.
    void SetVolumeInfo(float fMusicVolume, float fSoundVolume);
    // SetVolumeInfo, then SetSoundOpen, then SetBackgroundMusicOpen.
    void SetAllAttribute(float fMusicVolume, float fSoundVolume, bool bMusicOpen, bool bSoundOpen);
    void GetAllAttribute(float& fMusicVolume, float& fSoundVolume, bool& bMusicOpen, bool& bSoundOpen);

    // Tick: starts the front effect of the queue, if any.
    void OnVexoSchedulerTimer(float dt);

private:
    SoundManage();
    ~SoundManage() override = default;

    float m_fMusicVolume;
    float m_fSoundVolume;
    bool m_bMusicOpen;
    bool m_bSoundOpen;
    std::list<std::string> m_lsSoundFile;

    static SoundManage* s_pSoundManage;
};

#endif
