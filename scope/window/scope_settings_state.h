#pragma once
// The scope window's settings state that the time base, the trigger, the channels and the
// per-channel controls keep: the time base with its pretrigger, the trigger, the grid channels,
// the channel headers, the buffers' work arrays and the pending requests of the per-channel
// controls with their end-of-frame flags.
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
  // Pending values of the per-channel controls, read by the acquisition loop.
  int MPVoie = 0, MPSensibilite = 0, MPCanalSpectre = 0, MPPositionVert = 0,
      MPValDecalSens = 0, MPFiltre = 0, MPBtnVoieCanal = 0, MPSourceAudio = 0;
  bool MPModeDiff = false, MPCanalActivf = false, MPInversion = false, MPDecalSens = false;
  // End-of-frame flags of the per-channel controls.
  bool ChangeSensibiliteEFDT = false, changePositionVertEFDT = false,
       changeDecalSensEFDT = false, changeActiveDecalSensEFDT = false,
       changeInversionEFDT = false, ChangeVoieCapEFDT = false, ChangeChoixVoieAudioEFDT = false;
};
