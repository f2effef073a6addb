#pragma once
// The pending values of the change requests: what a control asked for while the acquisition
// loop ran, read when the loop serves the request's exit code or end-of-frame flag. There is
// one set, held by the engine's change protocol (TProtocoleSortie); the front-panel dispatcher
// and the scope window's per-channel rows write into that same set.
struct TValeursEnAttente {
  int MPVoie = 0, MPSensibilite = 0, MPBalayage = 0, MPSensDecl = 0, MPPretrig = 0;
  int MPTypeDecl = 0, MPCanalSynchro = 0, MPModeGeneral = 0, MPCanalAbs = 0;
  int MPCanalSpectre = 0, MPPositionVert = 0, MPResSpectre = 0, MPTypeSpectre = 0;
  int MPFiltre = 0, MPUSeuilY = 0, MPPopupX = 0, MPPopupY = 0, MPGBF = 0, MPModeGBF = 0;
  int MPValDecalSens = 0, MPBtnVoieCanal = 0, MPEchSpectre = 0, MPSourceAudio = 0;
  int MPPositionFreq = 0, MPPosTSpec = 0, MPVoieZRZ = 0, MPVoieZR = 0, MPVoieZSA = 0;
  float MPUSeuil = 0, MPVSeuil = 0, MPValDecalBal = 1;
  bool MPModeDiff = false, MPCanalActivf = false, MPInversion = false, MPpe = false;
  bool MPDecalBal = false, MPDecalSens = false;
};
