// The sensors on the QL7 unit's four sensor connectors: polling their codes, turning the codes
// into the sensor descriptions of the inputs, the choice of the input that a display channel
// shows, the channel captions and the update of the scope window's sensor controls.
#include <algorithm>
#include <array>
#include <cstdint>

#include "devices/ql7/ql7_driver.h"
#include "devices/ql7/ql7_registers.h"
#include "devices/ql7/ql7_sensor_table.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/time_seam.h"

namespace {

constexpr int kNbConnecteurs = 4;
constexpr double kMsParJour = 86400000.0;

// The two inputs that each sensor connector feeds: first, second.
constexpr std::array<std::array<int, 2>, kNbConnecteurs> kEntreesConnecteur = {
    {{0, 1}, {5, 4}, {2, 3}, {7, 6}}};

constexpr const char* kSaut = "\r\n";

QString HintPremiereSortie(const QString& designation) {
  return FormateTexte(TexteAnnexe(TAnnexe::HintPremiereSortieCapteur), {kSaut, designation});
}

// The hint of button 2 of the second channel when both connectors carry sensors has no blank
// before its line break.
QString HintSecondeSortie(const QString& designation, bool blancAvantRetour = true) {
  return FormateTexte(TexteAnnexe(TAnnexe::HintSecondeSortieCapteur),
                      {blancAvantRetour ? " \r\n" : kSaut, designation});
}

QString HintSecondeVoie(int canal) {
  return FormateTexte(TexteAnnexe(TAnnexe::HintSecondeVoieCanal),
                      {kSaut, QString::number(canal), QString::number(canal + 4)});
}

QString HintPremiereVoie(int canal) {
  return FormateTexte(TexteAnnexe(TAnnexe::HintPremiereVoieCanal),
                      {kSaut, QString::number(canal), QString::number(canal)});
}

QString NomEntree(int entree) { return QStringLiteral("EA%1").arg(entree); }

// Fills input `voie` from quantity `partie` of the table row of `code`.
void Remplit(TVoie& voie, int code, int partie) {
  ql7::TGrandeurCapteurQL7 g;
  if (!ql7::TTableCapteursQL7::Integree().Grandeur(code, partie, g)) return;
  voie.bloqueeParCapteur = true;
  TCapteur& cap = voie.cap;
  cap.CodeCapteur = code;
  cap.a = {g.gain, g.gain};
  cap.b = {g.offset, g.offset};
  cap.ValMinCapteur = VersSimple(g.minimum);
  cap.ValMaxCapteur = VersSimple(g.maximum);
  cap.ValMinUt = cap.ValMinCapteur;
  cap.ValMaxUt = cap.ValMaxCapteur;
  cap.sDesignation = QStringLiteral("Dovantrix - ") + g.designation;
  cap.sSymboleGrandeur = g.symbole;
  cap.sTypeGrandeur = g.grandeur;
  cap.sUnite = g.unite;
  cap.sGrandeur = g.symbole;
  cap.ResolutionsCapteur[0] = VersSimple(g.resolution);
  cap.incertitudes[0] = VersSimple(g.incertitude);
  cap.incertitudes[1] = 0.0f;
  cap.nbGrPhyX = 1;
  cap.GrAEtalonner_ = g.grandeurAEtalonner;
}

template <typename T>
T* Element(std::vector<T>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)]
                                                          : nullptr;
}

// Copies the first n entries of a list into a row, never beyond either of them.
template <typename Ligne, typename Source>
void CopieLigne(Ligne& ligne, const Source& source, int n) {
  const std::size_t nb =
      std::min({static_cast<std::size_t>(std::max(n, 0)), ligne.size(), source.size()});
  for (std::size_t i = 0; i < nb; ++i) ligne[i] = source[i];
}

std::vector<QString> Textes(const ql7::TListeSensibsCapteur& liste) {
  std::vector<QString> textes;
  for (const char* t : liste.textes) textes.push_back(QString::fromUtf8(t));
  return textes;
}

}  // namespace

// ---- Codes and descriptions ----------------------------------------------------------------

std::uint8_t TQL7::CapteurBase(std::uint8_t canal) {
  // Only the four connectors have a code register.
  if (canal >= kNbConnecteurs) return 0;
  return GetRegistre(static_cast<std::uint8_t>(ql7::reg::Capteur0 + canal));
}

std::uint8_t TQL7::Capteur(std::uint8_t canal) {
  if (canal >= kNbConnecteurs || VoiesX.size() < 8) return 0;
  const std::uint8_t code = CapteurBase(canal);
  if (code == capteurs0[canal]) return code;
  const int premiere = kEntreesConnecteur[canal][0];
  const int seconde = kEntreesConnecteur[canal][1];
  TVoie& v1 = VoiesX[static_cast<std::size_t>(premiere)];
  TVoie& v2 = VoiesX[static_cast<std::size_t>(seconde)];
  bool decrit = true;
  switch (code) {
    case 0:
      // Sensor removed.
      if (v1.cap.CodeCapteur >= 0) CapDefaut(premiere);
      if (v2.cap.CodeCapteur >= 0) CapDefaut(seconde);
      decrit = false;
      break;
    case 1:
    case 18:
    case 66:
      // One quantity, on the first input; the second input is taken by the sensor.
      v1.cap.calNominal = 1;
      Remplit(v1, code, 1);
      v2.bloqueeParCapteur = true;
      break;
    case 33:
    case 38:
    case 39:
    case 43:
    case 45:
    case 41:
      // Two quantities: the first on the first input, the second on the second.
      v1.cap.calNominal = 1;
      v2.cap.calNominal = code == 41 ? 2 : 1;
      Remplit(v1, code, 1);
      Remplit(v2, code, 2);
      break;
    default:
      // A code without a description of its own changes nothing; it is still remembered.
      decrit = false;
      break;
  }
  if (decrit) {
    v1.cap.codeEtalonnage = code == 41 ? 1 : 0;
    v2.cap.codeEtalonnage = code == 41 ? 1 : 0;
  }
  capteurs0[canal] = code;
  return code;
}

void TQL7::CapDefaut(int voieA) {
  if (voieA < 0 || static_cast<std::size_t>(voieA) >= VoiesX.size()) return;
  TVoie& voie = VoiesX[static_cast<std::size_t>(voieA)];
  const int ancienCalibre = voie.idxCalibreEA;
  voie.idxCalibreEA = 0;
  voie.idxCalibreUt = 0;
  voie.bloqueeParCapteur = false;
  TCapteur& cap = voie.cap;
  cap.CodeCapteur = 0;
  DecritTension(cap, QStringLiteral("u[EA%1_M]").arg(voieA));
  cap.sDesignation = QStringLiteral("Aucun capteur");
  cap.ValMinCapteur = -10.0f;
  cap.ValMinUt = -10.0f;
  cap.ValMaxCapteur = 10.0f;
  cap.ValMaxUt = 10.0f;
  const float calibre0 = calibresEAStandard.empty() ? 10.0f : calibresEAStandard[0];
  cap.ResolutionsCapteur[0] = 2.0f * calibre0 / 4000.0f;
  cap.ResolutionsCapteur[1] = -1.0f;
  cap.calNominal = 0;
  cap.codeEtalonnage = 0;
  cap.calCAPMin.fill(0.0f);
  cap.calCAPMax.fill(0.0f);
  // The input is back on the ±10 V calibre: the registers are recomputed and sent before the
  // next acquisition, so that the unit measures in the calibre its codes are converted with.
  if (ancienCalibre != 0) {
    prepareTousPRX(false);
    CentralePretePourAcq = false;
  }
}

bool TQL7::detectionCapteursBAse(bool TestModif) {
  bool change = false;
  for (int i = 0; i < kNbConnecteurs; ++i) {
    int* courant = Element(capteurs, i);
    int* precedent = Element(ACapteurs, i);
    if (courant == nullptr || precedent == nullptr) continue;
    *precedent = *courant;
    *courant = Capteur(static_cast<std::uint8_t>(i));
    if (*courant != *precedent) change = true;
  }
  // The moment of the poll, in days on the program's clock.
  tDerniereDetectionCapteurs = static_cast<double>(platform::GetTickCount()) / kMsParJour;
  tAttenteDetectionCapteurs = 0.0;
  return TestModif && change;
}

// ---- Display channels ----------------------------------------------------------------------

void TQL7::setVoieCanal(std::uint8_t canal1, std::uint8_t voieCanal1, bool applique) {
  if (canal1 >= kNbConnecteurs || capteurs.size() < kNbConnecteurs) return;
  const int canal = canal1;
  const int p = canal & ~1;
  const bool pair = canal == p;
  const int c0 = capteurs[static_cast<std::size_t>(p)];
  const int c1 = capteurs[static_cast<std::size_t>(p + 1)];
  if (c0 != 0 || c1 != 0) {
    if (int* v = Element(VoiesDesCanaux, canal)) *v = voieCanal1;
    int entree = -1;
    int codeListe = 0;  // the sensor whose list is offered; 0: the standard list
    if (c1 == 0) {
      if (voieCanal1 == 0) {
        entree = pair ? p : p + 1;
        codeListe = c0;
      } else if (voieCanal1 == 1) {
        entree = pair ? p + 4 : p + 5;
      }
    } else if (c0 == 0) {
      entree = voieCanal1 == 0 ? (pair ? p + 4 : p + 5) : (pair ? p : p + 1);
      codeListe = voieCanal1 == 0 ? c1 : 0;
    } else {
      entree = voieCanal1 == 0 ? (pair ? p : p + 5) : (pair ? p + 1 : p + 4);
      codeListe = pair ? c0 : c1;
    }
    if (entree >= 0) {
      if (int* r = Element(VoiesRDesCanaux, canal)) *r = entree;
      std::vector<float>* valeurs = Element(SensibsUt, canal);
      std::vector<QString>* textes = Element(sSensibsUt, canal);
      if (valeurs != nullptr && textes != nullptr) {
        // Here only the ±30 V, ±0.1 A and ±5 A sensors bring lists of their own.
        const ql7::TListeSensibsCapteur* liste =
            codeListe == 33 || codeListe == 38 || codeListe == 39
                ? ql7::ListeSensibsPropre(codeListe)
                : nullptr;
        if (liste != nullptr) {
          CopieLigne(*valeurs, liste->valeurs, nbMaxDeSensibs);
          CopieLigne(*textes, Textes(*liste), nbMaxDeSensibs);
        } else if (ql7::UtiliseListeStandard(codeListe)) {
          CopieLigne(*valeurs, SensibsNorm, nbMaxDeSensibs);
          CopieLigne(*textes, sSensibsNorm, nbMaxDeSensibs);
        }
      }
    }
  }
  if (applique) prepareTousPRX(true);
}

void TQL7::prepareIntitulesVoies() {
  if (capteurs.size() < kNbConnecteurs) return;
  for (int p = 0; p <= 2; p += 2) {
    const int a = capteurs[static_cast<std::size_t>(p)];
    const int b = capteurs[static_cast<std::size_t>(p + 1)];
    for (int k = p; k <= p + 1; ++k) {
      QString* intitule = Element(IntitulesVoies, k);
      std::vector<QString>* proposes = Element(IntitulesVoiesCapteurs, k);
      const int* choix = Element(VoiesDesCanaux, k);
      if (intitule == nullptr || proposes == nullptr || choix == nullptr || proposes->size() < 2)
        continue;
      const QString& propose0 = (*proposes)[0];
      if ((a == 0 && b == 0) || (a == -1 && b == -1)) {
        const bool diff = static_cast<std::size_t>(k) < canauxDiff.size() &&
                          canauxDiff[static_cast<std::size_t>(k)];
        *intitule = diff ? QStringLiteral("u[EA%1-EA%2]").arg(k).arg(k + 4)
                         : QStringLiteral("u[EA%1-M]").arg(k);
      } else if (a != 0 && b == 0) {
        if (*choix == 0) *intitule = propose0;
        if (*choix == 1) *intitule = QStringLiteral("u[EA%1-M]").arg(k + 4);
      } else if (a == 0 && b != 0) {
        if (*choix == 0) *intitule = propose0;
        if (*choix == 1) *intitule = QStringLiteral("u[EA%1-M]").arg(k);
      } else {
        // Both connectors carry sensors: any choice other than 0 shows the second caption.
        *intitule = (*proposes)[*choix == 0 ? 0 : 1];
      }
    }
  }
}

// ---- Scope window controls -----------------------------------------------------------------

void TQL7::MAJChangementCapteur(std::vector<TBoutonCapteur>& SBCapteurs1,
                                std::vector<TBoutonCapteur>& SBCapteurs2,
                                std::vector<std::vector<float>>& SensibsUt1,
                                std::vector<std::vector<QString>>& sSensibsUt1) {
  if (capteurs.size() < kNbConnecteurs || ACapteurs.size() < kNbConnecteurs || VoiesX.size() < 8)
    return;
  const auto symbole = [this](int entree) -> QString {
    return VoiesX[static_cast<std::size_t>(entree)].cap.sSymboleGrandeur;
  };
  const auto designation = [this](int entree) -> QString {
    return VoiesX[static_cast<std::size_t>(entree)].cap.sDesignation;
  };
  const auto intitules = [this](int canal, const QString& premier, const QString& second) {
    if (std::vector<QString>* l = Element(IntitulesVoiesCapteurs, canal)) {
      l->resize(std::max<std::size_t>(l->size(), 2));
      (*l)[0] = premier;
      (*l)[1] = second;
    }
  };
  const auto hint = [](std::vector<TBoutonCapteur>& boutons, int canal, const QString& texte) {
    if (TBoutonCapteur* b = Element(boutons, canal)) b->Hint = texte;
  };
  // Sensitivity row of a channel from the list of a sensor code: the first (length - 1)
  // entries, length being that of the caller's first row; `complet`: the standard list over
  // all `length` entries. A code without a list leaves the row as it is. Never beyond the
  // caller's row or the list.
  const auto sensibilites = [&](int canal, int code, bool complet) {
    std::vector<float>* valeurs = Element(SensibsUt1, canal);
    std::vector<QString>* textes = Element(sSensibsUt1, canal);
    const int longueurV = SensibsUt1.empty() ? 0 : static_cast<int>(SensibsUt1[0].size());
    const int longueurT = sSensibsUt1.empty() ? 0 : static_cast<int>(sSensibsUt1[0].size());
    const int retrait = complet ? 0 : 1;
    if (const ql7::TListeSensibsCapteur* liste =
            complet ? nullptr : ql7::ListeSensibsPropre(code)) {
      if (valeurs != nullptr) CopieLigne(*valeurs, liste->valeurs, longueurV - retrait);
      if (textes != nullptr) CopieLigne(*textes, Textes(*liste), longueurT - retrait);
    } else if (complet || ql7::UtiliseListeStandard(code)) {
      if (valeurs != nullptr) CopieLigne(*valeurs, SensibsNorm, longueurV - retrait);
      if (textes != nullptr) CopieLigne(*textes, sSensibsNorm, longueurT - retrait);
    }
  };

  for (int p = 0; p <= 2; p += 2) {
    const int q = p + 1;
    const int a = capteurs[static_cast<std::size_t>(p)];
    const int b = capteurs[static_cast<std::size_t>(q)];
    if (a == ACapteurs[static_cast<std::size_t>(p)] && b == ACapteurs[static_cast<std::size_t>(q)])
      continue;
    if (a == 0 && b == 0) {
      intitules(p, NomEntree(p), NomEntree(p));
      intitules(q, NomEntree(q), NomEntree(q));
      for (int canal : {p, q}) {
        if (TBoutonCapteur* bt = Element(SBCapteurs1, canal)) bt->Visible = false;
        if (TBoutonCapteur* bt = Element(SBCapteurs2, canal)) bt->Visible = false;
      }
      if (int* r = Element(VoiesRDesCanaux, p)) *r = p;
      if (int* r = Element(VoiesRDesCanaux, q)) *r = q;
      sensibilites(p, 0, true);
      sensibilites(q, 0, true);
      continue;
    }
    if (b == 0) {
      intitules(p, symbole(p), NomEntree(p + 4));
      intitules(q, symbole(p + 1), NomEntree(p + 5));
      hint(SBCapteurs1, p, HintPremiereSortie(designation(p)));
      hint(SBCapteurs2, p, HintSecondeVoie(p));
      hint(SBCapteurs1, q, HintSecondeSortie(designation(p + 1)));
      hint(SBCapteurs2, q, HintSecondeVoie(q));
      if (int* r = Element(VoiesRDesCanaux, p)) *r = p;
      if (int* r = Element(VoiesRDesCanaux, q)) *r = p + 1;
      sensibilites(p, a, false);
      sensibilites(q, a, false);
    } else if (a == 0) {
      intitules(p, symbole(p + 4), NomEntree(p));
      intitules(q, symbole(p + 5), NomEntree(p + 1));
      hint(SBCapteurs1, p, HintSecondeSortie(designation(p + 4)));
      hint(SBCapteurs2, p, HintPremiereVoie(p));
      hint(SBCapteurs1, q, HintPremiereSortie(designation(p + 5)));
      hint(SBCapteurs2, q, HintPremiereVoie(q));
      if (int* r = Element(VoiesRDesCanaux, p)) *r = p + 4;
      if (int* r = Element(VoiesRDesCanaux, q)) *r = p + 5;
      sensibilites(p, b, false);
      sensibilites(q, b, false);
    } else {
      intitules(p, symbole(p), symbole(p + 1));
      intitules(q, symbole(p + 5), symbole(p + 4));
      hint(SBCapteurs1, p, HintPremiereSortie(designation(p)));
      hint(SBCapteurs2, p, HintSecondeSortie(designation(p + 1)));
      hint(SBCapteurs1, q, HintPremiereSortie(designation(p + 5)));
      hint(SBCapteurs2, q, HintSecondeSortie(designation(p + 4), false));
      if (int* r = Element(VoiesRDesCanaux, p)) *r = p;
      if (int* r = Element(VoiesRDesCanaux, q)) *r = p + 5;
      sensibilites(p, a, false);
      sensibilites(q, b, false);
    }
    // A sensor is plugged in: both channels show their first input, with button 1 pressed
    // (the two buttons of a channel are one choice, so button 2 is released).
    for (int canal : {p, q}) {
      if (TBoutonCapteur* bt = Element(SBCapteurs1, canal)) {
        bt->Visible = true;
        bt->Down = true;
      }
      if (TBoutonCapteur* bt = Element(SBCapteurs2, canal)) {
        bt->Visible = true;
        bt->Down = false;
      }
      if (int* v = Element(VoiesDesCanaux, canal)) *v = 0;
    }
  }
}
