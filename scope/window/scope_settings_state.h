#pragma once
// The scope window's settings state that the time base, the trigger, the channels and the
// per-channel controls keep: the time base with its pretrigger, the trigger, the grid channels,
// the channel headers, the buffers' work arrays and the end-of-frame flags of the per-channel
// controls.
#include <vector>

#include "scope/acquisition/channel_buffers.h"
#include "scope/acquisition/exit_protocol.h"
#include "scope/window/channel_settings.h"
#include "scope/window/time_base.h"
#include "scope/window/trigger_settings.h"

struct TEtatReglagesOscillo {
  TBaseDeTemps baseTemps;
  TReglagesDeclenchement declenchement;
  TQuadrillageCanaux quadrillage;
  TEntetesVoies entetesVoies;
  std::vector<std::vector<float>> tvccTravail;  // work arrays of the channels (tvcc)
  bool peutAjouter = false;
  bool reglagesEnCours = false;  // memorised settings are being applied
  bool bloqueTBUSeuil = false;
  // The pending values of the per-channel controls are the engine's (the window's
  // ValeursEnAttente()), so that the loop reads what the rows wrote.
  int voieDeChoixEntreeAudio = 0;  // channel whose sound-card input is being chosen
  // End-of-frame flags of the per-channel controls.
  bool ChangeSensibiliteEFDT = false, changePositionVertEFDT = false,
       changeDecalSensEFDT = false, changeActiveDecalSensEFDT = false,
       changeInversionEFDT = false, ChangeVoieCapEFDT = false, ChangeChoixVoieAudioEFDT = false;
};
