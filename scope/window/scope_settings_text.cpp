#include "scope/window/scope_settings_text.h"

#include <cmath>
#include <exception>
#include <limits>
#include <variant>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/settings_text_fields.h"

namespace {

using TChampReglage = std::variant<std::int32_t*, float*, bool*>;

// One field of the text: the record's field, and for the eight fields of a channel block its
// channel and its place in the block (the K4 writes fixed values for the channels it lacks).
struct TChampTexte {
  TChampReglage champ;
  int canal = -1;
  int rang = 0;
};

// The fixed texts of a channel block of a channel that the K4 does not have.
const char* const kBlocCanalAbsent[8] = {"FALSE", "0", "0", "1", "FALSE", "0", "1", "FALSE"};

bool TexteAvecBodeZ(int typeCentrale) { return typeCentrale == 1 || typeCentrale == 3 || typeCentrale == 4; }

// The record's fields in the order of the unit type's text.
std::vector<TChampTexte> ChampsTexteReglages(TReglagesO& r, int typeCentrale) {
  std::vector<TChampTexte> l;
  if (typeCentrale < 1 || typeCentrale > 4) return l;
  const auto a = [&l](TChampReglage c) { l.push_back({c, -1, 0}); };
  a(&r.RModeGeneral);
  a(&r.RModePermanent);
  for (std::size_t c = 0; c < 4; ++c) {
    const TChampReglage bloc[8] = {&r.RVAOscX[c],  &r.RPosVertX[c], &r.RIdxSensVAOsc[c],
                                   &r.RInversion[c], &r.RCanauxDiff[c], &r.RFiltre[c],
                                   &r.RDecalSens[c], &r.RDecalSensActif[c]};
    for (int k = 0; k < 8; ++k) l.push_back({bloc[k], static_cast<int>(c), k});
  }
  for (TChampReglage c :
       {TChampReglage(&r.RVoieAbsPhys), TChampReglage(&r.RIdxBalayageDo), TChampReglage(&r.RDecalBal),
        TChampReglage(&r.RDecalBalActif), TChampReglage(&r.RSensDecl), TChampReglage(&r.RTypeDecl),
        TChampReglage(&r.RUseuilDEcl), TChampReglage(&r.RCanalSynchro), TChampReglage(&r.RTauxPretrig),
        TChampReglage(&r.RCurseursVisibles), TChampReglage(&r.RVoieQuadrilleeBALPhys),
        TChampReglage(&r.RVoieQuadrilleeXYPhys), TChampReglage(&r.RModeSpectre),
        TChampReglage(&r.RModeSpectre2), TChampReglage(&r.RTypeSpectre),
        TChampReglage(&r.RModeDessinSpectre), TChampReglage(&r.RModeNormeCourbe),
        TChampReglage(&r.RVASPectreMono), TChampReglage(&r.RPosDivFreqDoLIN),
        TChampReglage(&r.RPosDivtSpecDo), TChampReglage(&r.RVoieQuadrilleeSpectrePhys),
        TChampReglage(&r.RIdxEchFreqSpecDoLIN), TChampReglage(&r.RIdxResSpectreDo),
        TChampReglage(&r.RIdxEchtSpectreDo), TChampReglage(&r.RNbSSD)})
    a(c);
  for (std::size_t c = 0; c < 4; ++c) {
    a(&r.RIdxSensibVASpec[c]);
    a(&r.RZoomOSpec[c]);
    a(&r.RPosVertSpec[c]);
    a(&r.RVASpectre[c]);
    a(&r.RSignauxAffSpec[c]);
  }
  if (TexteAvecBodeZ(typeCentrale)) {
    for (TChampReglage c :
         {TChampReglage(&r.RModeGain), TChampReglage(&r.RModePhase), TChampReglage(&r.RModeNyquist),
          TChampReglage(&r.RModeBlack), TChampReglage(&r.RAcquisitionBodeEnCours),
          TChampReglage(&r.RTypeEchBodeGain), TChampReglage(&r.RTypeEchBodeFreq),
          TChampReglage(&r.RVoirPointCritique), TChampReglage(&r.RUnitePhase), TChampReglage(&r.RfBMin),
          TChampReglage(&r.RfBMax), TChampReglage(&r.RVoieEntreeBode_Phys)})
      a(c);
    for (std::size_t c = 0; c < 4; ++c) a(&r.RVABode[c]);
    for (TChampReglage c :
         {TChampReglage(&r.REffacementAcqsBode), TChampReglage(&r.RModeSourisBode),
          TChampReglage(&r.RNyquistOrtho), TChampReglage(&r.RModeZReZ), TChampReglage(&r.RModeZImZ),
          TChampReglage(&r.RModeZModZ), TChampReglage(&r.RModeZPhiZ), TChampReglage(&r.RModeZNyquist),
          TChampReglage(&r.RTypeEchZZ), TChampReglage(&r.RRModeZ), TChampReglage(&r.RIdxZResA),
          TChampReglage(&r.RIdxZResMult), TChampReglage(&r.RVoieZZR), TChampReglage(&r.RVoieZR),
          TChampReglage(&r.RVoieZSA), TChampReglage(&r.REffacementAcqsZ), TChampReglage(&r.RModeSourisZ),
          TChampReglage(&r.RZNyquistOrtho), TChampReglage(&r.ROptionLimitationUe),
          TChampReglage(&r.RUeMaxBodeZ), TChampReglage(&r.ROptionDecades),
          TChampReglage(&r.RZoomEchFIBZ), TChampReglage(&r.RIntMinFreq), TChampReglage(&r.RPosFIBZ)})
      a(c);
  }
  a(&r.RPosDivFreqDoLOG);
  a(&r.RIdxEchFreqSpecDoLOG);
  return l;
}

QString TexteChampReglage(const TChampReglage& c) {
  if (const auto* i = std::get_if<std::int32_t*>(&c)) return QString::number(**i);
  if (const auto* f = std::get_if<float*>(&c)) return TexteReelReglage(**f);
  return TexteBooleenReglage(*std::get<bool*>(c));
}

}  // namespace

int NbChampsTexteReglages(int typeCentrale) {
  TReglagesO r;
  return static_cast<int>(ChampsTexteReglages(r, typeCentrale).size());
}

int TRVersS(const TReglagesO& reglages1, const TUniteTexteReglages& unite, QString& sR1) {
  try {
    sR1.clear();
    TReglagesO r = reglages1;
    for (const TChampTexte& c : ChampsTexteReglages(r, unite.typeCentrale)) {
      const bool absent = unite.typeCentrale == 2 && c.canal >= 0 && c.canal >= unite.nbCanauxUt;
      sR1 += absent ? QString::fromLatin1(kBlocCanalAbsent[c.rang]) : TexteChampReglage(c.champ);
      sR1 += QLatin1Char('|');
    }
    if (SeparateurDecimal != QLatin1Char('.')) sR1.replace(SeparateurDecimal, QLatin1Char('.'));
    return 0;
  } catch (const std::exception&) {
    sR1.clear();
    return 1;
  }
}

int SVersTRV2(const QString& sR1, TReglagesO& Reglages1, const TUniteTexteReglages& unite) {
  try {
    QString s = sR1;
    if (SeparateurDecimal != QLatin1Char('.')) s.replace(QLatin1Char('.'), SeparateurDecimal);
    qsizetype debut = 0;
    for (const TChampTexte& c : ChampsTexteReglages(Reglages1, unite.typeCentrale)) {
      if (debut >= s.size()) break;  // the text ends here: the remaining fields keep their values
      const qsizetype barre = s.indexOf(QLatin1Char('|'), debut);
      const qsizetype fin = barre < 0 ? s.size() : barre;
      const QString texte = s.mid(debut, fin - debut);
      debut = barre < 0 ? s.size() : barre + 1;
      if (auto* i = std::get_if<std::int32_t*>(&c.champ)) {
        std::int32_t v = 0;
        if (LitEntierTexte(texte, v)) **i = v;
      } else if (auto* f = std::get_if<float*>(&c.champ)) {
        float v = 0;
        if (LitReelTexte(texte, v)) **f = v;
        if (*f == &Reglages1.RfBMax && unite.fbMaxAbs > 0 && Reglages1.RfBMax > unite.fbMaxAbs)
          Reglages1.RfBMax = unite.fbMaxAbs;
      } else {
        *std::get<bool*>(c.champ) = LitBooleenTexte(texte);
      }
    }
    return 0;
  } catch (const std::exception&) {
    return 1;
  }
}
