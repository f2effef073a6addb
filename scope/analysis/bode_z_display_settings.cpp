// The display choices of the Bode and impedance screens.
#include <algorithm>
#include <cmath>

#include "scope/analysis/bode_z_display.h"
#include "scope/screen/scope_screen.h"

namespace analyse_bodez {

// With OpenGL the curves are rebuilt before the scene is drawn, whatever the mode; mg matters only
// for the GDI screen.
void TAffichageBodeZ::dessineEcran(int mg) {
  if (h_.modeGL()) {
    h_.MAJCourbesGL();
    h_.dessineGL();
  } else if (mg == 3) {
    h_.dessineBode();
  } else {
    h_.DessineZ();
  }
}

// The record and the screen model each hold the modes, and both are written before MAJBode
// recomputes the layout. The sweep information follows it because its place is computed from the
// quadrant edges.
void TAffichageBodeZ::setModesBode(bool gain, bool phase, bool nyquist, bool black, bool avecDessin) {
  TDonnees& d = h_.DM1();
  const std::array<bool, 4> modes{gain, phase, nyquist, black};
  if (modes == d.ModesBode) return;
  d.ModesBode = modes;
  if (TEcranOscillo* e = h_.EcranO()) {
    e->modeGainE = gain;
    e->modePhaseE = phase;
    e->modeNyquistE = nyquist;
    e->modeBlackE = black;
  }
  MAJBode();
  MAJInfoAcqBodeZ(3);
  if (h_.curseursVisibles()) h_.MAJCurseurs(1);
  if (avecDessin) dessineEcran(3);
}

void TAffichageBodeZ::setModesZ(bool re, bool im, bool mod, bool phi, bool nyquist, bool avecDessin) {
  TDonnees& d = h_.DM1();
  const std::array<bool, 5> modes{re, im, mod, phi, nyquist};
  if (modes == d.ModesZ) return;
  d.ModesZ = modes;
  if (TEcranOscillo* e = h_.EcranO()) {
    e->modeZReZE = re;
    e->modeZImZE = im;
    e->modeZModZE = mod;
    e->modeZPhiZE = phi;
    e->modeZNyquistE = nyquist;
  }
  // The impedance range for the curves now shown.
  h_.MAJTousExtremesZ2();
  // The flag is raised between the new extremes and the calibration, so that the calibration finds
  // both.
  d.recalibrerZZ = true;
  h_.calibragesZPourEcran();
  MAJZ();
  MAJInfoAcqBodeZ(4);
  if (h_.curseursVisibles()) {
    h_.MAJCurseurs(1);
    if (h_.modeGL()) h_.MAJCurseursGL();
  }
  if (avecDessin) dessineEcran(4);
}

// One record field holds the frequency scale of both analysers, so the Bode and impedance copies
// in the screen model change together. The gain scale belongs to Bode alone.
void TAffichageBodeZ::setBodeTypeEch(int typeEchFreq, int typeEchGain) {
  TDonnees& d = h_.DM1();
  if (typeEchFreq == d.typeEchBodeZFreq && typeEchGain == d.typeEchBodeGain) return;
  d.typeEchBodeZFreq = typeEchFreq;
  d.typeEchBodeGain = typeEchGain;
  if (TEcranOscillo* e = h_.EcranO()) {
    e->typeEchBodeFreqE = typeEchFreq;
    e->typeEchZFreqE = typeEchFreq;
    e->typeEchBodeGainE = typeEchGain;
  }
  MAJBode();
  h_.MAJCurseurs(0);
  dessineEcran(3);
}

void TAffichageBodeZ::setZTypeEch(int typeEchFreq, int typeEchZZ) {
  TDonnees& d = h_.DM1();
  if (typeEchFreq == d.typeEchBodeZFreq && typeEchZZ == d.typeEchZZ) return;
  d.typeEchBodeZFreq = typeEchFreq;
  d.typeEchZZ = typeEchZZ;
  if (TEcranOscillo* e = h_.EcranO()) {
    e->typeEchBodeFreqE = typeEchFreq;
    e->typeEchZFreqE = typeEchFreq;
    e->typeEchZZE = typeEchZZ;
  }
  h_.dessineSBZModZ();
  if (h_.modeGL()) h_.activeVueEcranGL();
  h_.PrepareZZExtremes(2);
  // A new scale asks for all three impedance calibrations, where setModesZ asks for the ZZ one
  // alone. The flags must be up before calibragesZPourEcran.
  d.recalibrerZZ = true;
  d.recalibrerPhiZ = true;
  d.recalibrerNyqZ = true;
  h_.calibragesZPourEcran();
  MAJZ();
  h_.MAJCurseurs(0);
  dessineEcran(4);
}

void TAffichageBodeZ::changePointCritique(bool voir) {
  TDonnees& d = h_.DM1();
  d.voirPointCritiqueX = voir;
  TEcranOscillo* e = h_.EcranO();
  if (e != nullptr) e->voirPointCritiqueE = voir;
  const bool calibre = h_.PremierCalibrageNyqFait();
  // Showing the point extends the left limit to at least -1.1: a stored -0.4 becomes -1.1, a
  // stored -3 stays. The NaN test is needed because std::min with NaN as its first argument
  // returns NaN. Hiding it goes back to ReNyqMin1, or to -1 before the first calibration.
  if (voir) d.ReNyqMin2 = !calibre ? -1.1f : (std::isnan(d.ReNyqMin2) ? -1.1f : std::min(d.ReNyqMin2, -1.1f));
  else d.ReNyqMin2 = !calibre ? -1.0f : d.ReNyqMin1;
  d.ReNyqMin = d.ReNyqMin2;
  if (e != nullptr) {
    // The shown range does not shrink at its ends.
    e->prepareQuadBodeNyquist(d.ReNyqMin, std::max(d.ReNyqMax, e->ReNyqG2), std::min(d.ImagNyqMin, e->ImagNyqG1),
                              std::max(d.ImagNyqMax, e->ImagNyqG2));
  }
  MAJBode();
}

// The two channels are kept apart by moving the other one to the lowest free number. With Z + R on
// 1 and R on 2, choosing 2 for Z + R sends R to 0; choosing 0 while R is on 0 sends R to 1. An
// invalid choice changes no channel, yet the headers are still prepared.
void TAffichageBodeZ::ChangeVoieZ(int vz, int vActivee) {
  const bool voieValide = vActivee >= 0 && vActivee <= 3;
  if ((vz == 1 || vz == 2) && voieValide) {
    int& choisie = vz == 1 ? h_.VoieZZR() : h_.VoieZR();
    int& autre = vz == 1 ? h_.VoieZR() : h_.VoieZZR();
    choisie = vActivee;
    if (autre == choisie) {
      autre = 0;
      while (autre == choisie && autre < 3) ++autre;
    }
    h_.boutonsVoiesZ(h_.VoieZZR(), h_.VoieZR());
  } else if (vz == 3 && vActivee >= 0 && vActivee <= 1) {
    h_.VoieZSA_() = vActivee + 1;
  }
  h_.prepareEntetesVoies();
}

// phys is the channel number and tv its position among the active ones. With channels 1 and 3
// active, asking for 3 gives phys 3 and tv 1; asking for 2 falls back to phys 1 and tv 0. Without
// active channels both are 0.
void TAffichageBodeZ::changeVoieEntreeBode(int voieEntree) {
  int& phys = h_.voieEntreeBode_Phys();
  int& tv = h_.voieEntreeBode_tv();
  phys = voieEntree;
  const int n = std::clamp(h_.nbVoiesActivesBODE(), 0, 4);
  const std::array<int, 4> actives = h_.voiesActivesBode();
  if (n <= 0) {
    phys = 0;
    tv = 0;
  } else {
    const auto fin = actives.begin() + n;
    const auto trouvee = std::find(actives.begin(), fin, phys);
    if (trouvee != fin) {
      tv = static_cast<int>(trouvee - actives.begin());
    } else {
      phys = actives[0];
      tv = 0;
    }
  }
  // The buttons follow the channels switched on in the unit, which is a separate question from the
  // Bode list searched above.
  std::array<bool, 4> voiesOn{};
  for (int i = 0; i < 4; ++i) voiesOn[static_cast<std::size_t>(i)] = h_.voieActive(i);
  h_.boutonsVoiesBode(voiesOn, phys);
  h_.setCanalQuadrilleBode();
  h_.MAJCurseurs(0);
  h_.prepareEntetesVoies();
  h_.MAJHints();
  h_.prepareEntetesVoies();
}

void TAffichageBodeZ::setBodeZEtendueFreq(float fmin1, float fmax1) {
  TDonnees& d = h_.DM1();
  const int mg = d.modeGeneral;
  if (mg != 3 && mg != 4) return;
  // The geometry is refreshed first because fbMinAbs, the lower bound for the rounding, is read
  // from the slider. The result goes to both analysers, so switching between them keeps the range.
  h_.geometrieCurseurFreq(curseur_);
  const TEtendueFreq e = EtendueFreqArrondie(fmin1, fmax1, curseur_.fbMinAbs);
  d.fBMin = d.fZMin = e.fMin;
  d.fBMax = d.fZMax = e.fMax;
  if (mg == 3) MAJBode();
  else MAJZ();
}

}  // namespace analyse_bodez
