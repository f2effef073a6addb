// The fast sweep frame: the whole frame is read, converted into the frame buffer being filled
// and drawn once it is complete. The conversion of a FIFO word into a stored value is here too.
#include <QtGlobal>
#include <algorithm>

#include "devices/unit/acquisition_unit.h"
#include "foundation/numbers.h"
#include "platform/time_seam.h"
#include "scope/acquisition/acquisition_engine.h"
#include "scope/acquisition/trigger_channel.h"

TDureesAttente TMoteurAcquisition::DureesAttente() const {
  TDureesAttente d;
  d.modeGeneral = DM1.modeGeneral;
  d.TypeDecl = TypeDecl;
  d.dureeTotaleDo = DM1.dureeTotaleDo;
  d.dureeTotaleDoSX = DM1.dureeTotaleDoSX;
  return d;
}

void TMoteurAcquisition::EffaceTrameBalayage(int trame1) {
  const std::size_t nb = CnxActifsBalXY.size();
  if (DM1.VD.size() < nb) DM1.VD.resize(nb);
  for (std::size_t i = 0; i < nb && i < DM1.VM.size(); ++i) {
    DM1.VD[i] = static_cast<std::int32_t>(i);
    auto& tv = DM1.VM[i].tvA[static_cast<std::size_t>(trame1)];
    std::fill(tv.begin(), tv.end(), 0.0f);
    InitialiseExtremes(DM1.VM[i]);
  }
}

void TMoteurAcquisition::stocke(int i, std::int64_t k, float u) {
  // Every write is kept inside the frame buffer and inside the displayed points: the unit may
  // deliver more points than are shown (after an anti-aliasing correction, for instance).
  auto& tv = DM1.VM[static_cast<std::size_t>(i)].tvA[static_cast<std::size_t>(DM1.trame)];
  const std::int64_t fin =
      std::min<std::int64_t>(static_cast<std::int64_t>(tv.size()), DM1.nbPtsDo[static_cast<std::size_t>(DM1.trame)]);
  if (k < 0 || k >= fin) return;
  tv[static_cast<std::size_t>(k)] = u;
}

float TMoteurAcquisition::convertit(const TConversionEmplacement& e, int code, bool initial, std::int64_t kStocke) {
  const auto sc = static_cast<std::size_t>(e.canal);
  const int f = filtre[sc];
  float u = 0;
  if (f != 3) {
    u = static_cast<float>(e.volts(code) * e.inversion);
    if (f != 0) {
      auto& piste = tvcc[sc];
      const bool dansPiste = kStocke >= 0 && kStocke < static_cast<std::int64_t>(piste.size());
      if (initial) {
        ue0[sc] = u;
        us0[sc] = u + dernCC[sc];
        u = u + dernCC[sc];
        if (f == 1 && dansPiste) piste[static_cast<std::size_t>(kStocke)] = dernCC[sc];
      } else {
        ue1[sc] = u;
        us1[sc] = us0[sc] + ue1[sc] - ue0[sc] -
                  us0[sc] * static_cast<float>(DM1.dtDo) / rc1[sc];
        u = us1[sc];
        if (f == 1 && dansPiste) piste[static_cast<std::size_t>(kStocke)] = us1[sc] - ue1[sc];
        ue0[sc] = ue1[sc];
        us0[sc] = us1[sc];
      }
    }
  }
  return static_cast<float>(e.loi.a * u + e.loi.b);
}

bool TMoteurAcquisition::emplacementPrepare(int i) const {
  // The unit's tables say where slot i lies in a group of words and which input it reads; a
  // slot that the window has not prepared (index −1, or tables shorter than the group) is not
  // read, so that no word is taken from outside the group.
  const TCentrale& u = *unite;
  const auto si = static_cast<std::size_t>(i);
  const int m = static_cast<int>(CnxActifsBalXY.size());
  if (i < 0 || i >= m || si >= u.idxTraitt.size() || si >= u.OrdreTraitt.size()) return false;
  if (si >= DM1.VM.size() || si >= u.VoiesX.size()) return false;
  const int idx = u.idxTraitt[si];
  const int c = CnxActifsBalXY[si];
  return idx >= 0 && idx < m && c >= 0 && c < 4;
}

void TMoteurAcquisition::traiteLectureRapide(int n, int& lecturesAvecDonnees, std::int64_t& P,
                                             bool seuil, bool& premierPointFait, bool premierUneFois,
                                             bool elargit) {
  TCentrale& u = *unite;
  if (u.attenteDeclenchement && u.chronometre) u.tAcqAttDecl = static_cast<double>(u.chronometre->Mesure());
  attente.dtAttente = 0;
  apd = false;
  u.attenteDeclenchement = false;
  TransfertEstCommence = true;

  const int m = static_cast<int>(CnxActifsBalXY.size());
  std::array<bool, kNbEmplacements> prets{};
  bool tousPrets = true;
  for (int i = 0; i < m; ++i) {
    const bool pret = i < kNbEmplacements && emplacementPrepare(i);
    if (pret) prets[static_cast<std::size_t>(i)] = true;
    tousPrets = tousPrets && pret;
  }
  const auto lisible = [&prets](int i) { return i < kNbEmplacements && prets[static_cast<std::size_t>(i)]; };
  if (!tousPrets && !avertiEmplacements_) {
    avertiEmplacements_ = true;
    qWarning("fast sweep: the unit's slot tables are not prepared for every channel; those channels stay empty");
  }
  for (int w = 0; w < n; ++w) tab1[static_cast<std::size_t>(r + w)] = static_cast<std::uint16_t>(FifoQL7[static_cast<std::size_t>(w)] >> 4);
  const std::int64_t s = (r + n) / m;
  r = (r + n) % m;

  const auto trame = static_cast<std::size_t>(1 - DM1.trame);
  if (lecturesAvecDonnees == 0) {
    DM1.trame = static_cast<std::int32_t>(trame);
    DM1.trameAMemo = DM1.trame;
    EffaceTrameBalayage(DM1.trame);
    DM1.nbPtsTrame1[trame] = 0;
    DM1.trameADess = DM1.trame;
    P = 0;
    if (TypeDecl != 0 && u.synchroDisponible()) AllumeLEDTrig(!seuil && trame0SynchroAuto ? 3 : 1);
    for (std::size_t c = 0; c < tvcc.size(); ++c)
      tvcc[c].assign(static_cast<std::size_t>(std::max<std::int64_t>(DM1.nbPtsDo[static_cast<std::size_t>(DM1.trame)], 0)), 0.0f);
  }
  const auto ft = static_cast<std::size_t>(DM1.trame);
  // Taken once for the read: each readable slot's conversion, word index and frame values
  // with the end of their writable part. The loops below index plain pointers to these.
  struct TEmplacementLu {
    std::size_t si;
    std::size_t mot;
    float* valeurs;
    std::int64_t fin;
  };
  TConversionsEmplacements conversions;
  prepareConversions(CnxActifsBalXY, prets, conversions);
  std::array<TEmplacementLu, kNbEmplacements> emplacements{};
  int nbLus = 0;
  for (int i = 0; i < m; ++i) {
    if (!lisible(i)) continue;
    const auto si = static_cast<std::size_t>(i);
    auto& tv = DM1.VM[si].tvA[ft];
    emplacements[static_cast<std::size_t>(nbLus++)] = {
        si, static_cast<std::size_t>(u.idxTraitt[si]), tv.data(),
        std::min<std::int64_t>(static_cast<std::int64_t>(tv.size()), DM1.nbPtsDo[ft])};
  }
  const TEmplacementLu* const lus = emplacements.data();
  const TConversionEmplacement* const conv = conversions.data();
  const std::uint16_t* const mots = tab1.data();
  const std::int64_t finPoints = DM1.nbPtsDo[ft];
  // A stored value, kept inside the frame buffer and the displayed points, which widens its
  // series' extremes when they follow the frame as it comes.
  const auto garde = [&](const TEmplacementLu& e, std::int64_t k, float v) {
    if (k >= 0 && k < e.fin) e.valeurs[k] = v;
    if (elargit && k >= 0 && k < finPoints) MAJExtremes(DM1.VM[e.si], v);
  };
  if (s > 0) {
    const std::int64_t jFin = std::min<std::int64_t>(u.nbPts0X - 1, P + s - 1);
    std::int64_t jDebut = P;
    if (!premierPointFait) {
      premierPointFait = true;
      jDebut = premierUneFois ? 1 : 0;
      u.getDTPretrig();
      DM1.dtPretrigDo = u.dtPretrig;
      for (int l = 0; l < nbLus; ++l) {
        const TEmplacementLu& e = lus[l];
        const float v = convertit(conv[e.si], mots[e.mot], true, 0);
        garde(e, 0, v);
        if (seuil) u.VoiesX[e.si].uPrecC = v;
      }
    }
    const double fraction = u.dt0X != 0 ? u.dtPretrig / u.dt0X : 0.0;
    for (std::int64_t j = jDebut; j <= jFin; ++j) {
      const std::uint16_t* const groupe = mots + (j - P) * m;
      for (int l = 0; l < nbLus; ++l) {
        const TEmplacementLu& e = lus[l];
        const TConversionEmplacement& c = conv[e.si];
        if (seuil) {
          const std::int64_t k = std::max<std::int64_t>(0, j - nbPtsPC - 1);
          const float v = convertit(c, groupe[e.mot], false, k);
          float& w = u.VoiesX[e.si].uPrecC;
          garde(e, k, static_cast<float>(w + (v - w) * fraction));
          // The last point of the frame has no later sample to be moved towards: it takes the
          // value itself (until a later read overwrites it with the moved value).
          if (j == jFin) {
            garde(e, k + 1, v);
            // It holds that sample itself: the filter-1 correction at the end of the frame
            // takes that sample's DC offset off it.
            const auto sc = static_cast<std::size_t>(c.canal);
            auto& piste = tvcc[sc];
            if (filtre[sc] == 1 && k >= 0 && k + 1 < static_cast<std::int64_t>(piste.size()))
              piste[static_cast<std::size_t>(k + 1)] = piste[static_cast<std::size_t>(k)];
          }
          w = v;
        } else {
          const std::int64_t k = std::max<std::int64_t>(0, j - nbPtsPC);
          garde(e, k, convertit(c, groupe[e.mot], false, k));
        }
      }
    }
  }
  DM1.nbPtsTrame1[ft] = static_cast<std::int32_t>(std::max<std::int64_t>(0, P + s - nbPtsPC));
  trameComplete = DM1.nbPtsTrame1[ft] >= DM1.nbPtsDo[ft];
  if (!trameComplete) {
    for (int w = 0; w < r; ++w)
      tab1[static_cast<std::size_t>(w)] = tab1[static_cast<std::size_t>(m * s + w)];
    P += s;
  }
  ++lecturesAvecDonnees;
}

void TMoteurAcquisition::finTrameRapide(int lecturesAvecDonnees, bool corrige) {
  TCentrale& u = *unite;
  u.arreteAcq();
  const auto ft = static_cast<std::size_t>(DM1.trame);
  DM1.nbPtsTrame1[ft] = static_cast<std::int32_t>(
      std::min<std::int64_t>(DM1.nbPtsDo[ft], DM1.nbPtsTrame1[ft]));
  if (lecturesAvecDonnees > 0 && DM1.nbPtsDo[ft] > 0 && DM1.nbPtsTrame1[ft] >= DM1.nbPtsDo[ft])
    derniereTrameComplete_ = DM1.trame;
  // The fast OpenGL XY frame keeps its stored values and the extremes widened as they came;
  // the filters carry their offset to the next frame all the same.
  if (!corrige) retiensDernCC(CnxActifsBalXY);
  // A frame that brought no sample leaves the previous frame as it was: no filter correction
  // and no extremes are computed again over it.
  if (corrige && lecturesAvecDonnees > 0) {
    const std::int64_t ecrits = DM1.nbPtsTrame1[ft];
    for (std::size_t i = 0; i < CnxActifsBalXY.size() && i < DM1.VM.size(); ++i) {
      const auto c = static_cast<std::size_t>(CnxActifsBalXY[i]);
      auto& tv = DM1.VM[i].tvA[ft];
      if (filtre[c] == 1) {
        dernCC[c] = us1[c] - ue1[c];
        const auto& piste = tvcc[c];
        const std::size_t fin = std::min({tv.size(), piste.size(), static_cast<std::size_t>(std::max<std::int64_t>(DM1.nbPtsDo[ft], 0))});
        for (std::size_t k = 0; k < fin; ++k) tv[k] = tv[k] - piste[k] + dernCC[c];
      } else if (filtre[c] == 2) {
        dernCC[c] = us1[c] - ue1[c];
      } else {
        dernCC[c] = 0;
      }
      // Seeded beyond every value: a sensor channel may read far outside any finite seed.
      DM1.VM[i].max = kDepartMax;
      DM1.VM[i].min = kDepartMin;
      const std::size_t fin = std::min(tv.size(), static_cast<std::size_t>(std::max<std::int64_t>(ecrits, 0)));
      for (std::size_t k = 0; k < fin; ++k) {
        DM1.VM[i].max = std::max(DM1.VM[i].max, tv[k]);
        DM1.VM[i].min = std::min(DM1.VM[i].min, tv[k]);
      }
    }
  }
  DM1.BalXYDispoDo = DM1.BalXYDispoDo || TransfertEstCommence || u.attenteDeclenchement;
  if (DM1.BalXYDispoDo) seriesBalXYMemorisees = false;
  hote.activeSBMemoriser(DM1.BalXYDispoDo);
}

void TMoteurAcquisition::dessinFinalRapide() {
  if (!unite->attenteDeclenchement) {
    DM1.ptFront = static_cast<std::int32_t>(DM1.nbPtsDo[static_cast<std::size_t>(DM1.trame)] - 1);
    hote.dessinNormalEcran(false);
  } else if (modePE) {
    hote.dessineEchellesPleinEcran();
  }
}

bool TMoteurAcquisition::SortieSurAttente() const {
  return finSurLectureVide_ && unite->acqPeriodiqueEnCours && protocole.sortieBoucleX;
}

void TMoteurAcquisition::monocoupRapide() { trameRapide(false); }

void TMoteurAcquisition::monocoupRapideGL() { trameRapide(true); }

// Both fast sweep frames. The OpenGL one waits for the window's fade-in before each read, lets
// the window system run around every wait, and compiles its curve list at the end of the loop,
// also when a wait ends it by the loop's exit (a time-out, a request), unless the unit still
// waits for its trigger.
void TMoteurAcquisition::trameRapide(bool gl) {
  TCentrale& u = *unite;
  if (gl) {
    hote.debutTrameRapideGL();
    TransfertEstCommence = false;
  } else {
    hote.prepareCalqueCourbes();
  }
  trameComplete = false;
  int lecturesAvecDonnees = 0;
  std::int64_t P = 0;
  bool premierPointFait = false;
  AllumeLEDTrig(TypeDecl != 0 && u.synchroDisponible() ? 2 : 0);
  attente.dtAttente = 0;
  attente.FinTransitoires();
  u.declencheAcq();
  u.attenteDeclenchement = true;
  r = 0;
  protocole.sortieBoucleX = false;
  const auto dessinFinal = [&] {
    if (gl) hote.dessinFinalRapideGL(u.attenteDeclenchement);
    else dessinFinalRapide();
  };
  if (CnxActifsBalXY.empty() || (u.modeDecl != 0 && u.modeDecl != 1 && u.modeDecl != 2)) {
    finTrameRapide(0);
    dessinFinal();
    return;
  }
  const bool seuil = u.modeDecl == 1;
  // GDI: an empty read sleeps first and then lets the window system run.
  const TReglesLecture regles{gl, true, gl};
  for (;;) {
    if (gl) hote.apparition();
    int n = 0;
    const TIssueLecture issue = litFifo(n, lecturesAvecDonnees, regles);
    if (issue == TIssueLecture::FinTrame) {
      const bool sortieGL = gl && SortieSurAttente();
      finTrameRapide(lecturesAvecDonnees);
      if (sortieGL) {
        dessinFinal();
        pompe();
      }
      return;
    }
    if (issue == TIssueLecture::Donnees) {
      traiteLectureRapide(n, lecturesAvecDonnees, P, seuil, premierPointFait, gl);
      pompe();
    }
    if ((TransfertEstCommence && trameComplete) || protocole.sortieBoucleX) {
      finTrameRapide(lecturesAvecDonnees);
      dessinFinal();
      if (gl) pompe();
      return;
    }
  }
}
