// Sample documents the host program writes for newcomers to look at: one per
// generator, each made by a function of its own file in this folder.
#pragma once

#include <span>
#include <string>

#include "hostctl/files_saved_together.h"
#include "hostsdk/hostsdk.h"

struct SampleScene {
  const char* name;     // the word after `vantrel-host sample`
  const char* summary;  // one line for `vantrel-host sample --list`
  // A new document in no list, owned by the caller (free it with
  // BaseDocument::Free); null when some node cannot be made, for instance
  // because the module that registers the generator is not loaded.
  BaseDocument* (*make)();
  // The frames `scripts/run` evaluates and exports, separated by blanks; a
  // sample of several frames is exported once per frame.
  const char* frames = "0";
  // For a sample that writes a file of its own beside the scene file: made
  // from the scene file's path in place of `make` (which is then null), its
  // file added to `files`, with which the scene is then saved. Null, with
  // *error the line that names the file and why, when that file cannot be
  // written; *error is left alone when a node cannot be made.
  BaseDocument* (*make_beside)(const std::string& scene_file, hostctl::FilesSavedTogether& files,
                               std::string* error) = nullptr;
};

// Every sample, in the order `scripts/run` writes them.
std::span<const SampleScene> SampleScenes();

// The sample named `name`; null when there is none.
const SampleScene* FindSampleScene(const char* name);

// The samples' makers, one per file in this folder. Each file keeps its own
// names in a namespace named after it: the host program compiles the samples
// in batches, where one file's names meet the others'.
BaseDocument* MakeGridSample();
BaseDocument* MakeHelixSample();
BaseDocument* MakeBendSample();
BaseDocument* MakeGrowthSample();
BaseDocument* MakeGlueSample();
BaseDocument* MakeChainSample();
BaseDocument* MakeMixSample();
BaseDocument* MakePathsSample();
BaseDocument* MakeSweepSample();
BaseDocument* MakeBranchSample();
BaseDocument* MakeTweenSample();
BaseDocument* MakeListSample();
// Writes the sound file beside the scene file (its extension .wav).
BaseDocument* MakeSoundSample(const std::string& scene_file, hostctl::FilesSavedTogether& files, std::string* error);
