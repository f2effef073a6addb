// Values the user types into the level and pretrigger edits, and the track bars whose effect is
// applied when the mouse button is released (level, pretrigger, time-base vernier). Idle, the
// window core applies them at once; while an acquisition runs they become pending values that
// the loop applies: at once through an exit code when the unit waits for its trigger, at the end
// of the frame through the end-of-frame flag when it records.
#include <QtGlobal>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/numerics.h"
#include "scope/acquisition/front_panel_requests.h"
#include "scope/acquisition/trigger_channel.h"

void TDispatcheurChangements::niveauSaisi(double v, float& vSeuil, float& uSeuil) const {
  vSeuil = static_cast<float>(std::clamp(v, -static_cast<double>(vSeuilDeclMax), static_cast<double>(vSeuilDeclMax)));
  // A trigger channel without an input (or not set) is taken as a plain voltage input.
  const TLoiEntree loi = LoiEntreeDuCanal(*m_.unite, m_.canalSynchro);
  uSeuil = static_cast<float>((vSeuil - loi.b) / loi.a);
}

void TDispatcheurChangements::seuilSaisi(const TDemandeControle& d, bool acquisitionEnCours,
                                         bool enAttente) {
  TCentrale& u = *m_.unite;
  float v = 0, U = 0;
  niveauSaisi(d.valeur, v, U);
  if (!acquisitionEnCours) {
    h_.changeUSeuil(U, true);
    h_.MemoriserReglages();
    // The cursors stay where they are and their read-outs are taken again.
    h_.MAJCurseurs(false);
    return;
  }
  TProtocoleSortie& p = m_.protocole;
  NouvVSeuil = v;
  NouvUSeuil = U;
  p.MPUSeuil = U;
  p.MPVSeuil = v;
  const int mode = m_.DM1.modeGeneral;
  if ((mode == 0 || mode == 1) && m_.modeBalayage == 1) {
    u.USeuilDecl = U;
    u.vSeuilDecl = v;
  }
  m_.SeuilChange = true;
  // The track bar's place for the level (upside down), from the volts it spans.
  const long double etendue = d.tbMax - d.tbMin;
  p.MPUSeuilY = uSeuilDeclMax > 0 ? -platform::Round32(static_cast<long double>(U) / 2 / uSeuilDeclMax * etendue) : 0;
  bloqueChangeEdit = true;
  h_.ecritEditSeuil(QStringLiteral("  ") + FormateNombre(3, 4, v) + u.unitevSeuil);
  bloqueChangeEdit = false;
  // The loop memorises the settings once it has applied the level.
  m_.memoriserReglageO = true;
  if (enAttente) {
    p.BaisseDrapeau(TDrapeauEFDT::changeSeuil);
    p.PosteCode(TCodeSortie::SeuilSaisi);
  } else {
    p.LeveDrapeau(TDrapeauEFDT::changeSeuil);
    h_.redessineMarques(m_.TypeDecl != 0);
  }
}

void TDispatcheurChangements::pretrigSaisi(const TDemandeControle& d, bool acquisitionEnCours,
                                           bool enAttente) {
  const double taux = std::clamp(d.valeur, 0.0, 100.0);
  if (!acquisitionEnCours) {
    h_.changePretrig(static_cast<float>(taux), true);
    h_.MemoriserReglages();
    return;
  }
  TProtocoleSortie& p = m_.protocole;
  p.MPPretrig = platform::Round32(taux);
  m_.PretrigChange = true;
  m_.memoriserReglageO = true;
  if (enAttente) {
    p.BaisseDrapeau(TDrapeauEFDT::changePretrig);
    p.PosteCode(TCodeSortie::Pretrig);
  } else {
    p.LeveDrapeau(TDrapeauEFDT::changePretrig);
  }
  // The edit shows the pretrigger in use until the loop has applied the new one.
  bloqueChangeEdit = true;
  h_.ecritEditPretrig(QStringLiteral("  ") + QString::number(platform::Round32(h_.tauxPretrigApp())) +
                      QStringLiteral(" %"));
  bloqueChangeEdit = false;
  if (!enAttente) h_.redessineMarques(m_.TypeDecl != 0);
}

void TDispatcheurChangements::RelachementBarre(const TDemandeControle& d) {
  if (reglagesEnCours || h_.configurationEnCours() || m_.unite == nullptr) return;
  TCentrale& u = *m_.unite;
  TProtocoleSortie& p = m_.protocole;
  const bool enAttente = u.attenteDeclenchement;
  switch (d.controle) {
    case TControle::TBPretrig:
      if (!m_.aec) {
        h_.changePretrig(static_cast<float>(d.position), true);
        h_.dessinNormalEcran(false);
      } else {
        // Stored in every case: the loop applies what it finds here.
        p.MPPretrig = qBound(0, d.position, 100);
        m_.PretrigChange = true;
        if (enAttente) {
          m_.DM1.trame = 1 - m_.DM1.trame;
          p.BaisseDrapeau(TDrapeauEFDT::changePretrig);
          p.PosteCode(TCodeSortie::Pretrig);
        } else {
          p.LeveDrapeau(TDrapeauEFDT::changePretrig);
        }
      }
      m_.memoriserReglageO = true;
      return;
    case TControle::TBUSeuilX:
      if (!m_.aec) {
        h_.changeUSeuilPosition(d.position);
        if (m_.DM1.modeGeneral == 0) h_.dessinNormalEcran(false);
      } else {
        const int etendue = d.tbMax - d.tbMin;
        const double v = etendue != 0 ? -static_cast<double>(d.position) / etendue * vSeuilDeclMax * 2 : 0.0;
        float vSeuil = 0, uSeuil = 0;
        niveauSaisi(v, vSeuil, uSeuil);
        NouvVSeuil = vSeuil;
        NouvUSeuil = uSeuil;
        p.MPUSeuil = uSeuil;
        p.MPVSeuil = vSeuil;
        p.MPUSeuilY = d.position;
        m_.SeuilChange = true;
        if (enAttente) {
          p.BaisseDrapeau(TDrapeauEFDT::changeSeuil);
          p.PosteCode(TCodeSortie::SeuilSaisi);
        } else {
          p.LeveDrapeau(TDrapeauEFDT::changeSeuil);
        }
      }
      m_.memoriserReglageO = true;
      return;
    case TControle::TBDecalBAL: {
      const float facteur = static_cast<float>(d.position) / 100.0f;
      // Continuous mode stands for a running acquisition once its loop runs (a code posted
      // before would find no loop to serve it).
      if (u.acqPeriodiqueEnCours || (m_.ModePermanent && m_.aec)) {
        p.MPValDecalBal = facteur;
        p.PosteCode(TCodeSortie::DecalBal);
      } else {
        h_.appliqueDecalBal(facteur);
        h_.MemoriserReglages();
      }
      return;
    }
    default:
      return;
  }
}
