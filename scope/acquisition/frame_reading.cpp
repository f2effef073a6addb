// What every frame routine of the sweep, XY and spectrum modes shares: one FIFO read with its
// codes, waits and pumps; the words gathered into groups; a code turned into a stored value
// (calibration, inversion, filter, sensor); the filter offset carried to the next frame.
#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "devices/unit/acquisition_unit.h"
#include "platform/numerics.h"
#include "scope/acquisition/acquisition_engine.h"
#include "scope/acquisition/trigger_channel.h"

int NbPasFiltre(double dtDo, float rc1) {
  const double pasMax = static_cast<double>(rc1) / 20.0;
  if (!(pasMax > 0) || !std::isfinite(dtDo) || !(dtDo > pasMax)) return 1;
  // A sample period far beyond the time constant settles the filter in a few steps; the count
  // is bounded so that a wild setting cannot stall a read.
  constexpr double kPasMax = 1e6;
  return static_cast<int>(platform::Trunc(std::min(dtDo / pasMax, kPasMax))) + 1;
}

float InterpoleSeuil(float& uPrec, float u, double fraction) {
  const float w = uPrec;
  uPrec = u;
  return static_cast<float>(w + (u - w) * fraction);
}

TMoteurAcquisition::TIssueLecture TMoteurAcquisition::litFifo(int& n, int lecturesAvecDonnees,
                                                              TReglesLecture regles) {
  TCentrale& u = *unite;
  const bool enAttente = u.attenteDeclenchement;
  n = u.LireFifo(&FifoQL7);
  finSurLectureVide_ = false;
  if (regles.chronoAChaqueLecture && enAttente && u.chronometre)
    u.tAcqAttDecl = static_cast<double>(u.chronometre->Mesure());
  TClasseLecture classe = ClasseLectureFifo(n, u.acqPeriodiqueEnCours, protocole.sortieBoucleX);
  if (classe == TClasseLecture::PasDeDeclenchement && !regles.seuilSansDeclenchement)
    classe = TClasseLecture::ErreurUnite;
  const auto arret = [&] { return !u.acqPeriodiqueEnCours || protocole.sortieBoucleX; };
  switch (classe) {
    case TClasseLecture::FluxInterrompu: {
      // The exit flag stays as it was: the loop leaves when it serves the code.
      const bool sortie = protocole.sortieBoucleX;
      protocole.PosteCode(TCodeSortie::FluxAudioInterrompu);
      protocole.sortieBoucleX = sortie;
      return TIssueLecture::FinTrame;
    }
    case TClasseLecture::PasDeDeclenchement:
      protocole.PosteCode(TCodeSortie::PasDEchantillons);
      return TIssueLecture::FinTrame;
    case TClasseLecture::ErreurUnite:
      // A unit that keeps failing is handled as one that stopped sending samples.
      if (++erreursUniteConsecutives >= kErreursUniteMax) {
        erreursUniteConsecutives = 0;
        protocole.PosteCode(TCodeSortie::PasDEchantillons);
      }
      return TIssueLecture::FinTrame;
    case TClasseLecture::Fin:
      // A unit that stops before its first sample without being asked to is failing too:
      // otherwise a single shot would start its frame again for ever.
      if (lecturesAvecDonnees == 0 && !protocole.sortieBoucleX && protocole.typeSortieMP == TCodeSortie::Aucun &&
          ++erreursUniteConsecutives >= kErreursUniteMax) {
        erreursUniteConsecutives = 0;
        protocole.PosteCode(TCodeSortie::PasDEchantillons);
      }
      return TIssueLecture::FinTrame;
    case TClasseLecture::Donnees:
      erreursUniteConsecutives = 0;
      attente.FinTransitoires();
      return TIssueLecture::Donnees;
    case TClasseLecture::Vide:
      attente.FinTransitoires();
      finSurLectureVide_ = true;
      if (regles.pompeAvantAttente) {
        pompe();
        if (arret()) return TIssueLecture::FinTrame;
      }
      attente.RetourFIFOZero(DureesAttente(), u, protocole);
      if (arret()) return TIssueLecture::FinTrame;
      pompe();
      return arret() ? TIssueLecture::FinTrame : TIssueLecture::Relire;
    case TClasseLecture::Transitoire:
      // Read again at once, but let the window system run and count the time.
      pompe();
      return attente.LectureTransitoire(u, protocole) ? TIssueLecture::FinTrame : TIssueLecture::Relire;
  }
  return TIssueLecture::FinTrame;
}

std::int64_t TMoteurAcquisition::ajouteMots(int n, int m) {
  for (int w = 0; w < n; ++w)
    tab1[static_cast<std::size_t>(r + w)] = static_cast<std::uint16_t>(FifoQL7[static_cast<std::size_t>(w)] >> 4);
  const std::int64_t s = (r + n) / m;
  r = (r + n) % m;
  return s;
}

void TMoteurAcquisition::reporteMots(std::int64_t s, int m) {
  for (int w = 0; w < r; ++w)
    tab1[static_cast<std::size_t>(w)] = tab1[static_cast<std::size_t>(m * s + w)];
}

std::array<bool, TMoteurAcquisition::kNbEmplacements> TMoteurAcquisition::emplacementsLisibles(
    const std::vector<int>& listeCanaux) {
  // The unit's tables say where slot i lies in a group of words and which input it reads; a
  // slot that the window has not prepared (index -1, or tables shorter than the group) is not
  // read, so that no word is taken from outside the group.
  const TCentrale& u = *unite;
  std::array<bool, kNbEmplacements> prets{};
  const int m = static_cast<int>(listeCanaux.size());
  bool tous = true;
  for (int i = 0; i < m; ++i) {
    const auto si = static_cast<std::size_t>(i);
    bool pret = i < kNbEmplacements && si < u.idxTraitt.size() && si < u.OrdreTraitt.size() &&
                si < u.VoiesX.size();
    if (pret) {
      const int idx = u.idxTraitt[si];
      const int c = listeCanaux[si];
      pret = idx >= 0 && idx < m && c >= 0 && c < 4;
    }
    if (pret) prets[si] = true;
    tous = tous && pret;
  }
  if (!tous && !avertiEmplacements_) {
    avertiEmplacements_ = true;
    qWarning("frame: the unit's slot tables are not prepared for every channel; those channels stay empty");
  }
  return prets;
}

void TMoteurAcquisition::prepareConversions(const std::vector<int>& listeCanaux,
                                            const std::array<bool, kNbEmplacements>& lisibles,
                                            TConversionsEmplacements& conversions) {
  TCentrale& u = *unite;
  for (std::size_t i = 0; i < listeCanaux.size() && i < conversions.size(); ++i) {
    if (!lisibles[i]) continue;
    TConversionEmplacement& e = conversions[i];
    e.canal = listeCanaux[i];
    e.volts = u.ConversionEntree(u.OrdreTraitt[i]);
    e.inversion = inversion[static_cast<std::size_t>(e.canal)];
    e.loi = LoiEntreeDuCanal(u, e.canal);
  }
}

float TMoteurAcquisition::convertitCode(const TConversionEmplacement& e, int code, bool initial, double dt, int nbPas) {
  const auto sc = static_cast<std::size_t>(e.canal);
  float u = 0;
  if (filtre[sc] != 3) {
    u = static_cast<float>(e.volts(code) * e.inversion);
    if (filtre[sc] != 0) {
      if (initial) {
        ue0[sc] = u;
        us0[sc] = u + dernCC[sc];
        u = u + dernCC[sc];
      } else {
        ue1[sc] = u;
        if (nbPas <= 1) {
          us1[sc] = us0[sc] + ue1[sc] - ue0[sc] - us0[sc] * static_cast<float>(dt) / rc1[sc];
        } else {
          // The input runs from ue0 to ue1 in equal steps; the output follows each step.
          const float h = static_cast<float>(dt / nbPas);
          const float pasEntree = (ue1[sc] - ue0[sc]) / static_cast<float>(nbPas);
          float y = us0[sc];
          for (int k = 0; k < nbPas; ++k) y = y + pasEntree - y * h / rc1[sc];
          us1[sc] = y;
        }
        u = us1[sc];
        ue0[sc] = ue1[sc];
        us0[sc] = us1[sc];
      }
    }
  }
  return static_cast<float>(e.loi.a * u + e.loi.b);
}

void TMoteurAcquisition::retiensDernCC(const std::vector<int>& listeCanaux) {
  for (int c : listeCanaux) {
    if (c < 0 || c >= 4) continue;
    const auto sc = static_cast<std::size_t>(c);
    // Only a filtered channel carries an offset; the others start their next filtering clean.
    dernCC[sc] = filtre[sc] == 1 || filtre[sc] == 2 ? us1[sc] - ue1[sc] : 0.0f;
  }
}
