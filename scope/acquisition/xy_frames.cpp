// The XY frames. Their samples are stored exactly as in the sweep (each slot's values against
// time); the figure is only another way of drawing the record. The fast frame reads and
// converts as the fast sweep and draws once through the screen refresh whenever the frame
// ends; the slow frame reads as the slow sweep and draws its whole figure after each read.
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/acquisition_engine.h"

void TMoteurAcquisition::monocoupLentXY() { trameLente(true); }

void TMoteurAcquisition::monocoupRapideXY() {
  TCentrale& u = *unite;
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
  // Every end of the frame shows what it has stored.
  const auto fin = [&] {
    finTrameRapide(lecturesAvecDonnees);
    dessinFinalRapide();
  };
  if (CnxActifsBalXY.empty() || (u.modeDecl != 0 && u.modeDecl != 1 && u.modeDecl != 2)) {
    fin();
    return;
  }
  const bool seuil = u.modeDecl == 1;
  for (;;) {
    int n = 0;
    const TIssueLecture issue = litFifo(n, lecturesAvecDonnees, TReglesLecture{});
    if (issue == TIssueLecture::FinTrame) {
      fin();
      return;
    }
    if (issue == TIssueLecture::Donnees) {
      traiteLectureRapide(n, lecturesAvecDonnees, P, seuil, premierPointFait);
      pompe();
      if (!u.acqPeriodiqueEnCours) {
        fin();
        return;
      }
    }
    if ((TransfertEstCommence && trameComplete) || protocole.sortieBoucleX) {
      fin();
      return;
    }
  }
}
