#include "scope/window/bode_z_window_analysis.h"

#include "scope/display/scope_window_look.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/scope_window.h"

void TAnalyseBodeZFenetre::redessine() {
  if (f_.EcranO == nullptr) return;
  const int mode = f_.DM1.modeGeneral;
  if (mode == mgBode || mode == mgZ) redimensionnementEcran(f_, false);
}

void TAnalyseBodeZFenetre::setModesBode(bool gain, bool phase, bool nyquist, bool black) {
  const std::array<bool, 4> modes{gain, phase, nyquist, black};
  if (modes == f_.DM1.ModesBode) return;
  f_.DM1.ModesBode = modes;
  if (f_.EcranO != nullptr) {
    f_.EcranO->modeGainE = gain;
    f_.EcranO->modePhaseE = phase;
    f_.EcranO->modeNyquistE = nyquist;
    f_.EcranO->modeBlackE = black;
  }
  MAJBode();
}

void TAnalyseBodeZFenetre::setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist) {
  const std::array<bool, 5> modes{re, im, mod, phi, nyquist};
  if (modes == f_.DM1.ModesZ) return;
  f_.DM1.ModesZ = modes;
  if (f_.EcranO != nullptr) {
    f_.EcranO->modeZReZE = re;
    f_.EcranO->modeZImZE = im;
    f_.EcranO->modeZModZE = mod;
    f_.EcranO->modeZPhiZE = phi;
    f_.EcranO->modeZNyquistE = nyquist;
  }
  MAJZ();
}

void TAnalyseBodeZFenetre::setBodeTypeEch(int typeEchFreq, int typeEchGain) {
  if (typeEchFreq == f_.DM1.typeEchBodeZFreq && typeEchGain == f_.DM1.typeEchBodeGain) return;
  f_.DM1.typeEchBodeZFreq = typeEchFreq;
  f_.DM1.typeEchBodeGain = typeEchGain;
  if (f_.EcranO != nullptr) {
    f_.EcranO->typeEchBodeFreqE = typeEchFreq;
    f_.EcranO->typeEchBodeGainE = typeEchGain;
  }
  MAJBode();
  f_.MAJCurseurs(false);
}

void TAnalyseBodeZFenetre::setZTypeEch(int typeEchFreq, int typeEchZZ) {
  if (typeEchFreq == f_.DM1.typeEchBodeZFreq && typeEchZZ == f_.DM1.typeEchZZ) return;
  f_.DM1.typeEchBodeZFreq = typeEchFreq;
  f_.DM1.typeEchZZ = typeEchZZ;
  if (f_.EcranO != nullptr) {
    f_.EcranO->typeEchZFreqE = typeEchFreq;
    f_.EcranO->typeEchZZE = typeEchZZ;
  }
  dessineSBZModZ(f_);
  MAJZ();
  f_.MAJCurseurs(false);
}

void TAnalyseBodeZFenetre::setBodeZEtendueFreq(float fmin1, float fmax1) {
  if (f_.DM1.modeGeneral == mgZ) {
    f_.DM1.fZMin = fmin1;
    f_.DM1.fZMax = fmax1;
  } else {
    f_.DM1.fBMin = fmin1;
    f_.DM1.fBMax = fmax1;
  }
  if (f_.EcranO != nullptr) f_.EcranO->PrepareQuadBodeZV(fmin1, fmax1);
}

void TAnalyseBodeZFenetre::changePointCritique(bool voir) {
  f_.DM1.voirPointCritiqueX = voir;
  if (f_.EcranO != nullptr) f_.EcranO->voirPointCritiqueE = voir;
}

void TAnalyseBodeZFenetre::changeVoieEntreeBode(int voie) {
  if (voie < 0 || voie >= 4 || !f_.VABode[static_cast<std::size_t>(voie)]) return;
  f_.voieEntreeBode_Phys = voie;
  f_.prepareEntetesVoies();
}

void TAnalyseBodeZFenetre::ChangeVoieZ(int vz, int vActivee) {
  switch (vz) {
    case 1:
      if (vActivee >= 0 && vActivee < 4) f_.VoieZZR = vActivee;
      break;
    case 2:
      if (vActivee >= 0 && vActivee < 4) f_.VoieZR = vActivee;
      break;
    case 3:
      if (vActivee >= 0 && vActivee < 2) f_.VoieZSA_ = vActivee + 1;
      break;
    default:
      return;
  }
  f_.prepareEntetesVoies();
}

void TAnalyseBodeZFenetre::MAJBode() {
  if (f_.EcranO != nullptr) {
    const TDonnees& d = f_.DM1;
    f_.EcranO->dimensionnementBode(d.ModesBode[0], d.ModesBode[1], d.ModesBode[2], d.ModesBode[3],
                                   d.typeEchBodeGain, d.typeEchBodeZFreq);
  }
  if (f_.DM1.modeGeneral == mgBode) redessine();
}

void TAnalyseBodeZFenetre::MAJZ() {
  if (f_.EcranO != nullptr) f_.EcranO->dimensionnementZ();
  if (f_.DM1.modeGeneral == mgZ) redessine();
}

void TAnalyseBodeZFenetre::dessineBode() { redessine(); }

void TAnalyseBodeZFenetre::DessineZ() { redessine(); }

// No run measures anything yet: the settings-history buttons, disabled when the run started,
// come back at once.
void TAnalyseBodeZFenetre::monocoupBODE_V3_5_0_0() { f_.MAJBoutonsHistorique(); }

void TAnalyseBodeZFenetre::monocoupZ() { f_.MAJBoutonsHistorique(); }
