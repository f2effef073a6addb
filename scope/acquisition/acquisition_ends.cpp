// The ends of an acquisition (continuous mode left, single shot done, unit gone) and the
// trigger LED.
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "scope/acquisition/acquisition_date.h"
#include "scope/acquisition/acquisition_engine.h"

void UniteAffichageSerie(float max, float& mult, QString& unite) {
  if (std::fabs(max) < 0.001f) {
    mult = 1000000;
    unite = QStringLiteral("µV");
  } else if (max >= 1) {
    mult = 1;
    unite = QStringLiteral("V");
  } else {
    mult = 1000;
    unite = QStringLiteral("mV");
  }
}

QString TexteDateAcquisition(const QDateTime& date, bool avecSecondes, const QLocale& locale) {
  QString texte = locale.toString(date, QStringLiteral("dd MMM yy - hh'h' mm'mn'"));
  if (avecSecondes) texte += QString::number(date.time().second()) + QStringLiteral("s");
  return texte;
}

void TMoteurAcquisition::AllumeLEDTrig(int cl) {
  if (cl == clLEDTrig) return;
  clLEDTrig = cl;
  hote.dessineLED(cl);
}

void TMoteurAcquisition::CompleteEnregistrement(const QDateTime& maintenant) {
  TCentrale& u = *unite;
  const QLocale locale;
  if (DM1.modeGeneral == 0 || DM1.modeGeneral == 1) {
    u.memoriseParametresTemporels();
    DM1.dtDoA = DM1.dtDo;
    for (std::size_t i = 0; i < CnxActifsBalXY.size() && i < DM1.VM.size(); ++i) {
      TVoieMesuree& vm = DM1.VM[i];
      vm.sEnteteVMX = u.getIntituleVoieSimplifie(CnxActifsBalXY[i]);
      UniteAffichageSerie(vm.max, vm.multVM, vm.sUniteVM);
    }
    DM1.heureAcq = DateSerie(maintenant);
    DM1.sDateAcq0 = TexteDateAcquisition(maintenant, false, locale);
    DM1.sDateAcqs = TexteDateAcquisition(maintenant, true, locale);
  } else if (DM1.modeGeneral == 2) {
    u.memoriseParametresTemporels();
    for (TVoieMesureeSpectre& vms : DM1.VMS) UniteAffichageSerie(vms.max, vms.multVMS, vms.sUniteVMS);
    DM1.heureAcq = DateSerie(maintenant);
    DM1.sDateAcq0S = TexteDateAcquisition(maintenant, false, locale);
    DM1.sDateAcqsS = TexteDateAcquisition(maintenant, true, locale);
  }
}

void TMoteurAcquisition::SortieNormaleMPX() {
  TCentrale& u = *unite;
  u.attenteDeclenchement = false;
  ModePermanent = false;
  AModepermanent = false;
  // A start armed while the loop ran (the unit seen present again during a periodic
  // acquisition) has nothing left to start: its tick would reset the unit and apply the time
  // base again, which throws away the frame on the screen before it can be memorised.
  ActiveMinuterie(TMinuterie::AcquisitionX, false);
  AllumeLEDTrig(0);
  const bool balayageXY = DM1.modeGeneral == 0 || DM1.modeGeneral == 1;
  if (balayageXY && modeBalayage == 0) {
    // The frame in progress gives way to the last complete one. Which buffer that is depends on
    // whether the new frame had brought samples (its buffer is taken at its first samples), so
    // it is the one recorded when it completed; the frame in progress keeps its own count.
    const int montree = trameCompleteOuEnCours();
    DM1.trameADess = DM1.trameAMemo = montree;
    if (montree == derniereTrameComplete_)
      DM1.ptFront = static_cast<std::int32_t>(DM1.nbPtsDo[static_cast<std::size_t>(montree)] - 1);
  }
  if (DM1.modeGeneral <= 2) CompleteEnregistrement(QDateTime::currentDateTime());
  if (balayageXY && modeBalayage == 0) hote.dessinNormalEcran(false);
  ActiveMinuterie(TMinuterie::PresenceQL7X, true);
  ActiveMinuterie(TMinuterie::Capteurs, true);
}

void TMoteurAcquisition::SortieNormaleMonocoup() {
  TCentrale& u = *unite;
  u.attenteDeclenchement = false;
  AllumeLEDTrig(0);
  if (CodeDePresence(protocole.typeSortieMP)) {
    hote.afficheMessage(2, QString());
    u.CentralePresente = false;
    aecAuDeb_ = true;
  } else {
    if (DM1.modeGeneral <= 2) CompleteEnregistrement(QDateTime::currentDateTime());
    hote.activeSBMemoriser(true);
  }
  hote.relacheSBMonocoup();
  u.acquisitionUtilisateur = false;
  ActiveMinuterie(TMinuterie::PresenceQL7X, true);
  ActiveMinuterie(TMinuterie::Capteurs, true);
}

void TMoteurAcquisition::SortieDebranchement() {
  TCentrale& u = *unite;
  ActiveMinuterie(TMinuterie::AcquisitionX, false);
  u.attenteDeclenchement = false;
  AllumeLEDTrig(0);
  hote.afficheMessage(2, u.nomCentrale);
  aecAuDeb_ = true;
  u.acqPeriodiqueEnCours = false;
  ActiveMinuterie(TMinuterie::PresenceQL7X, true);
}
