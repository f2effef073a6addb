// The slow sweep frame: each read is converted into the frame being filled and drawn at once,
// the trace growing from left to right behind a bright front line. The slow XY frame and the
// OpenGL twins of both share its reads and its end.
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "platform/time_seam.h"
#include "scope/acquisition/acquisition_engine.h"

void TMoteurAcquisition::traiteLectureLente(int n, int& lecturesAvecDonnees, std::int64_t& P, bool seuil,
                                            bool& premierPointFait, const std::array<int, 4>& nbPasFiltre,
                                            std::int64_t& premier, std::int64_t& dernier) {
  TCentrale& u = *unite;
  if (u.attenteDeclenchement && u.chronometre) u.tAcqAttDecl = static_cast<double>(u.chronometre->Mesure());
  attente.dtAttente = 0;
  apd = false;
  u.attenteDeclenchement = false;
  TransfertEstCommence = true;

  const int m = static_cast<int>(CnxActifsBalXY.size());
  if (lecturesAvecDonnees == 0) {
    if (TypeDecl != 0 && u.synchroDisponible()) AllumeLEDTrig(!seuil && trame0SynchroAuto ? 3 : 1);
    // Continuous mode: the frame just finished stays the one to memorise while the new one
    // fills the other buffer; single shot: the new frame is the one to memorise.
    if (ModePermanent) {
      DM1.trameAMemo = DM1.trame;
      inverseTrame();
    } else {
      inverseTrame();
      DM1.trameAMemo = DM1.trame;
    }
    EffaceTrameBalayage(DM1.trame);
    DM1.trameADess = DM1.trame;
    DM1.nbPtsTrame1[static_cast<std::size_t>(DM1.trame)] = 0;
    P = 0;
  }
  const auto lisibles = emplacementsLisibles(CnxActifsBalXY);
  TConversionsEmplacements conversions;
  prepareConversions(CnxActifsBalXY, lisibles, conversions);
  const std::int64_t s = ajouteMots(n, m);
  const auto ft = static_cast<std::size_t>(DM1.trame);
  std::int64_t jDebut = P;
  // The initial point waits for the first complete group of words: a read shorter than one
  // group holds no sample of every slot.
  if (!premierPointFait && s > 0) {
    premierPointFait = true;
    u.getDTPretrig();
    DM1.dtPretrigDo = u.dtPretrig;
    for (int i = 0; i < m; ++i) {
      const auto si = static_cast<std::size_t>(i);
      if (!lisibles[si]) continue;
      const float v = convertitCode(conversions[si], tab1[static_cast<std::size_t>(u.idxTraitt[si])], true, DM1.dtDo);
      stocke(i, 0, v);
      MAJExtremes(DM1.VM[si], v);
      if (seuil) u.VoiesX[si].uPrecC = v;
    }
    jDebut = seuil ? 1 : 0;
  }
  // The record's frame length bounds the points, not the unit's count.
  const std::int64_t jFin = std::min<std::int64_t>(DM1.nbPtsDo[ft] - 1, P + s - 1);
  const double fraction = u.dt0X != 0 ? u.dtPretrig / u.dt0X : 0.0;
  for (std::int64_t j = jDebut; j <= jFin; ++j) {
    for (int i = 0; i < m; ++i) {
      const auto si = static_cast<std::size_t>(i);
      if (!lisibles[si]) continue;
      const int c = CnxActifsBalXY[si];
      const auto pos = static_cast<std::size_t>((j - P) * m + u.idxTraitt[si]);
      const float v = convertitCode(conversions[si], tab1[pos], false, DM1.dtDo,
                                    nbPasFiltre[static_cast<std::size_t>(c)]);
      TVoieMesuree& vm = DM1.VM[si];
      if (seuil) {
        const float w = InterpoleSeuil(u.VoiesX[si].uPrecC, v, fraction);
        stocke(i, j - 1, w);
        MAJExtremes(vm, w);
        // The last point of the frame has no later sample to be moved towards: it holds the
        // sample itself until a later read overwrites it with the moved value.
        if (j == jFin) {
          stocke(i, j, v);
          MAJExtremes(vm, v);
        }
      } else {
        stocke(i, j, v);
        MAJExtremes(vm, v);
      }
    }
  }
  DM1.ptFront = static_cast<std::int32_t>(std::max<std::int64_t>(DM1.ptFront, jFin));
  reporteMots(s, m);
  DM1.nbPtsTrame1[ft] = static_cast<std::int32_t>(P + s);
  trameComplete = DM1.nbPtsTrame1[ft] >= DM1.nbPtsDo[ft];
  P += s;
  ++lecturesAvecDonnees;
  premier = jDebut;
  dernier = jFin;
}

void TMoteurAcquisition::finTrameLente(bool gl) {
  TCentrale& u = *unite;
  u.arreteAcq();
  retiensDernCC(CnxActifsBalXY);
  // The OpenGL screen shows the frame as it stands when the unit never triggered.
  if (gl && u.attenteDeclenchement) hote.rendGL();
  const auto ft = static_cast<std::size_t>(DM1.trame);
  if (!u.attenteDeclenchement)
    DM1.nbPtsTrame1[ft] = static_cast<std::int32_t>(std::min<std::int64_t>(DM1.nbPtsDo[ft], DM1.nbPtsTrame1[ft]));
  if (trameComplete) derniereTrameComplete_ = DM1.trame;
  DM1.BalXYDispoDo = DM1.BalXYDispoDo || TransfertEstCommence || u.attenteDeclenchement;
  if (DM1.BalXYDispoDo) seriesBalXYMemorisees = false;
  hote.activeSBMemoriser(DM1.BalXYDispoDo);
  // A single shot memorises its frame; a continuous frame left half-way (also the one that the
  // stop of the sweep ends) keeps the last complete frame as the one to memorise.
  if (ModePermanent || bouclePermanenteEnCours_) DM1.trameAMemo = trameCompleteOuEnCours();
  else DM1.trameAMemo = DM1.trame;
}

int TMoteurAcquisition::trameCompleteOuEnCours() const {
  const int t = derniereTrameComplete_;
  if (t != 0 && t != 1) return DM1.trame;
  const auto ft = static_cast<std::size_t>(t);
  const bool entiere = DM1.nbPtsDo[ft] > 0 && DM1.nbPtsTrame1[ft] >= DM1.nbPtsDo[ft];
  return entiere ? t : DM1.trame;
}

void TMoteurAcquisition::monocoupLent() { trameLente(false, false); }

void TMoteurAcquisition::monocoupLentGL() { trameLente(false, true); }

// The slow frames, sweep or XY, GDI or OpenGL: the same trigger, reads and end; the slow XY
// frames filter their channels in sub-steps. GDI draws each read on the screen's layers, OpenGL
// compiles the curve piece being filled and renders at once; the OpenGL sweep frame starts
// reading without the short sleep after the trigger.
void TMoteurAcquisition::trameLente(bool xy, bool gl) {
  TCentrale& u = *unite;
  int lecturesAvecDonnees = 0;
  r = 0;
  TransfertEstCommence = false;
  trameComplete = false;
  std::int64_t P = 0;
  bool premierPointFait = false;
  // The frame shown stays the one drawn until the new frame's first samples: its points are
  // kept, so that a frame that brings none leaves the screen and the record as they were.
  if (!ModePermanent) DM1.trameADess = DM1.trame;
  if (gl) hote.debutTrameLenteGL();
  else hote.debutTrameLente();
  AllumeLEDTrig(TypeDecl != 0 && u.synchroDisponible() ? 2 : 0);
  protocole.sortieBoucleX = false;
  attente.dtAttente = 0;
  attente.FinTransitoires();
  u.declencheAcq();
  if (!gl || xy) platform::Sleep(5);
  u.attenteDeclenchement = true;
  if (CnxActifsBalXY.empty() || (u.modeDecl != 0 && u.modeDecl != 1 && u.modeDecl != 2)) {
    finTrameLente(gl);
    return;
  }
  const bool seuil = u.modeDecl == 1;
  std::array<int, 4> nbPasFiltre{1, 1, 1, 1};
  if (xy)
    for (std::size_t c = 0; c < nbPasFiltre.size(); ++c) nbPasFiltre[c] = NbPasFiltre(DM1.dtDo, rc1[c]);
  for (;;) {
    if (gl) hote.apparition();
    if (gl && !xy && hote.passagePEEncours()) {
      // No read while the screen changes place; the window system keeps running so that the
      // switch (or a request to leave) can end.
      pompe();
      if ((TransfertEstCommence && trameComplete) || protocole.sortieBoucleX) {
        finTrameLente(gl);
        return;
      }
      continue;
    }
    int n = 0;
    const TIssueLecture issue = litFifo(n, lecturesAvecDonnees, TReglesLecture{});
    if (issue == TIssueLecture::FinTrame) {
      finTrameLente(gl);
      return;
    }
    if (issue == TIssueLecture::Donnees) {
      const bool initialAvant = premierPointFait;
      std::int64_t premier = 0, dernier = -1;
      traiteLectureLente(n, lecturesAvecDonnees, P, seuil, premierPointFait, nbPasFiltre, premier, dernier);
      const TLectureLente lecture{premier, dernier, !initialAvant && premierPointFait, seuil};
      if (gl) {
        // The front stands at the last point converted.
        if (dernier >= 0) DM1.ptFront1 = static_cast<std::int32_t>(dernier);
        hote.dessineLectureLenteGL(lecture, xy);
      } else if (xy) {
        hote.dessineLectureLenteXY(dernier);
      } else {
        hote.dessineLectureLente(lecture);
      }
      pompe();
      if (!u.acqPeriodiqueEnCours || protocole.sortieBoucleX) {
        finTrameLente(gl);
        return;
      }
    }
    if ((TransfertEstCommence && trameComplete) || protocole.sortieBoucleX) {
      finTrameLente(gl);
      return;
    }
  }
}
