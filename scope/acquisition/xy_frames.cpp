// The XY frames. Their samples are stored exactly as in the sweep (each slot's values against
// time); the figure is only another way of drawing the record. The fast frame reads and
// converts as the fast sweep and draws once through the screen refresh whenever the frame
// ends; the slow frame reads as the slow sweep and draws its whole figure after each read.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/acquisition_engine.h"

void TMoteurAcquisition::monocoupLentXY() { trameLente(true, false); }

void TMoteurAcquisition::monocoupLentXYGL() { trameLente(true, true); }

void TMoteurAcquisition::monocoupRapideXY() { trameRapideXY(false); }

void TMoteurAcquisition::monocoupRapideXYGL() { trameRapideXY(true); }

// Both fast XY frames. The GDI frame shows what it has stored at every end; the OpenGL frame
// widens the extremes as the values come, keeps the stored values as they are, and compiles its
// one curve list only at the end of its loop (a wait ended by the loop's exit included).
void TMoteurAcquisition::trameRapideXY(bool gl) {
  TCentrale& u = *unite;
  if (gl) hote.debutTrameRapideGL();
  AllumeLEDTrig(TypeDecl != 0 && u.synchroDisponible() ? 2 : 0);
  int lecturesAvecDonnees = 0;
  std::int64_t P = 0;
  bool premierPointFait = false;
  r = 0;
  trameComplete = false;
  attente.dtAttente = 0;
  attente.FinTransitoires();
  u.declencheAcq();
  u.attenteDeclenchement = true;
  protocole.sortieBoucleX = false;
  if (gl) TransfertEstCommence = false;
  // The end of the frame at an exit inside the loop (GDI: with its drawing).
  const auto fin = [&] {
    finTrameRapide(lecturesAvecDonnees, !gl);
    if (!gl) dessinFinalRapide();
  };
  // The normal end of the loop.
  const auto finNormale = [&] {
    fin();
    if (gl) {
      hote.dessinFinalRapideGL(u.attenteDeclenchement);
      pompe();
    }
  };
  if (CnxActifsBalXY.empty() || (u.modeDecl != 0 && u.modeDecl != 1 && u.modeDecl != 2)) {
    finNormale();
    return;
  }
  const bool seuil = u.modeDecl == 1;
  const TReglesLecture regles{true, true, gl};
  for (;;) {
    if (gl) hote.apparition();
    int n = 0;
    const TIssueLecture issue = litFifo(n, lecturesAvecDonnees, regles);
    if (issue == TIssueLecture::FinTrame) {
      if (gl && SortieSurAttente()) finNormale();
      else fin();
      return;
    }
    if (issue == TIssueLecture::Donnees) {
      traiteLectureRapide(n, lecturesAvecDonnees, P, seuil, premierPointFait, gl, gl);
      pompe();
      if (!u.acqPeriodiqueEnCours) {
        fin();
        return;
      }
    }
    if ((TransfertEstCommence && trameComplete) || protocole.sortieBoucleX) {
      finNormale();
      return;
    }
  }
}
