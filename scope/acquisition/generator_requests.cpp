// The generator outputs started and stopped while the acquisition loop serves a request. The
// unit's SAx names the outputs that run (bit 0 output 1, bit 1 output 2); it is read into one
// flag per output, only the requested output's flag changes, and it is written back before the
// time base and the emission are sent again, so that SAx always names the outputs that run
// (the presence watchdog restarts them from it when the unit comes back).
#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/acquisition_engine.h"

void TMoteurAcquisition::ServirGenerateur(bool miseEnRoute, TBoucle boucle) {
  TCentrale& u = *unite;
  const int n = protocole.MPGBF;
  if (n != 1 && n != 2) return;  // no such output: nothing changes
  const int autre = 3 - n;
  bool sortie1 = (u.SAx & 1) != 0;
  bool sortie2 = (u.SAx & 2) != 0;
  if (miseEnRoute) {
    u.ModSurGBFBis_[autre] = false;
    hote.miseEnRouteGenerateur(n, u.modeEmissionPmAvantArret[n]);
  } else {
    hote.arretGenerateur(n);
  }
  (n == 1 ? sortie1 : sortie2) = miseEnRoute;
  if (boucle == TBoucle::BalayagePermanent) hote.activeModSurGBFBis(autre, !miseEnRoute);
  u.SAx = (sortie1 ? 1 : 0) + (sortie2 ? 2 : 0);
  // The time base of the mode (the sweep's index, or the spectrum's resolution) applied again.
  hote.setBalayageX();
  hote.MAJEmission(17);
  hote.PrepareSBEnvoiSpectreGBF();
  if (boucle != TBoucle::BalayageMonocoup) {
    hote.dessinEffacementEcran();
    hote.effaceValeursAffichees();
  }
}
