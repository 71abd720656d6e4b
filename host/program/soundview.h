// vantrel-host soundview SCENE GENERATOR SOUND --png OUT [--frame N] [--scale N]
//
// Loads the module and the scene file SCENE, takes the first sound tag of
// the object named GENERATOR (adding the tag of the generator's own kind when
// it has none), loads the sound file SOUND by pressing the tag's load button
// as a user does, evaluates the document at frame N (default 0) and writes
// the tag's two panel pictures as one PNG file OUT: the waveform on top, the
// result display below, on a transparent canvas (each picture keeps its own
// transparency), enlarged by the scale (default 4). The pictures are asked
// for as the panel asks: the description, the bitmap buttons' values, then
// their bitmaps.
//
// An OUT that is SCENE or SOUND itself (by any path), a scene that does not
// load, a missing object, an object that takes no sound tag (both named with
// SCENE), a SOUND that
// cannot be opened (a file selector offers only files that are there) or
// that the tag does not load, a picture the tag does not hand over and an OUT
// that cannot be written are reported on stderr with exit status 1. Wrong
// arguments give status 2, and so does a scale that makes the picture larger
// than the host writes (its range is named: it depends on the picture).
#pragma once

#include <string>

#include "hostsdk/hostsdk.h"

struct SoundViewOptions {
  std::string scene, generator, sound, png;
  LONG frame = 0;
  LONG scale = 4;
};

// On the loaded and opened document: loads the sound into the generator's
// tag, evaluates the frame and writes the PNG file. False, with the reason in
// error, when any step fails; with `problem` instead when the command line
// asked for what the pictures cannot give (a scale beyond their range).
bool ViewSound(BaseDocument* doc, const SoundViewOptions& o, std::string& error, std::string& problem);
