// The scope window's timers: the acquisition start, the unit-presence watchdog and the sensor
// poll share one handler; the fade timer has its own.
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/acquisition_engine.h"

// Records the state before telling the host. StandByTimers saves and restores this array, so a
// timer switched without passing here would be missed.
void TMoteurAcquisition::ActiveMinuterie(TMinuterie minuterie, bool active) {
  minuteries[static_cast<std::size_t>(minuterie)] = active;
  hote.minuterieActivee(minuterie, active);
}

// The states are copied before the loop, since ActiveMinuterie overwrites them with false. Calls
// must come in pairs: a second entry into standby would save every timer as off.
void TMoteurAcquisition::StandByTimers(bool enStandby) {
  if (enStandby) {
    TimersEnStandBy = true;
    minuteriesSauvees = minuteries;
    for (std::size_t t = 0; t < kNbMinuteries; ++t) ActiveMinuterie(static_cast<TMinuterie>(t), false);
  } else {
    TimersEnStandBy = false;
    for (std::size_t t = 0; t < kNbMinuteries; ++t)
      ActiveMinuterie(static_cast<TMinuterie>(t), minuteriesSauvees[t]);
  }
}

// Ticks are dropped in standby, during start-up and without a unit. For the watchdog,
// CentralePresente holds the presence seen at the previous tick, so comparing it with P tells a
// return from a loss.
void TMoteurAcquisition::TimerPresenceQL7XTimer(TMinuterie emetteur) {
  if (TimersEnStandBy || hote.demarrageEnCours() || unite == nullptr) return;
  TCentrale& u = *unite;
  switch (emetteur) {
    case TMinuterie::Capteurs:
      if (u.Presente() && hote.detectionCapteurs(true)) hote.prepareEntetesVoies();
      break;
    case TMinuterie::PresenceQL7X: {
      if (hote.uniteAbandonnee()) {
        ActiveMinuterie(TMinuterie::PresenceQL7X, false);
        ActiveMinuterie(TMinuterie::AcquisitionX, false);
        if (ModePermanent) SortieNormaleMPX();
        else SortieNormaleMonocoup();
        hote.ActiveLogiciel(false, true);
        return;
      }
      const bool P = u.Presente();
      if (P && !u.CentralePresente) {
        ActiveMinuterie(TMinuterie::PresenceQL7X, false);
        hote.fermeMessage();
        u.RecupereCalibration();
        u.MAJCalibrage();
        // aecAuDeb_ is set when a continuous acquisition starts. If it is still set when the unit
        // returns, the acquisition timer restarts the sweep; otherwise the unit is only reset,
        // prepared and triggered again.
        if (aecAuDeb_) {
          aecAuDeb_ = false;
          ActiveMinuterie(TMinuterie::AcquisitionX, true);
        } else {
          u.Reset();
          u.prepareTousPRX(false);
          u.prepareTousPRXSA(u.SAx, false);
          u.prepareInterfacePourAcq(true);
          u.prepareInterfaceSA(u.SAx);
          if (!hote.demarrageEnCours()) {
            hote.effaceFrontGL();
            u.ReprepareEmission(DM1.modeGeneral, VoieZSA_);
            u.declencheSA(u.SAx);
          }
        }
        u.CentralePresente = true;
        hote.ActiveLogiciel(true, true);
      } else if (!P && u.CentralePresente) {
        hote.afficheMessage(2, QString());
        ActiveMinuterie(TMinuterie::PresenceQL7X, true);
        ActiveMinuterie(TMinuterie::AcquisitionX, false);
      } else if (!P) {
        hote.afficheMessage(2, QString());
      }
      u.CentralePresente = P;
      // Standby keeps timer ticks from being served while the user is asked. A refusal clears the
      // code and gives the timers back the states they had, including the changes made above in
      // this tick.
      if (protocole.typeSortieMP == TCodeSortie::Quitter) {
        StandByTimers(true);
        if (hote.confirmeQuitter()) {
          hote.eteindre();
          return;
        }
        protocole.EffaceCodes();
        StandByTimers(false);
      }
      break;
    }
    case TMinuterie::AcquisitionX:
      if (u.acqPeriodiqueEnCours) return;
      if (!u.CentraleInstallee) {
        hote.afficheMessage(501, QString());
        return;
      }
      // Switched off before the start, because the window restarts its own timer after the handler
      // if this one is still active. The two early returns above leave it on and so try again at
      // the next tick.
      ActiveMinuterie(TMinuterie::AcquisitionX, false);
      if (!u.Presente()) {
        ActiveMinuterie(TMinuterie::PresenceQL7X, true);
        return;
      }
      PrepareDemarrage();
      if (ModePermanent) {
        // Set before acquisition() runs, so that the watchdog finds it if the unit goes and comes
        // back meanwhile.
        aecAuDeb_ = true;
        acquisition();
      }
      break;
    case TMinuterie::AB:
      TimerABTimer();
      break;
  }
}

// Uses the unit without a null test; the timer handler has already returned when there is none.
void TMoteurAcquisition::PrepareDemarrage() {
  TCentrale& u = *unite;
  u.Reset();
  u.SAx = 3;
  hote.MAJEmission(14);
  hote.setBalayageX();
}

// Each tick moves the opacity by 25, clamped at the ends: from 0 it reaches 250 after ten ticks
// and 255 at the eleventh. A finished fade stops its timer and sets sensFondu to 0.
void TMoteurAcquisition::TimerABTimer() {
  if (TimersEnStandBy) return;
  if (!fondusActifs) {
    ActiveMinuterie(TMinuterie::AB, false);
    return;
  }
  if (sensFondu == 1) {
    AlphaBlendValue = std::min(255, AlphaBlendValue + 25);
    hote.appliqueOpacite(AlphaBlendValue, AlphaBlend);
    if (AlphaBlendValue == 255) {
      ActiveMinuterie(TMinuterie::AB, false);
      // Blending is turned off only at full opacity, then applied a second time so that the host
      // receives the new flag.
      AlphaBlend = false;
      sensFondu = 0;
      hote.appliqueOpacite(AlphaBlendValue, AlphaBlend);
      hote.montreEcranGL();
    }
  } else if (sensFondu == -1) {
    AlphaBlendValue = std::max(0, AlphaBlendValue - 25);
    hote.appliqueOpacite(AlphaBlendValue, AlphaBlend);
    if (AlphaBlendValue == 0) {
      ActiveMinuterie(TMinuterie::AB, false);
      hote.cacheFenetre();
      sensFondu = 0;
    }
  }
}
