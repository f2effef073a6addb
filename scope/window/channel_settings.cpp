/*
 * Keeps the channels' state consistent across the scope's modes. Switching a channel goes to the
 * acquisition unit first, then to the current mode's flags, from which a compact list of active
 * channels and its inverse are rebuilt. The sweep, XY and spectrum records in DM1 are stored by
 * rank in that list, not by channel number, so a sensitivity or grid channel reaches its record
 * through the inverse and has to be set after the rebuild. The spectrum requests, the enabled
 * controls and the cursor limits depend on their arguments alone.
 */
#include "scope/window/channel_settings.h"

#include <algorithm>
#include <cstdint>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "foundation/rounding.h"
#include "scope/acquisition/measurement_record.h"

// Clamping makes a negative count give an empty list and keeps a count above 4 inside the arrays.
// With channels 0 and 2 active, liste is {0, 2, -1, -1}, nb is 2 and dans is {0, -1, 1, -1}.
TListeCanaux ListeCanauxActifs(const TDrapeauxCanaux& actifs, int nbCanauxUt) {
  TListeCanaux l;
  const int n = std::clamp(nbCanauxUt, 0, kNbCanauxFenetre);
  for (int j = 0; j < n; ++j) {
    if (!actifs[static_cast<std::size_t>(j)]) continue;
    // The rank is noted before nb grows, so liste[dans[j]] == j holds for each active channel.
    l.dans[static_cast<std::size_t>(j)] = l.nb;
    l.liste[static_cast<std::size_t>(l.nb)] = j;
    ++l.nb;
  }
  return l;
}

TListeCanaux EntreesActivesUnite(const TCentrale& u) {
  TDrapeauxCanaux actives{};
  const std::size_t n = std::min<std::size_t>(u.VoiesX.size(), kNbCanauxFenetre);
  for (std::size_t v = 0; v < n; ++v) actives[v] = u.VoiesX[v].active;
  return ListeCanauxActifs(actives, kNbCanauxFenetre);
}

namespace {

bool CanalFenetre(int c) { return c >= 0 && c < kNbCanauxFenetre; }

const TVoie* EntreeUnite(const TCentrale& u, int v) {
  if (v < 0 || static_cast<std::size_t>(v) >= u.VoiesX.size()) return nullptr;
  return &u.VoiesX[static_cast<std::size_t>(v)];
}

// Gives -1 for a channel without an entry; the helpers above and below that take an input number
// accept it and fall back.
int EntreeDuCanal(const TCentrale& u, int c) {
  if (c < 0 || static_cast<std::size_t>(c) >= u.VoiesRDesCanaux.size()) return -1;
  return u.VoiesRDesCanaux[static_cast<std::size_t>(c)];
}

bool CapteurSurEntree(const TCentrale& u, int v) {
  return v >= 0 && static_cast<std::size_t>(v) < u.VoiesDesCanaux.size() &&
         u.VoiesDesCanaux[static_cast<std::size_t>(v)] != 0;
}

QString UniteCapteur(const TCentrale& u, int v) {
  const TVoie* g = EntreeUnite(u, v);
  return g != nullptr ? QString(g->cap.sUnite) : QStringLiteral("V");
}

float SensibiliteUnite(const TCentrale& u, int c, int i, QString& texte) {
  // Cleared first so that a failed lookup does not leave the previous sensitivity's text beside
  // the fallback value 1.
  texte.clear();
  if (c < 0 || static_cast<std::size_t>(c) >= u.SensibsUt.size()) return 1.0f;
  const auto& liste = u.SensibsUt[static_cast<std::size_t>(c)];
  if (i < 0 || static_cast<std::size_t>(i) >= liste.size()) return 1.0f;
  if (static_cast<std::size_t>(c) < u.sSensibsUt.size() &&
      static_cast<std::size_t>(i) < u.sSensibsUt[static_cast<std::size_t>(c)].size())
    texte = u.sSensibsUt[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)];
  return liste[static_cast<std::size_t>(i)];
}

// The converter's resolution of input v in the channel's unit: (a × range + b) × 2 / 2048.
float IncertitudeConvertisseur(const TCentrale& u, int v) {
  const TVoie* g = EntreeUnite(u, v);
  if (g == nullptr) return 0.0f;
  return static_cast<float>((g->cap.a[0] * g->calibreR + g->cap.b[0]) * 2.0 / 2048.0);
}

float Combine(float ech, float pix) {
  // The larger contribution counts, not the sum: 0.01 and 0.02 give 0.02 before rounding.
  float u = static_cast<float>(MaxReel(ech, pix));
  ArrondiIncertitude(u);
  return u;
}

}  // namespace

void TCanaux::activeEntree(TCentrale& u, TDonnees& DM1, int canal, int voieR) {
  ChangeEntree(u, DM1, canal, voieR, true);
}

void TCanaux::desactiveEntree(TCentrale& u, TDonnees& DM1, int canal, int voieR) {
  ChangeEntree(u, DM1, canal, voieR, false);
}

void TCanaux::ChangeEntree(TCentrale& u, TDonnees& DM1, int canal, int voieR, bool active) {
  if (!CanalFenetre(canal)) return;
  const auto k = static_cast<std::size_t>(canal);
  const auto change = [&u, active](int entree) {
    // Tested before the cast to 8 bits, which would turn the -1 of an absent input into 255.
    if (entree < 0 || entree > 255) return;
    if (active) u.activeVoieA(static_cast<std::uint8_t>(entree), false);
    else u.desactiveVoieA(static_cast<std::uint8_t>(entree), false);
  };
  switch (DM1.modeGeneral) {
    case 0:
    case 1: {
      change(canal);
      e.CAOsc[k] = active;
      const TListeCanaux l = ListeCanauxActifs(e.CAOsc, u.nbCanauxUt);
      e.CnxActifsBalXY = l.liste;
      e.nbCnxActifsBalXY = l.nb;
      e.CnxDansVM = l.dans;
      DM1.VM.resize(static_cast<std::size_t>(l.nb));
      DM1.nbVM = DM1.nbVD = l.nb;
      DM1.VD.resize(static_cast<std::size_t>(l.nb));
      for (int r = 0; r < l.nb; ++r) {
        TVoieMesuree& vm = DM1.VM[static_cast<std::size_t>(r)];
        vm.dessinee = true;
        if (active) DM1.VD[static_cast<std::size_t>(r)] = r;
        // After a change the same rank may stand for another channel: adding channel 1 to {0, 2}
        // moves channel 2 from rank 1 to rank 2. The offset is therefore taken afresh from the
        // channel's own slot.
        vm.decalVM = e.coDecalSens[static_cast<std::size_t>(l.liste[static_cast<std::size_t>(r)])];
      }
      break;
    }
    case 2: {
      change(voieR);
      e.CASpectre[k] = active;
      const TListeCanaux l = ListeCanauxActifs(e.CASpectre, u.nbCanauxUt);
      e.CnxActifsSpectre = l.liste;
      e.nbCnxActifsSpec = l.nb;
      e.CnxDansVMS = l.dans;
      DM1.VMS.resize(static_cast<std::size_t>(l.nb));
      DM1.nbVMS = DM1.nbCDS = l.nb;
      DM1.CDS.resize(static_cast<std::size_t>(l.nb));
      for (int r = 0; r < l.nb; ++r) {
        DM1.VMS[static_cast<std::size_t>(r)].dessinee = true;
        DM1.CDS[static_cast<std::size_t>(r)] = r;
      }
      break;
    }
    case 3: {
      change(voieR);
      // This set is indexed by input, and only canal was checked on entry, so voieR needs its own
      // range test.
      if (CanalFenetre(voieR)) e.VABode[static_cast<std::size_t>(voieR)] = active;
      // The run's channels, and the input channel chosen before a run, are looked up in them.
      const TListeCanaux l = EntreesActivesUnite(u);
      e.voiesActivesBode = l.liste;
      e.nbVoiesActivesBODE = l.nb;
      break;
    }
    case 4:
      change(voieR);
      if (CanalFenetre(voieR)) e.VAZ[static_cast<std::size_t>(voieR)] = active;
      // The list is read back from the unit, so the switch has to come first. No count is kept
      // here; the -1 slots mark the end.
      e.voiesActivesZ = EntreesActivesUnite(u).liste;
      break;
    default:
      break;
  }
}

// Stores the index, the value and its text in the state, copies the last two to the channel's
// record if it has one, then adapts the range and works out the uncertainties. In Bode and
// impedance i is not used and only the range is adapted.
void TCanaux::setSensibilite(TCentrale& u, TDonnees& DM1, const TGeometrieCanaux& g, int c, int i) {
  if (!CanalFenetre(c)) return;
  const auto k = static_cast<std::size_t>(c);
  const int v = EntreeDuCanal(u, c);
  const int m = DM1.modeGeneral;
  float etendue = 0.0f;
  if (m == 0 || m == 1) {
    e.idxSensibX[k] = i;
    e.idxSensCAOsc[k] = i;
    e.sensX[k] = SensibiliteUnite(u, c, i, e.sSens[k]);
    etendue = static_cast<float>(g.nbDivVO) * e.sensX[k];
    const int r = e.CnxDansVM[k];
    if (r >= 0 && static_cast<std::size_t>(r) < DM1.VM.size()) {
      DM1.VM[static_cast<std::size_t>(r)].sensVM = e.sensX[k];
      DM1.VM[static_cast<std::size_t>(r)].sSensVM = e.sSens[k];
    }
  } else if (m == 2) {
    e.idxSensCASpectre[k] = i;
    e.idxSensibX[k] = i;
    e.sensSpec[k] = SensibiliteUnite(u, c, i, e.sSensSpec[k]);
    // With 10 divisions at 0.5 per division the span asked for is 2.5, where the sweep would ask
    // for 5.
    etendue = static_cast<float>(g.nbDivSpec_v) * e.sensSpec[k] / 2.0f;
    const int r = e.CnxDansVMS[k];
    if (r >= 0 && static_cast<std::size_t>(r) < DM1.VMS.size()) {
      DM1.VMS[static_cast<std::size_t>(r)].sensVMS = e.sensSpec[k];
      DM1.VMS[static_cast<std::size_t>(r)].sSensVMS = e.sSensSpec[k];
    }
  } else {
    // Bode and impedance: the range that suits the channel's present sensitivity.
    etendue = static_cast<float>(g.nbDivVO) * e.sensX[k];
  }
  // Comes before the uncertainties because they are computed from the input's calibreR.
  if (!CapteurSurEntree(u, v) && v >= 0) u.prepareCalibreAdapte(v, etendue);

  if (m == 0 || m == 1) {
    e.incertEch[k] = IncertitudeConvertisseur(u, v);
    const float ppd = (m == 1 && v == e.CanalAbsPhys) ? g.ppdOh : g.ppdOv;
    // The value of one pixel: 0.5 per division over 50 pixels per division gives 0.01. A scale of
    // 0 gives 0 instead of a division by zero.
    e.incertPixX[k] = ppd > 0 ? e.sensX[k] / ppd : 0.0f;
    e.incert[k] = Combine(e.incertEch[k], e.incertPixX[k]);
  } else if (m == 2) {
    e.incertUSpecEch[k] = IncertitudeConvertisseur(u, v);
    e.incertUSpecPix[k] = g.ppdSPEC_VertSansC > 0 ? e.sensSpec[k] / g.ppdSPEC_VertSansC : 0.0f;
    e.incertUSpec_[k] = Combine(e.incertUSpecEch[k], e.incertUSpecPix[k]);
  }
}

int CanalQuadrilleActif(int c, const TDrapeauxCanaux& actifs, int nbCanauxUt) {
  if (CanalFenetre(c) && c < nbCanauxUt && actifs[static_cast<std::size_t>(c)]) return c;
  for (int j = 0; j < nbCanauxUt && j < kNbCanauxFenetre; ++j)
    if (actifs[static_cast<std::size_t>(j)]) return j;
  // Returned even when channel 0 is off, so the caller gets a valid index but may find no record
  // for it.
  return 0;
}

int CanalQuadrilleXY(int c, int actuel, int CanalAbsPhys, const TDrapeauxCanaux& actifs,
                     int nbCanauxUt) {
  const int n = std::min(nbCanauxUt, kNbCanauxFenetre);
  // A request for the abscissa channel is answered with another one: with abscissa 0 and channels
  // 0 and 2 active, 2 is returned. If no other is active, the second loop takes the lowest other
  // channel, although it is off.
  if (c == CanalAbsPhys) {
    for (int j = 0; j < n; ++j)
      if (j != CanalAbsPhys && actifs[static_cast<std::size_t>(j)]) return j;
    for (int j = 0; j < n; ++j)
      if (j != CanalAbsPhys) return j;
    return actuel;
  }
  if (CanalFenetre(c) && c < n && actifs[static_cast<std::size_t>(c)]) return c;
  return actuel;
}

void TCanaux::setCanalQuadrille(const TCentrale& u, TDonnees& DM1, int c) {
  const auto dansVM = [this](int canal) {
    return CanalFenetre(canal) ? e.CnxDansVM[static_cast<std::size_t>(canal)] : -1;
  };
  switch (DM1.modeGeneral) {
    case 0:
      q.canalQuadrilleeBalPhys = CanalQuadrilleActif(c, e.CAOsc, u.nbCanauxUt);
      DM1.voieQuadrilleeBal = dansVM(q.canalQuadrilleeBalPhys);
      q.uniteCursH = UniteCapteur(u, EntreeDuCanal(u, q.canalQuadrilleeBalPhys));
      q.UniteCursV = QStringLiteral("s");
      break;
    case 1:
      q.canalQuadrilleeXYPhys =
          CanalQuadrilleXY(c, q.canalQuadrilleeXYPhys, e.CanalAbsPhys, e.CAOsc, u.nbCanauxUt);
      DM1.voieQuadrilleeXY = dansVM(q.canalQuadrilleeXYPhys);
      q.uniteCursH = UniteCapteur(u, EntreeDuCanal(u, q.canalQuadrilleeBalPhys));
      q.UniteCursV = UniteCapteur(u, EntreeDuCanal(u, e.CanalAbsPhys));
      break;
    case 2:
      e.CanalQuadrilleeSpectrePhys = CanalQuadrilleActif(c, e.CASpectre, u.nbCanauxUt);
      DM1.voieQuadrilleeSpectre_X = dansVM(e.CanalQuadrilleeSpectrePhys);
      q.uniteCursH = UniteCapteur(u, EntreeDuCanal(u, q.canalQuadrilleeBalPhys));
      q.UniteCursV = QStringLiteral("Hz");
      break;
    default:
      break;
  }
}

TDemandeSpectre DemandeSpectre(int modeSpectre2, int canal, bool active,
                               const TDrapeauxCanaux& CASpectre) {
  TDemandeSpectre d;
  if (!CanalFenetre(canal)) return d;
  if (modeSpectre2 == 0) {
    if (active) {
      d.a = canal;
      // Asking for channel 1 while it is off gives a = 1 and d = -2; asking again once it is on
      // gives d = -1, so nothing is switched off.
      d.d = CASpectre[static_cast<std::size_t>(canal)] ? kAucunCanal : kTousLesAutres;
    } else {
      d.d = canal;
    }
  } else {
    if (active) d.a = canal;
    else d.d = canal;
  }
  return d;
}

TEtatComposantsVoie EtatComposantsVoie(const TEntreeComposantsVoie& e) {
  TEtatComposantsVoie s;
  const int m = e.modeGeneral;
  s.voieActive = e.sbActive;
  const bool on = e.active && (m == 2 ? e.caSpectre : e.caOsc);
  if (m == 0 || m == 1) {
    s.sensibilites = on;
    s.capteurs = on;
    s.modeDiff = on && e.modeDiffPossible;
    s.filtres = on;
    s.tbPosition = on;
  } else if (m == 2) {
    s.sensibilites = e.active && e.caSpectre;
    s.capteurs = e.active && e.caOsc;
    s.modeDiff = e.active && e.caSpectre && e.modeDiffPossible;
    s.filtres = e.active && e.caSpectre;
    // In the spectrum the position can be moved only in the several-channel mode with at least two
    // channels on.
    s.tbPosition = e.active && e.modeSpectre2 == 1 && e.nbCnxActifsSpec > 1 && e.caSpectre;
  } else {
    s.capteursInchanges = true;
    s.modeDiff = e.active && (m == 3 ? e.vaBode : e.vaZ) && e.modeDiffPossible;
  }
  if (m <= 2) {
    s.bbCentrage = s.tbPosition;
    // Smaller positions are higher: with limits of -100 and 100, a position of -100 leaves only
    // the downward button enabled.
    s.bbHaut = s.tbPosition && e.position > e.positionMin;
    s.bbBas = s.tbPosition && e.position < e.positionMax;
  }
  s.inversion = s.tbPosition && m < 3;
  s.decal = s.tbPosition && m < 3;
  s.tbDecal = e.active && ((m < 2 && e.sbDecalBas) || m == 2);
  s.spectreSignaux = e.active && e.caSpectre && m == 2 && e.modeSpectre2 == 1;
  return s;
}

void BorneCurseursHGL(float& haut, float& bas, int nbDivVO) {
  haut = std::min(0.499f * nbDivVO, haut);
  bas = std::max(-0.499f * nbDivVO, bas);
  // With haut at 1, a bas of 3 becomes 0.8; with bas at -1, a haut of -2 becomes -0.8. In the
  // second case haut is pushed to 0.2 at most, far from the upper limit.
  if (bas > 0) bas = std::min(bas, haut - 0.2f);
  else haut = std::max(haut, bas + 0.2f);
}

void BorneCurseursHGDI(int& yHaut, int& yBas, int yEcranHaut, int yEcranBas) {
  yHaut = std::max(yEcranHaut, yHaut);
  yBas = std::min(yEcranBas, yBas);
  // Rows 0 to 400 have their middle at 200: yHaut 100 with yBas 50 moves yBas to 108, while yHaut
  // 300 with yBas 290 moves yHaut to 282. The push goes towards the side with more room.
  if (yHaut < (yEcranHaut + yEcranBas) / 2) yBas = std::max(yBas, yHaut + 8);
  else yHaut = std::min(yHaut, yBas - 8);
}
