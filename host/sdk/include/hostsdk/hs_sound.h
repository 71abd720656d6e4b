// Sounds and sound players of the host, in the two generations hosts offer.
//
// Older hosts (API versions below 13000) have the classes BaseSound_12000 and
// GePlaySnd_12000: 8- or 16-bit sounds, mono or stereo, at 11025, 22050 or
// 44100 Hz, named by a frequency code 0, 1 or 2.
//
// From API version 13000 on, sounds of any rate and channel count are reached
// through the sound table of HostOSTable (HostOSTable::Sound, null on older
// hosts), and players through the host's sound-player library
// (LIBRARY_SOUNDPLAYER, fetched with CheckLib).
//
// Raw samples are interleaved frames in the machine's byte order: 8-bit
// samples as signed bytes, 16-bit as signed words, 24-bit as three packed
// bytes (little-endian), 32-bit as signed 32-bit integers (floating-point
// files are scaled to the full 32-bit range).
//
// Players run on the host's clock and may be called from any thread; sounds
// are used by one thread at a time.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_time.h"

// One frame as two 16-bit samples, left then right (a mono sound gives its
// sample in both).
struct SData {
  WORD l = 0;
  WORD r = 0;
};

// One frame of a sound of the newer generation: one 16-bit value per channel
// (samples of other depths scaled to 16 bits), up to eight channels.
struct SDataEx {
  static constexpr LONG max_channels = 8;
  WORD v[max_channels] = {};
};

// The first API version with the newer generation.
inline constexpr LONG SOUND_NEWER_API = 13000;

// --- Older generation ---

// Frequency codes of the older generation.
enum : LONG {
  SOUND_FREQ_11025 = 0,
  SOUND_FREQ_22050 = 1,
  SOUND_FREQ_44100 = 2,
};

class BaseSound_12000;

// What an older player needs to know of a sound: its format and length.
struct GeSndInfo_12000 {
  GeSndInfo_12000() = default;
  // The format of `sound`; an empty sound gives a zero length.
  explicit GeSndInfo_12000(const BaseSound_12000& sound);

  LONG samples = 0;
  LONG freqcode = SOUND_FREQ_44100;
  Bool stereo = FALSE;
  Bool b16 = TRUE;
};

// The extended info of the module's playback library: an older info first.
struct GeSndInfoEx {
  GeSndInfo_12000 info;
  LONG reserved[4] = {};
};

class BaseSound_12000 {
 public:
  // An empty sound, or null when the host has no memory.
  static BaseSound_12000* Alloc();
  // Releases the sound and sets the pointer to null; null is harmless.
  static void Free(BaseSound_12000*& sound);

  // Releases the samples; the sound stays, empty.
  void FlushAll();
  // Makes `samples` silent frames (samples >= 1, freqcode 0..2); FALSE leaves
  // the sound as it was.
  Bool Init(LONG samples, LONG freqcode, Bool stereo, Bool b16);
  // Loads a WAV, AIFF or FLAC file of this generation's formats; FALSE for
  // any other file, leaving the sound as it was.
  Bool Load(const Filename& name);
  // Fills each output that is not null; an empty sound reports 0 samples and
  // a zero length.
  void GetSoundInfo(int* stereo, int* b16, LONG* freqcode, LONG* samples, BaseTime* length) const;
  // The raw frames (8- or 16-bit), null for an empty sound.
  void* GetRAW();
  // Frame i as 16-bit values; FALSE (d untouched) outside the sound.
  Bool GetSample(LONG i, SData* d) const;
  // Stores frame i (8-bit sounds keep the high byte; mono keeps the mean of
  // left and right); FALSE outside the sound.
  Bool SetSample(LONG i, const SData& d);
  // Writes the sound as a PCM WAV file; FALSE for an empty sound or a file
  // that cannot be written.
  Bool Save(const Filename& name) const;

  BaseSound_12000(const BaseSound_12000&) = delete;
  BaseSound_12000& operator=(const BaseSound_12000&) = delete;

 private:
  friend struct BaseSoundAccess;
  BaseSound_12000();
  ~BaseSound_12000();
  struct Samples;
  Samples* samples_;
};

class GePlaySnd_12000 {
 public:
  // A closed player, or null when the host has no memory.
  static GePlaySnd_12000* Alloc();
  // Stops and releases the player and sets the pointer to null.
  static void Free(GePlaySnd_12000*& player);

  // Takes the sound to play; FALSE for an info without samples or a bad code.
  Bool Open(const GeSndInfo_12000& info);
  void Close();
  // Plays from sample `start` up to sample `stop` (at most the sound's end);
  // starting again while playing restarts.
  void Start(LONG start, LONG stop);
  void Stop();
  Bool IsPlaying();
  // The position in samples.
  LONG GetPosition();

  GePlaySnd_12000(const GePlaySnd_12000&) = delete;
  GePlaySnd_12000& operator=(const GePlaySnd_12000&) = delete;

 private:
  GePlaySnd_12000();
  ~GePlaySnd_12000();
  struct Player;
  Player* player_;
};

// --- Newer generation ---

// A host sound of the newer generation, reached through HostSoundTable.
struct BaseSound_13016;

// A sound's format on the newer generation.
struct GeSndInfo_13016 {
  LONG channels = 0;
  LONG bits = 0;  // bits per sample: 8, 16, 24 or 32
  Real rate = 0;  // frames per second
  LONG samples = 0;  // frames
};

// Whether a sound file of `info`'s format may be loaded; `user` as given.
using SoundFileCheck = Bool (*)(const GeSndInfo_13016* info, void* user);

// The answers of HostSoundTable::LoadChecked.
enum : LONG {
  SOUND_LOAD_DONE = 1,
  SOUND_LOAD_UNREADABLE = 0,  // no sound file the host can load (or a null sound or name)
  SOUND_LOAD_NO_MEMORY = -1,  // the host ran out of memory while loading it
  SOUND_LOAD_REFUSED = -2,    // the check refused the file's format; nothing was decoded
};

// HostOSTable::Sound. Every function accepts a null sound and answers failure.
struct HostSoundTable {
  // An empty sound, or null.
  BaseSound_13016* (*Alloc)();
  void (*Free)(BaseSound_13016* sound);
  // Releases the samples; the sound stays, empty.
  void (*FlushAll)(BaseSound_13016* sound);
  // `samples` silent 16-bit frames of `channels` (1..8) channels at `rate` Hz.
  Bool (*Init)(BaseSound_13016* sound, LONG samples, Real rate, LONG channels);
  // Loads a WAV, AIFF or FLAC file of any rate and 1..8 channels.
  Bool (*Load)(BaseSound_13016* sound, const Filename* name);
  // The format; all zero for an empty sound.
  void (*GetSoundInfo)(const BaseSound_13016* sound, GeSndInfo_13016* info);
  // The raw frames, null for an empty sound.
  void* (*GetRAW)(BaseSound_13016* sound);
  // Frame i, one value per channel; FALSE outside the sound.
  Bool (*GetSampleEx)(const BaseSound_13016* sound, LONG i, SDataEx* d);
  // Stores left into channel 0 and right into channel 1 of frame i (a mono
  // sound keeps their mean); FALSE outside the sound.
  Bool (*SetSampleEx)(BaseSound_13016* sound, LONG i, const SData* d);
  // The format Load would give the file, read from its header alone, without
  // decoding a sample: a caller can refuse a file too long for it before it
  // costs the memory. FALSE for a file Load refuses from its header.
  Bool (*GetFileInfo)(const Filename* name, GeSndInfo_13016* info);
  // Loads like Load, opening the file once: its header is read, `check`
  // (when not null) is asked with the format Load would give, and only a file
  // it accepts is decoded, from that same open file, so that what was
  // checked is what is loaded even when the name is given to another file
  // meanwhile. SOUND_LOAD_DONE, or why not (the sound then stays as it was).
  LONG (*LoadChecked)(BaseSound_13016* sound, const Filename* name, SoundFileCheck check, void* user);
};

// The host's sound-player library on the newer generation.
inline constexpr LONG LIBRARY_SOUNDPLAYER = 1000496;

struct GePlaySnd_13016;  // a player of LIBRARY_SOUNDPLAYER

// The record of a sound-player library, the host's and the module-published
// one alike: plain functions taking the player first. The host's library
// leaves the six entries that drive an older player empty; a library that
// offers them forwards them to a GePlaySnd_12000.
template <class Player>
struct SoundPlayerLibrary {
  HostLibrary head;
  Player* (*Alloc)();
  void (*Free)(Player*& player);
  // Older-player entries.
  Bool (*OpenEx)(Player* player, const GeSndInfoEx& info);
  void (*CloseEx)(Player* player);
  void (*StartEx)(Player* player, LONG start, LONG stop);
  void (*StopEx)(Player* player);
  Bool (*IsPlayingEx)(Player* player);
  LONG (*GetPositionEx)(Player* player);
  // Plays `count` sounds, sound k from `starts[k]` seconds on, for `length`
  // seconds in all.
  Bool (*Open)(Player* player, LONG count, const BaseSound_13016** sounds, const Real* starts, Real length);
  void (*Close)(Player* player);
  // Starts (or restarts) at `seconds`.
  void (*StartAt)(Player* player, Real seconds);
  void (*Scrub)(Player* player, Real from_seconds, Real to_seconds);
  void (*Stop)(Player* player);
  Bool (*IsPlaying)(Player* player);
  // The position in seconds.
  Real (*GetPositionEstimate)(Player* player);
  // Playback speed, 1 = as recorded.
  void (*SetScale)(Player* player, Real scale);
  Real (*GetScale)(Player* player);
};

// LIBRARY_SOUNDPLAYER's record.
using GePlaySndLibrary_13016 = SoundPlayerLibrary<GePlaySnd_13016>;

// The player of the module's own playback library, which other plug-ins
// fetch with CheckLib; opaque to them.
class iGePlaySnd_13016;
using MyFake_GeSndLib = SoundPlayerLibrary<iGePlaySnd_13016>;
