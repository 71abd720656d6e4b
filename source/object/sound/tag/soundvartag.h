// The core every sound variation tag shares, whatever generator it drives:
// eight channel slots holding mono sounds of the store, the settings of the
// slots, filter and evaluation kept in step with the tag's container, one
// handle on the evaluated sound, and the answers to the host's messages. The
// tag is registered only as a per-generator variant, which hands the core its
// container IDs before the core's Init.
#pragma once

#include <mutex>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_nodedata.h"
#include "object/sound/display/grav_tween_display.h"
#include "object/sound/store/sndpatch2_handle.h"
#include "object/sound/store/sndpatch2_load.h"
#include "object/sound/tag/soundvartag_changes.h"
#include "object/sound/analysis/soundvartag_evalsounddata.h"
#include "object/sound/tag/soundvartag_playback.h"
#include "object/sound/tag/soundvartag_requests.h"
#include "object/sound/tag/soundvartag_resids.h"

class BaseBitmap;
class Tmy_GePlaySnd;
struct SoundVarTag_Read_helper_node;
struct DescriptionGetBitmap;

// Modes of SoundVarTag_process_user_settings.
enum : LONG {
  svt_settings_write = 16,       // settings into the container
  svt_settings_read = 32,        // container into the settings
  svt_settings_copy_texts = 48,  // the slot texts of another tag
};

// The tag's evaluated sound, and whether it ever had one.
struct SoundVarTag_SoundData {
  Twrap_BaseSound evaluated_sound;  // refers to the tag's entry of the play/scrub/evaluate list (its summed sound)
  LONG has_sound = 0;               // 1 once a sound was loaded, read or copied in; never reset
};

class SoundVarTag : public TagData {
 public:
  Bool Init(GeListNode* node) override;
  void Free(GeListNode* node) override;
  Bool Message(GeListNode* node, LONG type, void* data) override;

  // The variant's container IDs, handed in before Init.
  void set_resdata_A(const SoundVarTag_resids_A& ids) { ids_a = ids; }
  void set_resdata_B(const SoundVarTag_resids_B& ids) { ids_b = ids; }
  void set_resdata_C(const SoundVarTag_resids_C& ids) { ids_c = ids; }

  // Mode 32 reads the container into the evaluation settings, 16 writes them
  // back, 48 copies the eight slot texts of the tag `data` (its node); any
  // other mode does nothing.
  void SoundVarTag_process_user_settings(GeListNode* node, LONG mode, void* data);
  // Writes the start values of the tag's parameters into its container.
  void svt_fill_sounddata_container(GeListNode* node, LONG);
  // Compares the document's times and the tag's offset with rec: changed 1
  // and a reason (10 frame rate, 20 time range, 30 loop, 40 offset, 255 rec
  // not valid) when anything differs, else 0 and 0. With store non-zero rec
  // takes the current values; with before given, it first gets rec's old
  // contents.
  void svt_check_sound_relevante_daten(const Hsvthelp_Message_parameters& p, Hsound_relevante_daten& rec,
                                       int& changed, LONG& reason, int store, Hsound_relevante_daten* before);
  // What a changed parameter asks for: reading, recomputing, copying from a
  // dropped tag. Answers FALSE.
  Bool handle_OnMessage_MSG_DESCRIPTION_CHECKUPDATE(GeListNode* node, LONG type, void* data, LONG);
  // TRUE, for the arguments (tag, -1, 'wols') only, when the last
  // check-update was one that message 31 completes.
  Bool check_last_message_descid(LONG tag, LONG minus_one, LONG key) const;

  // --- Channel slots and loading ---
  // The tag's load button: every channel of a chosen file into free slots.
  // TRUE when a file was loaded.
  Bool OnMessage_T00_LOAD_SOUNDFIL(GeListNode* node, LONG type, void* data);
  // A slot's load button on an empty slot: one chosen channel of a file
  // into the lowest empty slot. TRUE when a channel was stored.
  Bool OnMessage_T00_LOAD_SOUNDFIL_singlechann_wirversuchen_den_hier(GeListNode* node, LONG type, void* data, LONG,
                                                                     LONG*);
  // Puts the first count indices of idx into slots (slot -1: the lowest
  // empty one each); mode 16 keeps the slot texts.
  void OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(GeListNode* node, LONG count, LONG slot,
                                                                      const Tidxnummern_arr& idx,
                                                                      const Filename& file, LONG mode);
  // Fills the lowest empty slots with a loaded file's `count` channels and
  // recomputes. When the evaluated sound cannot be made (memory ran out:
  // slots are on), the slots filled are emptied again and FALSE answered,
  // the tag keeping the sound it had.
  Bool take_loaded_channels(GeListNode* node, LONG count, const Tidxnummern_arr& idx, const Filename& file);
  // Its form for a loaded file: the lowest empty slot for each index, the
  // slot texts written.
  void OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager(GeListNode* node, LONG count, const Tidxnummern_arr& idx,
                                                     const Filename& file);
  // Its form for a scene file being read: the slot the file names, its text
  // kept as read.
  void OnRead_T00_LOAD_SOUNDFIL_update_ao_manager(GeListNode* node, LONG count, LONG slot,
                                                  const Tidxnummern_arr& idx, const Filename& file);
  // Empties the slot the parameter id belongs to; TRUE when it held a sound.
  Bool OnMessage_8_CHANNEL_clearbutton_by_resid(GeListNode* node, LONG id, LONG);
  // Empties the slot whose load button the command names; FALSE for any
  // other button or an empty slot.
  Bool OnMessage_8_CHANNEL_clearbutton(GeListNode* node, LONG type, void* data);
  // Empties every slot and makes the next waveform request redraw. FALSE.
  Bool OnMessage_8_CHANNEL_T00_UNLOAD_SOUNDFIL(GeListNode* node, LONG type, void* data);
  // TRUE when at least one slot is filled.
  Bool OnMessage_8_CHANNEL_clearbutton_check_entries_exist(LONG) const;
  // The on/off rule for the slot whose on parameter the check-update names.
  LONG OnMessage_8_CHANNEL_switch(GeListNode* node, LONG type, void* data);

  // --- The evaluated sound ---
  // Makes the evaluated sound again from the switched-on slots; mode 222
  // filters the sum. The reason has no effect on the result. 100 when the
  // handle refers to the new sum; -1 when no slot is on (the handle then
  // refers to nothing) or the sum cannot be made (the tag unchanged).
  LONG OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(GeListNode* node, LONG mode, LONG reason);
  // The same, filtering when the settings say so; with read 1 the settings
  // are read from the container first.
  LONG OnMessage_8_CHANNEL_update_sound(GeListNode* node, LONG, LONG reason, int read);
  // The same without reading; the bitmap is left alone. Answers 0.
  LONG OnMessage_8_CHANNEL_update_sound_testwith_Bitmap(GeListNode* node, LONG reason, LONG, BaseBitmap*& bmp);
  // The save button: the evaluated sound into a file the user chooses. FALSE
  // without an evaluated sound or when the file cannot be written; TRUE when
  // saved, cancelled or declined.
  Bool OnMessage_8_CHANNEL_save_summedsoundbutton(GeListNode* node);

  // --- Bitmap buttons of the panel ---
  // Loads the tag's description, then sets up the bitmap button `button`
  // with the tooltip string `tooltip`.
  void On_GetDDescription(GeListNode* node, Description* d, DESCFLAGS_DESC& flags, LONG tagid, LONG button,
                          LONG tooltip);
  // The same without loading the description.
  void On_GetDDescription_II(GeListNode* node, Description* d, DESCFLAGS_DESC& flags, LONG tagid, LONG button,
                             LONG tooltip);
  // The bitmap button's value for `button`, with counter (then counted up)
  // so that the host asks for a new bitmap every time.
  void On_GetDParameter(GeListNode* node, const DescID& id, GeData& data, DESCFLAGS_GET& flags, LONG tagid,
                        LONG button, LONG& counter);

  Hdraw_soundBitmap_B_parms display;  // the waveform's inputs and its cached picture
  Hsound_relevante_daten relevant;
  Tmy_GePlaySnd* player = nullptr;
  LONG instance_number = 0;
  SoundVarTag_SoundData sound_data;
  SoundVarTag_EvalSoundData eval_settings;
  LONG save_stamp_copy = 0;
  LONG handled_parameter = 0;  // first-level ID of the core parameter the last message was about; 0 for none
  LONG evaluated_sound_made = 0;  // 1 while evaluated_sound refers to the last recompute's sum
  LONG last_checkupdate_id = -1;
  SoundVarTag_resids_A ids_a;
  SoundVarTag_resids_B ids_b;
  SoundVarTag_resids_C ids_c;
  LONG scrub_state = 0x7FFFFFFF;

 protected:
  SoundVarTag() = default;

  // Draws the result display into bmp for the frame flags and the two
  // bounds; the core itself draws nothing.
  virtual void draw_result_display(GeListNode*, BaseBitmap*, LONG, double, double) {}

 private:
  LONG recompute(GeListNode* node, LONG reason);
  Bool command(GeListNode* node, LONG id, LONG type, void* data);
  void load_button_of_slot(GeListNode* node, LONG type, void* data);
  void clear_all_button(GeListNode* node);
  Bool document_info(GeListNode* node, LONG kind);
  void document_times(GeListNode* node, LONG type, void* data);
  void drag_and_drop(GeListNode* node, void* data);
  void bitmap_request(GeListNode* node, void* data);
  void wave_bitmap_request(GeListNode* node, DescriptionGetBitmap& request);
  // Whether the result display's values can be read: the tag holds no
  // sound, or its sound's analysis is made (made now when it is not).
  bool result_values_ready();
  void keep_built_sound();
  void copy_from_link(GeListNode* node, LONG id, LONG copy_kind);
  void reset_drawn_checksum();
  void ensure_evaluation_list();

  // --- Playback and scrubbing (soundvartag_playback.cpp) ---
 public:
  // Joins the execution pass at priority 3000. TRUE.
  Bool AddToExecution(BaseTag* tag, PriorityList* list) override;
  // Every pass: the end check of a play-button sound, scrubbing, and the
  // object's data marked changed. EXECUTIONRESULT_OK.
  LONG Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* bt, LONG priority,
               EXECUTIONFLAGS flags) override;
  // The state machine's three handler families: Message's events (data an
  // Hsvthelp_Message_parameters), the end check, Execute's events. 0.
  LONG svt_handle_setsttate_NEU_MSS(LONG event, void* data);
  LONG svt_handle_setsttate_NEU_MLT(LONG event, void* data);
  LONG svt_handle_setsttate_NEU_EXC(LONG event, void* data);
  // The window and offset for the record's times; the window stays as it was
  // when no sound can be built. The mode has no effect.
  void svt_scrubhelp_for_scrubstart_NEU(Hsvt_scrubhelp_NEU& rec, LONG mode);
  // Starts the player in one of the svt_start_* modes; TRUE when it plays.
  // `caller` has no effect.
  Bool svt_start_scrubbingsound_NEU(LONG caller, const Hsvt_scrubhelp_NEU& rec, LONG mode);
  // The evaluated sound's length in seconds; 0 without one.
  Real evaluated_sound_duration() const;
  std::recursive_mutex& playback_mutex() const { return playback_lock; }

  Hsvt_scrubhelp_NEU scrub;

 private:
  void scrub_continue(const Hsvt_execute_record& rec);
  void play_button(GeListNode* node, LONG event);
  void take_snapshot(GeListNode* node);
  void stop_player();
  Bool player_playing();
  // The lock over the state word, the scrub record and the player calls:
  // Execute may run on an evaluation thread while the main thread sends the
  // tag its messages. Recursive, so that Execute holds it over all of its
  // events.
  mutable std::recursive_mutex playback_lock;

  // --- Scene-file record and copies (soundvartag_record.cpp, soundvartag_copy.cpp) ---
 public:
  // Writes the slots' sounds; FALSE when the stream fails.
  Bool Write(GeListNode* node, HyperFile* hf) override;
  // Reads a record written by Write (or the older labelled form) and puts
  // its sounds into the slots. FALSE, no slot touched, for a record that is
  // not whole or not well-formed.
  Bool Read(GeListNode* node, HyperFile* hf, LONG level) override;
  // All the source's sound data into the destination tag. TRUE.
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn) override;
  // Ends the bookkeeping of the load under way. FALSE.
  Bool OnMessage_After_Load_Merge(GeListNode* node, LONG, void*);
  // Copies parts of source's sound data into this tag: flags bit 1 the slots,
  // settings and evaluated sound, bit 2 the filter settings, bit 4 the
  // handle's status; -1 all. The long has no effect. The parts' answers
  // combined.
  LONG copy_SoundData_from(SoundVarTag* source, LONG, LONG flags);
  // One part: 1 slots and settings, 2 filter settings, 4 and 8 the handle's
  // status, 256 the evaluated sound; any other part 0.
  LONG do_copy_SoundData_from(SoundVarTag* source, LONG, LONG part);

 private:
  void rebuild_slots(GeListNode* node, SoundVarTag_Read_helper_node* first, const LONG* remembered_on);
  void copy_slots_and_settings(const SoundVarTag& source);
  void restart_playback_state();
  void copy_filter_settings(const SoundVarTag& source);
  void copy_evaluated_sound(SoundVarTag& source);
};

// Messages MSG_DOCUMENT_TIMES since the last clean-up of the play/scrub/
// evaluate list; every 150th cleans it up, module-wide.
extern LONG svt_document_times_messages;
