/*
 * Runs the modal measurement window inside two nested guards. The outer try covers the whole
 * episode and brings back the continuous mode or the sensor poll; the inner one covers only the
 * time when the other windows are hidden. The window is prepared before anything is hidden, so a
 * failure there leaves nothing to show again. The modal result then decides which flags are
 * cleared.
 */
#include "scope/window/measurement_window_opening.h"

namespace {

// The measurement window made ready to be shown: previews allowed, printer, presets, the time
// range of a table not yet built, the table, the display mode and a resize.
void PrepareFenetre(TLienFenetreMesures& f, const TEcranOscillo& EcranO) {
  f.etat().suspensionApercus = false;
  if (f.statutImprimante() == TLienFenetreMesures::kImprimantePresente) f.LectureParametresImprimante();
  f.ecranOExp().clEcranO = EcranO.clEcranO;
  f.preparePDOExpX(-1, 0, true);
  f.activeSBImprimer(f.statutImprimante() == TLienFenetreMesures::kImprimantePresente);
  f.prepareIncertitudesX();
  TDonnees& DM2 = f.DM2();
  TEtatFenetreMesures& e = f.etat();
  // A table already built keeps its time range. Otherwise the range is set before MAJTableau runs:
  // a dureeTotaleDo of 0.02 gives 0 to 0.02 for both pairs.
  if (!e.MAJTableauFaite && DM2.BalXYDispoDo) {
    e.t0 = 0;
    e.tFin = DM2.dureeTotaleDo;
    e.t0Exp = 0;
    e.tFinExp = e.tFin;
  }
  f.MAJTableau(true);
  f.MAJidxVoies();
  f.PrepareExploitation();
  f.preparePDOEnrM(1, 1);
  f.preparePDOEnrNG(1, 1);
  f.setModeGeneral(DM2.modeGeneral, 0);
  f.elargitDUnPixel();
}

}  // namespace

int Gestion(TLienFenetreMesures& fenetre, THoteGestionMesures& hote, TContexteGestion c) {
  hote.activeTimerCapteurs(false);
  int resultat = 0;
  try {
    PrepareFenetre(fenetre, c.EcranO);
    hote.barreEnHautAGauche();
    const int nbSA = hote.nbSA();
    // Read before the hiding below, so that a generator window that was closed beforehand stays
    // closed afterwards.
    const bool g1 = nbSA >= 1 && hote.generateurVisible(1);
    const bool g2 = nbSA == 2 && hote.generateurVisible(2);
    // The windows come back however the measurement window ends.
    auto restaure = [&] {
      hote.cacheBarreEtOscillo(false);
      if (nbSA >= 1) hote.montreGenerateur(1, g1);
      if (nbSA == 2) hote.montreGenerateur(2, g2);
      hote.premierPlan();
    };
    try {
      hote.cacheBarreEtOscillo(true);
      if (nbSA >= 1) hote.montreGenerateur(1, false);
      if (nbSA == 2) hote.montreGenerateur(2, false);
      c.transfertFenraFait = false;
      resultat = fenetre.montreModal();
      if (resultat == TLienFenetreMesures::kResultatVide) hote.activeSBGererMesures(false);
    } catch (...) {
      restaure();
      throw;
    }
    // Called outside the inner try, so that an exception from it does not run it a second time.
    restaure();
    if (resultat == TLienFenetreMesures::kResultatVide) {
      hote.mesuresVidees();
      TDrapeauxMemorisation& d = c.drapeaux;
      d.AjouterLesCourbesBALXY = d.AjouterLesCourbesSpec_ = d.AjouterLesCourbesBode = d.AjouterLesCourbesZ = false;
      hote.prepareCBAjouterCourbes();
      const TDonnees& DM2 = fenetre.DM2();
      // A Bode series keeps its mark as long as DM2 still holds Bode data; the impedance series
      // follow the same rule.
      if (!DM2.BodeDispoDo)
        for (TSerieBode& s : c.DM1.CMB) s.memorisee = false;
      if (!DM2.ZDispoDo)
        for (TSerieZ& s : c.DM1.CMZ) s.memorisee = false;
    } else {
      hote.prepareCBAjouterCourbes();
    }
    hote.MAJEmission(13);
    c.DM1.trameAMemo = c.DM1.trame;
    c.DM1.trameADess = c.DM1.trame;
  } catch (...) {
    // The call both restores the mode and returns it; the sensor poll resumes only when that mode
    // is off.
    if (!hote.restaureModePermanent()) hote.activeTimerCapteurs(true);
    throw;
  }
  if (!hote.restaureModePermanent()) hote.activeTimerCapteurs(true);
  return resultat;
}
