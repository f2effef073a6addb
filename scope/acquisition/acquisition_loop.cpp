// The acquisition loop: entry and outer cycle, the frame loops of the general modes 0 to 2,
// serving the exit codes and the end-of-frame flags, and the work between frames.
#include <algorithm>
#include <cmath>
#include <optional>

#include <QScopedValueRollback>

#include "devices/unit/acquisition_unit.h"
#include "platform/time_seam.h"
#include "scope/acquisition/acquisition_engine.h"
#include "scope/acquisition/trigger_channel.h"

TMoteurAcquisition::TMoteurAcquisition(TDonnees& dm1, THoteAcquisition& hote1)
    : DM1(dm1), hote(hote1) {}

void TMoteurAcquisition::pompe() {
  platform::ProcessMessages();
  hote.apresPompe();
}

float NiveauSynchroAuto(int optionSynchroAuto, float max, float min, float sens, float k,
                        float premierEchantillon) {
  const float A = max - min;
  const float milieu = (max + min) / 2;
  switch (optionSynchroAuto) {
    case 0: return A <= sens / 5 ? milieu : max - k * A / 2;
    case 1: return A <= sens / 5 ? milieu : min + k * A / 2;
    case 3: return premierEchantillon;
    default: return milieu;
  }
}

namespace {

// The Bode display's targets before a run: small ranges around a unit gain and no phase, which
// the run's points widen. A run that adds its series starts from them, not from the targets of
// the previous run (or of an impedance run, which shares them).
void CiblesBodeAvantRun(TDonnees& DM) {
  DM.ImagNyqMax2 = DM.ReNyqMax2 = 0.05f;
  DM.ImagNyqMin2 = DM.ReNyqMin2 = -0.05f;
  DM.GGMax2 = 1.0f;
  DM.GGMin2 = -1.0f;
  DM.TrMax2 = 1.2f;
  DM.TrMin2 = 0.8f;
  DM.phiMax2 = 0.15707964f;
  DM.PhiMin2 = -0.15707964f;
}

// Clears `aec` and switches the sensor poll on again however the call ends; the unit, the
// trigger light and the acquisition buttons then show that no frame is taken any more.
class TFinAcquisition {
 public:
  explicit TFinAcquisition(TMoteurAcquisition& m) : m_(m) {}
  ~TFinAcquisition() {
    m_.aec = false;
    m_.ActiveMinuterie(TMinuterie::Capteurs, true);
    try {
      m_.FinAppel();
    } catch (...) {
      // Nothing leaves a destructor; the call's own exception, if any, goes on.
    }
  }
  TFinAcquisition(const TFinAcquisition&) = delete;
  TFinAcquisition& operator=(const TFinAcquisition&) = delete;

 private:
  TMoteurAcquisition& m_;
};

// Disables the control bar and the generator windows while a request is served, and enables
// them again however the serving ends.
class TServiceProtege {
 public:
  explicit TServiceProtege(THoteAcquisition& h) : h_(h) { h_.activeBarreEtGenerateurs(false); }
  ~TServiceProtege() { h_.activeBarreEtGenerateurs(true); }
  TServiceProtege(const TServiceProtege&) = delete;
  TServiceProtege& operator=(const TServiceProtege&) = delete;

 private:
  THoteAcquisition& h_;
};

// Disables the memorise button for the time of a frame, and gives it back however the frame
// ends: on while the record holds curves not memorised yet.
class TMemoriserSuspendu {
 public:
  TMemoriserSuspendu(TMoteurAcquisition& m, bool actif) : m_(m), actif_(actif) {
    if (actif_) m_.hote.activeSBMemoriser(false);
  }
  ~TMemoriserSuspendu() {
    if (actif_) m_.hote.activeSBMemoriser(m_.DM1.BalXYDispoDo && !m_.seriesBalXYMemorisees);
  }
  TMemoriserSuspendu(const TMemoriserSuspendu&) = delete;
  TMemoriserSuspendu& operator=(const TMemoriserSuspendu&) = delete;

 private:
  TMoteurAcquisition& m_;
  bool actif_;
};

bool ModeBalayageOuXY(TBoucle b) {
  return b == TBoucle::BalayagePermanent || b == TBoucle::BalayageMonocoup ||
         b == TBoucle::XYPermanent || b == TBoucle::XYMonocoup;
}

}  // namespace

void TMoteurAcquisition::FermetureProgramme() {
  fermetureProgramme_ = true;
  ModePermanent = false;
  if (!aec) return;
  protocole.PosteCode(TCodeSortie::Quitter);
  // The frame in progress stops polling at once.
  if (unite != nullptr) unite->acqPeriodiqueEnCours = false;
}

void TMoteurAcquisition::FinAppel() {
  // A frame left while the unit waited for its trigger (a request, a unit change) would keep
  // the unit armed and the light red after the loop has gone.
  if (unite != nullptr && unite->attenteDeclenchement) {
    unite->arreteAcq();
    unite->attenteDeclenchement = false;
  }
  AllumeLEDTrig(0);
  if (!ModePermanent) hote.finAcquisition();
}

void TMoteurAcquisition::acquisition() {
  if (aec || unite == nullptr || fermetureProgramme_) return;
  if (unite->nbVoiesSignaux == 0 || (DM1.modeGeneral <= 1 && CnxActifsBalXY.empty()) ||
      (DM1.modeGeneral == 2 && CnxActifsSpectre.empty())) {
    ModePermanent = false;
    hote.relacheBoutonsAcquisition();
    return;
  }
  ActiveMinuterie(TMinuterie::Capteurs, false);
  // A loop started by a request while the start timer was still pending is the start that
  // timer was waiting for: it prepares the unit as the tick would (the outputs switched on while
  // the program started are emitted from here), and no later tick resets the unit under the
  // running loop.
  if (MinuterieActive(TMinuterie::AcquisitionX)) PrepareDemarrage();
  ActiveMinuterie(TMinuterie::AcquisitionX, false);
  aec = true;
  captureDispo = false;
  aecAuDeb_ = true;
  memoriserReglageO = false;
  {
    TFinAcquisition fin(*this);
    // What an earlier call left pending goes; what is asked from here on is served.
    protocole.RAZDrapeauxEFDT();
    protocole.EffaceCodes();
    do {
      protocole.sortieBoucleX = false;
      switch (DM1.modeGeneral) {
        case 0:
        case 1:
        case 2:
          boucleModes012();
          break;
        case 3:
        case 4:
          if (DM1.modeGeneral == 3) CiblesBodeAvantRun(DM1);
          protocole.sortieBoucleX = false;
          protocole.EffaceCodes();
          pompe();
          hote.runBodeZ(DM1.modeGeneral);
          servirApresRunBodeZ();
          break;
        default:
          break;
      }
    } while (ModePermanent && !CodeDePresence(protocole.typeSortieMP) && DM1.modeGeneral <= 2);
  }
  hote.repeintEcran();
}

void TMoteurAcquisition::servirApresRunBodeZ() {
  switch (protocole.typeSortieMP) {
    case TCodeSortie::ChangementCentrale:
      // A unit change asked during the run ended it, with the points it measured as one series:
      // the control bar's change timer performs the change once this call has ended, as after a
      // frame loop. A run is a single shot: a change the user abandons leaves the analyser
      // stopped, not in the continuous mode of an earlier sweep.
      hote.dessinEffacementEcran();
      AModepermanent = ModePermanent = false;
      hote.demarreChangementCentrale();
      break;
    case TCodeSortie::ModeGeneral:
      // A mode chosen during the run ended it: the window enters that mode now, with the
      // continuous mode it had before the analyser; in continuous mode the outer cycle goes on
      // in the new mode.
      if (protocole.MPModeGeneral == DM1.modeGeneral) break;
      ModePermanent = MPAvantBode;
      hote.entreModeApresRun(protocole.MPModeGeneral);
      hote.MemoriserReglages();
      break;
    default:
      break;
  }
}

void TMoteurAcquisition::boucleModes012() {
  const int mode = DM1.modeGeneral;
  TBoucle boucle;
  if (mode == 0) boucle = ModePermanent ? TBoucle::BalayagePermanent : TBoucle::BalayageMonocoup;
  else if (mode == 1) boucle = ModePermanent ? TBoucle::XYPermanent : TBoucle::XYMonocoup;
  else boucle = ModePermanent ? TBoucle::SpectrePermanent : TBoucle::SpectreMonocoup;
  if (ModePermanent) bouclePermanente(boucle);
  else boucleMonocoup(boucle);
}

void TMoteurAcquisition::trame(TBoucle boucle) {
  r = 0;
  // Each frame is taken by the routine of the screen's drawing: GDI layers or OpenGL scene.
  const bool gl = hote.ecranOpenGL();
  switch (boucle) {
    case TBoucle::BalayagePermanent:
    case TBoucle::BalayageMonocoup:
      if (modeBalayage == 0) gl ? monocoupLentGL() : monocoupLent();
      else gl ? monocoupRapideGL() : monocoupRapide();
      break;
    case TBoucle::XYPermanent:
    case TBoucle::XYMonocoup:
      if (modeBalayage == 0) gl ? monocoupLentXYGL() : monocoupLentXY();
      else gl ? monocoupRapideXYGL() : monocoupRapideXY();
      break;
    case TBoucle::SpectrePermanent:
    case TBoucle::SpectreMonocoup:
      gl ? monocoupSpectreGL() : monocoupSpectre();
      break;
  }
}

void TMoteurAcquisition::bouclePermanente(TBoucle boucle) {
  TCentrale& u = *unite;
  const QScopedValueRollback<bool> enCours(bouclePermanenteEnCours_, true);
  // A request made since the last one was served (the loop may have left for it) is kept: it
  // is served once the unit is prepared.
  protocole.sortieBoucleX = protocole.typeSortieMP != TCodeSortie::Aucun;
  modeChangeParRequete_ = false;
  if (boucle != TBoucle::BalayagePermanent) nbTramesAcq = 0;
  prepareAjoutCourbes(boucle);
  ActiveMinuterie(TMinuterie::PresenceQL7X, false);
  ActiveMinuterie(TMinuterie::Capteurs, false);
  u.prepareTousPRX(true);
  hote.prepareEnregistrement();
  derniereTrameComplete_ = -1;
  TransfertEstCommence = false;
  if (servirRequetesDeLaPreparation(boucle)) return;
  while (!protocole.sortieBoucleX) {
    protocole.EffaceCodes();
    u.TailleTransfertFifo(u.NbPtsFifo);
    u.ViderFifo();
    if (TESTSX && boucle != TBoucle::XYPermanent) hote.afficheInfoX();
    if (boucle != TBoucle::SpectrePermanent) {
      SeuilChange = false;
      PretrigChange = false;
    }
    trame(boucle);
    pompe();
    bool memoriser = false;
    if (protocole.typeSortieMP != TCodeSortie::Aucun) {
      ServirCodes(boucle);
    } else {
      entreTrames(boucle);
    }
    memoriser = ServirDrapeaux(boucle) || memoriser || memoriserCodes_;
    memoriserCodes_ = false;
    if (memoriser) hote.MemoriserReglages();
    if (modeChangeParRequete_) {
      hote.detectionCapteurs(true);
      modeChangeParRequete_ = false;
    } else {
      detectionCapteursEntreTrames(boucle);
    }
    if (CodeDePresence(protocole.typeSortieMP)) break;
  }
}

void TMoteurAcquisition::boucleMonocoup(TBoucle boucle) {
  TCentrale& u = *unite;
  if (boucle != TBoucle::XYMonocoup) {
    ActiveMinuterie(TMinuterie::PresenceQL7X, false);
    ActiveMinuterie(TMinuterie::Capteurs, false);
  } else {
    DM1.trame = 0;
  }
  protocole.sortieBoucleX = protocole.typeSortieMP != TCodeSortie::Aucun;
  u.prepareTousPRX(true);
  hote.prepareEnregistrement();
  derniereTrameComplete_ = -1;
  prepareAjoutCourbes(boucle);
  u.TailleTransfertFifo(u.NbPtsFifo);
  u.ViderFifo();
  if (TESTSX && boucle != TBoucle::SpectreMonocoup) hote.afficheInfoX();
  TransfertEstCommence = false;
  if (servirRequetesDeLaPreparation(boucle)) {
    SortieNormaleMonocoup();
    return;
  }
  while (!protocole.sortieBoucleX) {
    {
      // A slow single shot is drawn read by read into the frame that a memorise would store:
      // nothing is memorised before the frame is complete.
      const bool lente = modeBalayage == 0 && (boucle == TBoucle::BalayageMonocoup || boucle == TBoucle::XYMonocoup);
      TMemoriserSuspendu suspendu(*this, lente);
      trame(boucle);
    }
    if (protocole.typeSortieMP != TCodeSortie::Aucun) {
      if (ServirCodes(boucle)) break;
    } else {
      entreTrames(boucle);
    }
    const bool memoriser = ServirDrapeaux(boucle) || memoriserCodes_;
    memoriserCodes_ = false;
    if (memoriser) hote.MemoriserReglages();
    if (TransfertEstCommence) protocole.sortieBoucleX = true;
  }
  SortieNormaleMonocoup();
}

void TMoteurAcquisition::prepareAjoutCourbes(TBoucle boucle) {
  if (boucle == TBoucle::SpectrePermanent || boucle == TBoucle::SpectreMonocoup)
    hote.prepareAjoutCourbesSpectre();
  else
    AjouterLesCourbesBALXY = unite->memesParametresTemporels() && hote.ajouterCourbesEnfonce();
}

bool TMoteurAcquisition::servirRequetesDeLaPreparation(TBoucle boucle) {
  if (protocole.typeSortieMP == TCodeSortie::Aucun) {
    protocole.sortieBoucleX = false;
    return false;
  }
  // No frame was begun: none is given up.
  const bool absente = ServirCodes(boucle, false);
  if (memoriserCodes_) hote.MemoriserReglages();
  memoriserCodes_ = false;
  return absente;
}

bool TMoteurAcquisition::ServirCodes(TBoucle boucle, bool trameCommencee) {
  while (protocole.typeSortieMP != TCodeSortie::Aucun) {
    const TCodeSortie code = protocole.typeSortieMP;
    if (ModeBalayageOuXY(boucle)) {
      unite->tAcqAttDecl = -1.0;
      unite->tAcqRecup = -1.0;
      unite->tAcqTotal = -1.0;
    }
    bool absente = false;
    bool memoriser = false;
    {
      // A frame the unit did not deliver (no trigger, no samples) is no request: the generator
      // windows stay as they are, so that a value being typed there keeps its box's focus.
      std::optional<TServiceProtege> service;
      if (!CodeDePresence(code)) service.emplace(hote);
      captureDispo = false;
      if (trameCommencee && (boucle == TBoucle::BalayagePermanent || boucle == TBoucle::XYPermanent) &&
          code != TCodeSortie::ArretPermanent && !CodeDePresence(code))
        inverseTrame();
      absente = servirCode(code, boucle, memoriser);
      if (boucle == TBoucle::BalayagePermanent || boucle == TBoucle::BalayageMonocoup)
        hote.setModeDessinVMO();
    }
    memoriserCodes_ = memoriserCodes_ || memoriser;
    if (absente) return true;
    // A code that the serving replaced (a new request posted meanwhile) is served next.
    if (protocole.typeSortieMP == code || protocole.typeSortieMP == TCodeSortie::Aucun) {
      protocole.PasseAuCodeSuivant();
    }
  }
  return false;
}

bool TMoteurAcquisition::servirCode(TCodeSortie code, TBoucle boucle, bool& memoriser) {
  if (!CodeServiDansBoucle(code, boucle)) return false;
  TCentrale& u = *unite;
  const bool permanente = BouclePermanente(boucle);
  switch (code) {
    case TCodeSortie::ArretPermanent:
      if (permanente) {
        SortieNormaleMPX();
        protocole.sortieBoucleX = true;
        hote.apresArretPermanent();
      } else if (boucle == TBoucle::BalayageMonocoup) {
        SortieNormaleMonocoup();
      } else {
        SortieNormaleMPX();
      }
      return false;
    case TCodeSortie::SynchroAutoSansDeclenchement:
    case TCodeSortie::PasDeDeclenchement:
    case TCodeSortie::PasDEchantillons:
      if (u.Presente()) {
        hote.corrigeAliasing();
        if (code == TCodeSortie::SynchroAutoSansDeclenchement) {
          trame0SynchroAuto = true;
          u.setModeDeclenchement(0, true);
          hote.dessinEffacementEcran();
        }
        protocole.typeSortieMP = TCodeSortie::Aucun;
        // The frame is taken again: the loop goes on (a single shot repeats its frame).
        protocole.sortieBoucleX = false;
        inverseTrame();
        return false;
      }
      hote.ActiveLogiciel(false, true);
      SortieDebranchement();
      return true;
    case TCodeSortie::ArretMonocoup:
      SortieNormaleMonocoup();
      DM1.trameAMemo = DM1.trameADess;
      hote.dessinNormalEcran(false);
      return false;
    case TCodeSortie::ChangementCentrale:
      // The control bar's change timer performs the change once the loop has ended; continuous
      // mode is kept for a change that the user abandons.
      hote.dessinEffacementEcran();
      protocole.sortieBoucleX = true;
      AModepermanent = ModePermanent;
      ModePermanent = false;
      hote.demarreChangementCentrale();
      return false;
    case TCodeSortie::FluxAudioInterrompu:
      ModePermanent = false;
      hote.fluxAudioInterrompu();
      protocole.sortieBoucleX = true;
      return false;
    case TCodeSortie::Quitter:
      StandByTimers(true);
      // A program that is already closing is not asked again, nor closed a second time.
      if (fermetureProgramme_ || hote.confirmeQuitter()) {
        protocole.sortieBoucleX = true;
        AModepermanent = ModePermanent;
        ModePermanent = false;
        if (fermetureProgramme_) {
          unite->arreteAcq();
        } else {
          hote.dessinEffacementEcran();
          hote.eteindre();
        }
        return false;
      }
      if (permanente) {
        if (u.attenteDeclenchement) inverseTrame();
        protocole.sortieBoucleX = false;
      } else {
        protocole.sortieBoucleX = boucle != TBoucle::XYMonocoup;
      }
      StandByTimers(false);
      return false;
    case TCodeSortie::ModeGeneral:
      memoriser = true;
      if (protocole.MPModeGeneral == DM1.modeGeneral) return false;
      hote.setModeGeneral(protocole.MPModeGeneral, true);
      if (permanente) {
        protocole.sortieBoucleX = true;
        modeChangeParRequete_ = true;
      } else if (boucle == TBoucle::BalayageMonocoup) {
        protocole.sortieBoucleX = true;
      }
      return false;
    case TCodeSortie::MiseEnRouteGBF:
    case TCodeSortie::ArretGBF:
      ServirGenerateur(code == TCodeSortie::MiseEnRouteGBF, boucle);
      return false;
    default:
      break;
  }
  hote.appliqueCode(code, boucle);
  switch (code) {
    case TCodeSortie::ActivationVoie: case TCodeSortie::Sensibilite: case TCodeSortie::ModeDiff: case TCodeSortie::TypeDecl: case TCodeSortie::SensDecl: case TCodeSortie::CanalSynchro: case TCodeSortie::BaseDeTemps: case TCodeSortie::VoieAbs: case TCodeSortie::ActivationVoieSpectre: case TCodeSortie::DureeSpectre:
    case TCodeSortie::SpectreAvecSignaux: case TCodeSortie::Filtre: case TCodeSortie::ActivationDecalBal: case TCodeSortie::DecalBal:
      memoriser = true;
      break;
    case TCodeSortie::SeuilSaisi: case TCodeSortie::Pretrig: case TCodeSortie::SeuilVolts:
      memoriser = memoriserReglageO;
      memoriserReglageO = false;
      break;
    default:
      break;
  }
  return false;
}

bool TMoteurAcquisition::ServirDrapeaux(TBoucle boucle) {
  bool memoriser = false;
  // Every raised flag is served, in chain order; a flag raised while another is served waits
  // for the next frame.
  std::array<bool, kNbDrapeauxEFDT> leves{};
  for (std::size_t f = 0; f < kNbDrapeauxEFDT; ++f)
    leves[f] = protocole.Drapeau(static_cast<TDrapeauEFDT>(f));
  protocole.RAZDrapeauxEFDT();
  for (TDrapeauEFDT d : ChaineDrapeaux(boucle)) {
    if (!leves[static_cast<std::size_t>(d)] || !DrapeauServiDansBoucle(d, boucle)) continue;
    memoriser = servirDrapeau(d, boucle) || memoriser;
  }
  return memoriser;
}

bool TMoteurAcquisition::servirDrapeau(TDrapeauEFDT d, TBoucle boucle) {
  using D = TDrapeauEFDT;
  TCentrale& u = *unite;
  const bool permanente = BouclePermanente(boucle);
  const bool declenchement = d == D::changePretrig || d == D::changeTypeDecl ||
                             d == D::changeSensDecl || d == D::changeCanalSynchro;
  if (declenchement) captureDispo = false;
  if (d == D::changeSeuil && boucle != TBoucle::BalayagePermanent) captureDispo = false;
  switch (d) {
    case D::sortieNormaleMP:
      SortieNormaleMPX();
      protocole.sortieBoucleX = true;
      hote.apresArretPermanent();
      if (boucle == TBoucle::BalayagePermanent) hote.dessinNormalEcran(false);
      return false;
    case D::Quitter: {
      bool memoriser = false;
      servirCode(TCodeSortie::Quitter, boucle, memoriser);
      return false;
    }
    case D::MiseEnRouteGBF:
    case D::ArretGBF:
      ServirGenerateur(d == D::MiseEnRouteGBF, boucle);
      break;
    case D::Capture:
      montreDerniereTrameComplete(boucle);
      break;
    default:
      break;
  }
  hote.appliqueDrapeau(d, boucle);
  if ((d == D::changeTypeDecl || d == D::changeSensDecl || d == D::changeCanalSynchro) &&
      permanente && u.attenteDeclenchement)
    inverseTrame();
  const bool sansRAZ = (d == D::changeSensDecl && (boucle == TBoucle::XYPermanent || boucle == TBoucle::XYMonocoup)) ||
                       (d != D::changeSensDecl && boucle == TBoucle::XYMonocoup);
  if ((declenchement || d == D::changeSeuil) && !sansRAZ) nbTramesAcq = 0;
  if ((d == D::changeSeuil) && !permanente && boucle != TBoucle::XYMonocoup)
    protocole.sortieBoucleX = false;
  switch (d) {
    case D::ChangeSensibilite:
    case D::changeTypeDecl:
    case D::changeSensDecl:
    case D::changeCanalSynchro:
      return true;
    case D::memorise:
      captureDispo = false;
      return boucle != TBoucle::SpectrePermanent;
    case D::changeSeuil:
    case D::changePretrig:
    case D::changePositionVert: {
      const bool demande = memoriserReglageO;
      memoriserReglageO = false;
      return demande;
    }
    default:
      return false;
  }
}

void TMoteurAcquisition::montreDerniereTrameComplete(TBoucle boucle) {
  if (boucle == TBoucle::SpectrePermanent || boucle == TBoucle::SpectreMonocoup || modeBalayage != 1) return;
  if (derniereTrameComplete_ < 0 || DM1.trameADess == derniereTrameComplete_) return;
  const auto t = static_cast<std::size_t>(derniereTrameComplete_);
  DM1.trameADess = derniereTrameComplete_;
  DM1.trameAMemo = derniereTrameComplete_;
  DM1.ptFront = static_cast<std::int32_t>(DM1.nbPtsDo[t] - 1);
  if (hote.ecranOpenGL()) hote.dessinFinalRapideGL(false);
  else hote.dessinNormalEcran(false);
}

void TMoteurAcquisition::entreTrames(TBoucle boucle) {
  const bool mesures = optionAffichageV_Moy || optionAffichageV_Eff || optionAffichagePhase ||
                       optionAffichageFrequence;
  const bool spectre = boucle == TBoucle::SpectrePermanent || boucle == TBoucle::SpectreMonocoup;
  const bool balayage = boucle == TBoucle::BalayagePermanent || boucle == TBoucle::BalayageMonocoup;
  if (!balayage) hote.captureEcran();
  if (mesures) hote.calculeMesures(spectre);
  if (balayage) {
    if (boucle == TBoucle::BalayageMonocoup || modeBalayage == 0) hote.captureEcran();
    else captureDispo = false;
  }
  if (boucle == TBoucle::BalayagePermanent) ++nbTramesAcq;
  if (BouclePermanente(boucle) && (trame0SynchroAuto || TypeDecl == 3)) NiveauAutomatique();
}

void TMoteurAcquisition::NiveauAutomatique() {
  TCentrale& u = *unite;
  const bool spectre = DM1.modeGeneral == 2;
  const auto va = static_cast<std::size_t>(canalSynchroVA);
  // The trigger channel's record of the frame just taken: its extremes, its sensitivity and the
  // channel it reads.
  float max = 0, min = 0, sens = 1, premier = 0;
  int canal = -1;
  if (spectre) {
    if (canalSynchroVA < 0 || va >= DM1.VMS.size() || va >= CnxActifsSpectre.size()) return;
    const TVoieMesureeSpectre& vms = DM1.VMS[va];
    // A frame that kept no sample has no extremes: the level stays.
    if (!std::isfinite(vms.VMS1Max) || !std::isfinite(vms.VMS1Min)) return;
    max = vms.VMS1Max;
    min = vms.VMS1Min;
    sens = vms.sensVMS;
    const auto& tv = vms.tvA[static_cast<std::size_t>(DM1.trame)];
    premier = tv.empty() ? 0.0f : tv[0];
    canal = CnxActifsSpectre[va];
  } else {
    if (canalSynchroVA < 0 || va >= DM1.VM.size() || va >= CnxActifsBalXY.size()) return;
    const TVoieMesuree& vm = DM1.VM[va];
    max = vm.max;
    min = vm.min;
    sens = vm.sensVM;
    const auto& tv = vm.tvA[static_cast<std::size_t>(DM1.trame)];
    premier = tv.empty() ? 0.0f : tv[0];
    canal = CnxActifsBalXY[va];
  }
  const float L = NiveauSynchroAuto(optionSynchroAuto, max, min, sens, u.filtreUSeuilAuto(), premier);
  // A trigger channel without an input (or not set) is taken as a plain voltage input.
  const TLoiEntree loi = LoiEntreeDuCanal(u, canalSynchro);
  float V = static_cast<float>((L - loi.b) / loi.a);
  if (canal >= 0 && canal < 4 && filtre[static_cast<std::size_t>(canal)] == 1)
    V -= dernCC[static_cast<std::size_t>(canal)];
  if (trame0SynchroAuto) {
    // The first frame after a trigger change was taken without trigger: from now on the unit
    // triggers on the level (the sweep sets the mode first, XY and the spectrum the level).
    if (DM1.modeGeneral == 0) {
      u.setModeDeclenchement(1, true);
      hote.changeUSeuil(V, true);
    } else {
      hote.changeUSeuil(V, true);
      u.setModeDeclenchement(1, true);
    }
    trame0SynchroAuto = false;
  } else {
    hote.changeUSeuil(V, true);
  }
  hote.renvoieBaseDeTemps();
}

void TMoteurAcquisition::detectionCapteursEntreTrames(TBoucle boucle) {
  TCentrale& u = *unite;
  if (boucle == TBoucle::SpectrePermanent || boucle == TBoucle::SpectreMonocoup) {
    // The spectrum: after every frame of a second or more, otherwise once half a second has
    // passed since the unit's last detection (a date-time, in days).
    constexpr double kMsParJour = 86400000.0;
    const double maintenant = static_cast<double>(platform::GetTickCount()) / kMsParJour;
    if (DM1.dureeTotaleDoSX >= 1 || (maintenant - u.tDerniereDetectionCapteurs) * kMsParJour >= 500.0)
      hote.detectionCapteurs(true);
    return;
  }
  if (DM1.dureeTotaleDo >= 1) {
    hote.detectionCapteurs(true);
    return;
  }
  u.tAttenteDetectionCapteurs += DM1.dureeTotaleDo;
  if (u.tAttenteDetectionCapteurs > 0.1) {
    hote.detectionCapteurs(true);
    u.tAttenteDetectionCapteurs = 0;
  }
}
