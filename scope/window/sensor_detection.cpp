// The scope window and the sensors or audio inputs of its unit: the start-up check, the poll
// that rebuilds the channel controls after a change, the controls that depend on the unit, and
// the switch that enables or disables every command of the program.
#include "scope/window/sensor_detection.h"

#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "scope/display/scope_window_look.h"
#include "scope/acquisition/window_screen_refresh.h"
#include "scope/display/front_panel_layout.h"
#include "scope/display/window_gl_screen.h"
#include "scope/window/scope_generator_link.h"
#include "scope/window/scope_settings_record.h"
#include "scope/window/scope_window.h"
#include "shell/message_window.h"
#include "shell/program_state.h"

namespace {

constexpr int kTypeCapteursQL7 = 1;
constexpr int kTypeCapteursTelmar = 3;
constexpr int kMessageCapteurs = 50;

// QL7 sensors that may stay plugged in on inputs 1 and 3 only.
bool CapteurDEntreeImpaire(int code) {
  return code == 33 || code == 38 || code == 39 || code == 43 || code == 45 || code == 66;
}

void ActiveCommande(QWidget* w, bool actif) {
  if (w != nullptr) w->setEnabled(actif);
}

// The settings a channel takes when no saved record gives it any.
void ReglagesAudioParDefaut(TReglagesO& r, std::size_t c) {
  r.RVAOscX[c] = false;
  r.RPosVertX[c] = 0;
  r.RIdxSensVAOsc[c] = 0;
  r.RInversion[c] = 1;
  r.RCanauxDiff[c] = false;
  r.RDecalSens[c] = 1;
  r.RDecalSensActif[c] = false;
  r.RFiltre[c] = 0;
}

void ReglagesAudioSauves(TReglagesO& r, std::size_t c, const TReglagesVoiesAudioPm& s) {
  r.RVAOscX[c] = s.PmAud_Active;
  r.RPosVertX[c] = s.PmAud_PosVertX;
  r.RIdxSensVAOsc[c] = s.PmAud_IdxSensCAOsc;
  r.RInversion[c] = s.PmAud_Inversion == -1 ? -1 : 1;
  r.RCanauxDiff[c] = false;  // an audio input is never differential
  r.RDecalSens[c] = s.PmAud_DecalSens > 0 ? s.PmAud_DecalSens : 1.0f;
  r.RDecalSensActif[c] = s.PmAud_DecalSensActif;
  r.RFiltre[c] = s.PmAud_Filtre;
}

// The boxes of the usable channels spread evenly over the channels' panel, as the layout
// spreads them.
void PlaceBoitesVoies(TFicheOscillo_QL7_001& f) {
  if (f.QL7 == nullptr || f.PanelSensibilites == nullptr || f.gbVoies[0] == nullptr) return;
  const int n = std::clamp(f.QL7->nbCanauxUt, 1, 4);
  const int largeur = f.gbVoies[0]->width();
  const int ecart = EcartBoitesVoiesRedim(f.PanelSensibilites->width(), n, largeur);
  for (int i = 0; i < n; ++i) {
    TGroupBoxPm* gb = f.gbVoies[static_cast<std::size_t>(i)];
    if (gb != nullptr) gb->move(ecart + i * (largeur + ecart), gb->y());
  }
}

}  // namespace

QString TexteCapteursPresents(int typeCentrale, const std::vector<int>& capteurs) {
  QString texte;
  for (int i = 0; i < 4 && static_cast<std::size_t>(i) < capteurs.size(); ++i) {
    const int code = capteurs[static_cast<std::size_t>(i)];
    bool compte = false;
    if (typeCentrale == kTypeCapteursQL7) compte = code != 0 && (!CapteurDEntreeImpaire(code) || i % 2 == 1);
    else if (typeCentrale == kTypeCapteursTelmar) compte = code != 0 && code != 69;
    if (compte) texte += QString::number(i);
  }
  return texte;
}

TAffectationAudio AffecteEntreesAudio(std::vector<TVoieDeMicro>& entrees,
                                      const std::array<TReglagesVoiesAudioPm, 4>& sauves) {
  TAffectationAudio a;
  for (TVoieDeMicro& e : entrees) e.assignee = false;
  std::size_t k = 0;
  for (std::size_t r = 0; r < sauves.size() && k < 4; ++r) {
    const TReglagesVoiesAudioPm& s = sauves[r];
    if (s.PmAud_idPeripherique.isEmpty()) continue;  // that channel had no input
    // An input goes to one channel only, however many records still name it.
    for (std::size_t j = 0; j < entrees.size(); ++j) {
      TVoieDeMicro& e = entrees[j];
      if (e.assignee || e.idPeripherique != s.PmAud_idPeripherique ||
          e.CanalDeMicro != s.PmAud_CanalDeMicro)
        continue;
      e.assignee = true;
      a.entree[k] = static_cast<int>(j);
      a.reglage[k] = static_cast<int>(r);
      ++k;
      break;
    }
  }
  std::vector<bool> prises(entrees.size(), false);
  for (std::size_t c = 0; c < k; ++c) prises[static_cast<std::size_t>(a.entree[c])] = true;
  for (std::size_t j = 0; j < entrees.size() && k < 4; ++j) {
    if (prises[j]) continue;
    a.entree[k] = static_cast<int>(j);
    ++k;
  }
  return a;
}

QString GrandeurVoieAudio(int canal) { return QStringLiteral("u[%1M]").arg(canal); }

// ---- The window ---------------------------------------------------------------------------------

bool TFicheOscillo_QL7_001::PresenceCapteursInitiale() {
  if (QL7 == nullptr || !QL7->CentraleInstallee) return false;
  TCentrale& u = *QL7;
  const int n = std::clamp(u.nbCanauxUt, 0, 4);
  if (u.capteurs.size() < 4) u.capteurs.resize(4, 0);
  if (u.ACapteurs.size() < 4) u.ACapteurs.resize(4, -1);
  bool resultat = true;
  for (;;) {
    for (int i = 0; i < n; ++i)
      u.capteurs[static_cast<std::size_t>(i)] = u.CapteurBase(static_cast<std::uint8_t>(i));
    const QString texte = TexteCapteursPresents(u.typeCentrale, u.capteurs);
    if (texte.isEmpty()) break;
    int reponse = 0;
    if (lien.messageNumerote) {
      reponse = lien.messageNumerote(kMessageCapteurs, texte);
    } else if (TFicheMessageNonConnexion* m = Programme().FicheMessageNonConnexion) {
      reponse = m->prepareX(kMessageCapteurs, texte);
    } else {
      break;  // no one to ask: the check cannot be answered
    }
    if (reponse == mrAbandon) {
      TimerCapteurs.Arrete();
      resultat = false;
      break;
    }
  }
  // The first poll then reports every sensor as new.
  for (int i = 0; i < n; ++i) {
    u.capteurs[static_cast<std::size_t>(i)] = 0;
    u.ACapteurs[static_cast<std::size_t>(i)] = -1;
  }
  return resultat;
}

bool TFicheOscillo_QL7_001::detectionCapteurs(bool TestModif) {
  if (QL7 == nullptr) return false;
  TCentrale& u = *QL7;
  if (!u.Presente()) return false;
  const bool auRepos = !u.acqPeriodiqueEnCours && !TimerAB.Actif() && Programme().SensFondu == 0;
  if (!u.detectionCapteurPdtAcqPossible && !auRepos) return false;
  const bool carteSon = u.ChoixCanalAUDIOPossible;
  const int nbAvant = std::clamp(u.nbCanauxUt, 0, 4);

  // 1. The sound card's channels kept with the identity of the input that feeds them; a channel
  // without input keeps no identity.
  if (carteSon) {
    for (int c = 0; c < nbAvant; ++c) {
      const auto k = static_cast<std::size_t>(c);
      TReglagesVoiesAudioPm& s = u.LReglagesVoiesAudioPm[k];
      const int e = u.idxCanauxAUDIOUtilises[k];
      if (e >= 0 && static_cast<std::size_t>(e) < u.LVoiesDeMicro.size()) {
        const TVoieDeMicro& v = u.LVoiesDeMicro[static_cast<std::size_t>(e)];
        s.PmAud_idMicro = v.idMicro;
        s.PmAud_idPeripherique = v.idPeripherique;
        s.PmAud_Nom = v.Nom;
        s.PmAud_CanalDeMicro = v.CanalDeMicro;
      } else {
        s.PmAud_idMicro = 0;
        s.PmAud_idPeripherique.clear();
        s.PmAud_Nom.clear();
        s.PmAud_CanalDeMicro = 0;
      }
      s.PmAud_Active = CAOsc[k];
      s.PmAud_PosVertX = posVertX[k];
      s.PmAud_IdxSensCAOsc = idxSensCAOsc[k];
      s.PmAud_SensX = sensX[k];
      s.PmAud_Inversion = inversion[k];
      s.PmAud_CanauxDiff = k < u.canauxDiff.size() && u.canauxDiff[k];
      s.PmAud_DecalSens = decalSens_[k];
      s.PmAud_DecalSensActif = decalSensActif[k];
      s.PmAud_Filtre = filtre[k];
    }
  }

  // 2.
  if (!u.detectionCapteursBAse(TestModif)) return false;

  // 3. The unit updates the sensor buttons and the sensitivity lists.
  MAJActivationSBModeDiff();
  std::vector<TBoutonCapteur> cap1(4), cap2(4);
  for (std::size_t c = 0; c < 4; ++c) {
    for (auto [b, d] : {std::pair{SB_CAP_1[c], &cap1[c]}, std::pair{SB_CAP_2[c], &cap2[c]}}) {
      if (b == nullptr) continue;
      d->Hint = b->Hint;
      d->Visible = b->Visible();
      d->Down = b->Down();
    }
  }
  u.MAJChangementCapteur(cap1, cap2, u.SensibsUt, u.sSensibsUt);
  for (std::size_t c = 0; c < 4; ++c) {
    for (auto [b, d] : {std::pair{SB_CAP_1[c], &cap1[c]}, std::pair{SB_CAP_2[c], &cap2[c]}}) {
      if (b == nullptr) continue;
      b->Hint = d->Hint;
      b->setVisible(d->Visible);
      b->setDown(d->Down);
    }
  }

  // 4. The sound card: the inputs given to the scope channels again.
  if (carteSon) {
    const TAffectationAudio a = AffecteEntreesAudio(u.LVoiesDeMicro, u.LReglagesVoiesAudioPm);
    TReglagesO r;
    memoriseUnReglageO(r);
    for (std::size_t c = 0; c < 4; ++c) {
      u.idxCanauxAUDIOUtilises[c] = a.entree[c];
      if (a.reglage[c] >= 0)
        ReglagesAudioSauves(r, c, u.LReglagesVoiesAudioPm[static_cast<std::size_t>(a.reglage[c])]);
      else
        ReglagesAudioParDefaut(r, c);
      if (a.reglage[c] < 0 && c < u.SensibsUt.size() && !u.SensibsUt[c].empty())
        sensX[c] = u.SensibsUt[c][0];
      if (a.entree[c] >= 0 && c < u.VoiesX.size()) {
        TCapteur& cap = u.VoiesX[c].cap;
        cap.CodeCapteur = 0;
        cap.a[0] = 1;
        cap.b[0] = 0;
        cap.sTypeGrandeur = QStringLiteral("Tension");
        cap.sSymboleGrandeur = QStringLiteral("u");
        cap.sUnite = QStringLiteral("V");
        cap.sGrandeur = GrandeurVoieAudio(static_cast<int>(c));
      }
    }
    reglageOscillo(r);
    setModeGeneral(DM1.modeGeneral, false);
    prepareBoutonsChoixCanalAudio_();
    DESSINBoutonsChoixCanalAudio();
  }

  // 5.
  update();
  dessineTousSB();
  prepareEntetesVoies();
  dessineSBVoiesDesCapteurs(*this);
  prepareIDXTraitt();
  visibiliteComposantsDispoSuivantCentrale();
  PlaceBoitesVoies(*this);

  // 6. A history of settings for other inputs means nothing now.
  if (carteSon) {
    historiqueO.nbReglagesMemorisesO = 0;
    historiqueO.idxReglagesCourantsO = 0;
    MemoriserReglages();
  }
  // 7. The OpenGL screen: its view sized for the host again, in the screen's own state (black
  // background, its light), which every step of the scene sets before it draws.
  if (EcranEnOpenGL(*this)) RedimensionneSceneGL(*this);
  return true;
}

void TFicheOscillo_QL7_001::MAJActivationSBModeDiff() {
  if (QL7 == nullptr) return;
  TCentrale& u = *QL7;
  const int m = DM1.modeGeneral;
  const int n = std::clamp(u.nbCanauxUt, 0, 4);
  for (int c = 0; c < 4; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const auto possible = [&u, c] { return u.SelectionModeDiffPossible(static_cast<std::uint8_t>(c)); };
    bool actif = false;
    if (m == 0 || m == 1) actif = c < n && CAOsc[k] && possible();
    else if (m == 2) actif = c < n && CASpectre[k] && possible();
    else if (m == 3) actif = VABode[k] && possible();
    ActiveCommande(SBModeDiff[k], actif);
  }
}

void TFicheOscillo_QL7_001::ActiveLogiciel_(bool active1, bool quitter1) {
  ActiveTousComposants(active1, true);
  if (lien.activeBoutonsBarre) lien.activeBoutonsBarre(active1, active1, quitter1);
  const int nbSA = QL7 != nullptr ? std::clamp(QL7->nbSA, 0, 2) : 0;
  for (int n = 1; n <= nbSA; ++n) {
    if (TFenetreGBFOscillo* g = FenetreGBF(n)) g->ActiveLogiciel(active1);
  }
}
