/*
 * Converts a settings record to its one-line text and back, and upgrades the older V1 layout. One
 * ordered list of pointers into a record, built for the unit type, drives the writing, the
 * reading, the field count and the readability check, so the order of the present text is defined
 * in a single place. The V1 layout has its own sequential reader, whose calls must follow the
 * order of the text. The conversion joins both: it reads the default text into a record, reads the
 * V1 text over it, sets the spectrum and analyser fields, and writes the result in the present
 * form.
 */
#include "scope/window/scope_settings_text.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/settings_text_fields.h"
#include "scope/window/time_base.h"

namespace {

using TChampReglage = std::variant<std::int32_t*, float*, bool*>;

// One field of the text: the record's field, and for the eight fields of a channel block its
// channel and its place in the block (the K4 writes fixed values for the channels it lacks).
struct TChampTexte {
  // Points into the record given to ChampsTexteReglages and owns nothing, so the list must not
  // outlive that record.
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
  // An unknown type or the sound card gets an empty list: writing then gives an empty text and
  // reading changes nothing, both with result 0.
  if (typeCentrale < 1 || typeCentrale > 4) return l;
  const auto a = [&l](TChampReglage c) { l.push_back({c, -1, 0}); };
  a(&r.RModeGeneral);
  a(&r.RModePermanent);
  for (std::size_t c = 0; c < 4; ++c) {
    // The order of these eight must match kBlocCanalAbsent, which is indexed by the same rank k:
    // rank 3, for instance, is RInversion here and the fixed "1" there.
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
  // These two close the text of every type, after the Bode and impedance block where there is one.
  // The sum is 2 + 32 + 25 + 20 + 2 = 81 fields, and 40 more with that block.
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
  // The record only gives the list something to point at; its values are not used.
  TReglagesO r;
  return static_cast<int>(ChampsTexteReglages(r, typeCentrale).size());
}

int TRVersS(const TReglagesO& reglages1, const TUniteTexteReglages& unite, QString& sR1) {
  try {
    sR1.clear();
    // A copy, because the list holds non-const pointers and reglages1 is const.
    TReglagesO r = reglages1;
    for (const TChampTexte& c : ChampsTexteReglages(r, unite.typeCentrale)) {
      // With 2 channels, a K4 text has fixed values in the blocks of channels 2 and 3. Each absent
      // block still fills eight places, so the fields after it do not move. The per-channel
      // spectrum fields carry canal -1 and are written from the record.
      const bool absent = unite.typeCentrale == 2 && c.canal >= 0 && c.canal >= unite.nbCanauxUt;
      sR1 += absent ? QString::fromLatin1(kBlocCanalAbsent[c.rang]) : TexteChampReglage(c.champ);
      sR1 += QLatin1Char('|');
    }
    if (SeparateurDecimal != QLatin1Char('.')) sR1.replace(SeparateurDecimal, QLatin1Char('.'));
    return 0;
  } catch (const std::exception&) {
    // Drops the fields already appended, so that a failure never hands back half a text.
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
      // Also the normal end after a closing "|": in "1|TRUE|" the start is then 7, the size of the
      // text, and no empty field is read.
      if (debut >= s.size()) break;  // the text ends here: the remaining fields keep their values
      const qsizetype barre = s.indexOf(QLatin1Char('|'), debut);
      const qsizetype fin = barre < 0 ? s.size() : barre;
      const QString texte = s.mid(debut, fin - debut);
      // Moves on before the conversion, so a field that cannot be converted still uses up its
      // place. Without a further "|" the field runs to the end and the loop stops at its next
      // turn.
      debut = barre < 0 ? s.size() : barre + 1;
      if (auto* i = std::get_if<std::int32_t*>(&c.champ)) {
        std::int32_t v = 0;
        if (LitEntierTexte(texte, v)) **i = v;
      } else if (auto* f = std::get_if<float*>(&c.champ)) {
        float v = 0;
        if (LitReelTexte(texte, v)) **f = v;
        // The field is recognised by its address in the record. The limit applies even when the
        // text was not a number and the old value stayed; a fbMaxAbs of 0 switches it off.
        if (*f == &Reglages1.RfBMax && unite.fbMaxAbs > 0 && Reglages1.RfBMax > unite.fbMaxAbs)
          Reglages1.RfBMax = unite.fbMaxAbs;
      } else {
        *std::get<bool*>(c.champ) = LitBooleenTexte(texte);
      }
    }
    return 0;
  } catch (const std::exception&) {
    // The fields read before the exception keep their new values.
    return 1;
  }
}

bool TexteReglagesLisible(const QString& sR1, int typeCentrale) {
  TReglagesO r;
  const std::vector<TChampTexte> champs = ChampsTexteReglages(r, typeCentrale);
  if (champs.empty()) return true;
  QString s = sR1;
  // The closing bar goes first, because split would turn it into one more, empty field: a complete
  // K4 text would then count 82 entries instead of 81 and be refused.
  if (s.endsWith(QLatin1Char('|'))) s.chop(1);
  if (SeparateurDecimal != QLatin1Char('.')) s.replace(QLatin1Char('.'), SeparateurDecimal);
  const QStringList textes = s.split(QLatin1Char('|'));
  // An empty text, or a lone "|", is refused here, while SVersTRV2 would accept it and leave the
  // record unchanged.
  if (s.isEmpty() || textes.size() > static_cast<qsizetype>(champs.size())) return false;
  for (qsizetype k = 0; k < textes.size(); ++k) {
    const TChampReglage& c = champs[static_cast<std::size_t>(k)].champ;
    std::int32_t i = 0;
    float f = 0;
    if (std::holds_alternative<std::int32_t*>(c) && !LitEntierTexte(textes[k], i)) return false;
    if (std::holds_alternative<float*>(c) && !LitReelTexte(textes[k], f)) return false;
  }
  return true;
}

// ---- The older (V1) text ------------------------------------------------------------------------

namespace {

// The spectrum's scale buttons: linear frequency scales, logarithmic ones, time scales.
constexpr int kNbEchellesFreqLin = 10;
constexpr int kNbEchellesFreqLog = 7;
constexpr int kNbEchellesTempsSpectre = 16;
constexpr int kNbFiltres = 4;

// Cuts and converts the fields of a V1 text one after the other. Every reader returns false
// when the field is missing or not a number of its kind; the field then keeps its value.
class TLecteurV1 {
 public:
  // The separator is changed once for the whole text, so that each field is ready for the number
  // conversions.
  explicit TLecteurV1(QString s) : s_(std::move(s)) {
    if (SeparateurDecimal != QLatin1Char('.')) s_.replace(QLatin1Char('.'), SeparateurDecimal);
  }

  bool Entier(std::int32_t& v) {
    QString t;
    std::int32_t lu = 0;
    if (!Coupe(t) || !LitEntierTexte(t, lu)) return false;
    v = lu;
    return true;
  }
  // An index of a table of nb entries: one outside it keeps the present value.
  bool Indice(std::int32_t& v, int nb) {
    // Goes through a local, so an index outside the table still counts as read: the result is
    // true, v is untouched and the caller goes on with the next field.
    std::int32_t lu = 0;
    if (!Entier(lu)) return false;
    if (lu >= 0 && lu < nb) v = lu;
    return true;
  }
  bool Reel(float& v) {
    QString t;
    float lu = 0;
    if (!Coupe(t) || !LitReelTexte(t, lu)) return false;
    v = lu;
    return true;
  }
  bool Booleen(bool& v) {
    QString t;
    if (!Coupe(t)) return false;
    // Any text is accepted, and one that is not "TRUE" gives false; only a missing field fails.
    v = LitBooleenTexte(t);
    return true;
  }

 private:
  // The next field's text, up to its "|" (the whole rest without one); false when nothing is
  // left.
  bool Coupe(QString& t) {
    if (debut_ >= s_.size()) return false;
    const qsizetype barre = s_.indexOf(QLatin1Char('|'), debut_);
    const qsizetype fin = barre < 0 ? s_.size() : barre;
    t = s_.mid(debut_, fin - debut_);
    debut_ = barre < 0 ? s_.size() : barre + 1;
    return true;
  }
  QString s_;
  qsizetype debut_ = 0;
};

// Blocks 1 to 4 of a V1 text; false at the first field that could not be read.
bool LitDebutV1(TLecteurV1& l, TReglagesO& r, const TUniteTexteReglages& unite) {
  const int nbCanaux = std::clamp(unite.nbCanauxUt, 1, 4);
  // When the number of sensitivities is not known, the largest int stands in as the bound, so in
  // practice only negative indexes are turned away.
  const int nbSens = unite.nbSensibilites > 0 ? unite.nbSensibilites : std::numeric_limits<int>::max();
  // Each call consumes one field, and || evaluates from left to right and stops at the first
  // failure. The order of the calls is therefore the layout of the text, here and in the chains
  // below; swapping two would shift values into the wrong fields.
  if (!l.Entier(r.RModeGeneral) || !l.Booleen(r.RModePermanent)) return false;
  for (std::size_t c = 0; c < 4; ++c) {
    // The stored number counts twentieths with the opposite sign: 40 gives -2.0.
    std::int32_t n = 0;
    if (!l.Entier(n)) return false;
    // Negated as a real: the lowest integer has no opposite among the integers.
    r.RPosVertX[c] = static_cast<float>(-(static_cast<double>(n) / 20.0));
    if (!l.Indice(r.RIdxSensVAOsc[c], nbSens) || !l.Indice(r.RIdxSensibVASpec[c], nbSens) ||
        !l.Entier(r.RInversion[c]) || !l.Booleen(r.RCanauxDiff[c]) || !l.Booleen(r.RVAOscX[c]) ||
        !l.Indice(r.RFiltre[c], kNbFiltres))
      return false;
  }
  if (!l.Entier(r.RSensDecl) || !l.Entier(r.RTypeDecl) || !l.Reel(r.RUseuilDEcl) ||
      !l.Indice(r.RCanalSynchro, nbCanaux) || !l.Reel(r.RTauxPretrig) || !l.Booleen(r.RCurseursVisibles) ||
      !l.Indice(r.RVoieQuadrilleeBALPhys, nbCanaux) || !l.Indice(r.RVoieQuadrilleeXYPhys, nbCanaux) ||
      !l.Indice(r.RIdxBalayageDo, static_cast<int>(TableBalayages.size())) ||
      !l.Indice(r.RVoieAbsPhys, nbCanaux) || !l.Entier(r.RModeSpectre) || !l.Entier(r.RTypeSpectre) ||
      !l.Entier(r.RPosDivFreqDoLIN) || !l.Entier(r.RPosDivtSpecDo) ||
      !l.Indice(r.RVoieQuadrilleeSpectrePhys, nbCanaux) || !l.Indice(r.RIdxEchFreqSpecDoLIN, kNbEchellesFreqLin) ||
      !l.Indice(r.RIdxResSpectreDo, static_cast<int>(TableResolutionsSpectre.size())) ||
      !l.Indice(r.RIdxEchtSpectreDo, kNbEchellesTempsSpectre))
    return false;
  for (std::size_t c = 0; c < 4; ++c) {
    std::int32_t n = 0;
    if (!l.Entier(n)) return false;
    // 50 gives a zoom of 1.0, and 20 gives 4.0.
    r.RZoomOSpec[c] = static_cast<float>((60 - static_cast<double>(n)) / 10.0);
  }
  return true;
}

// Block 5: read whole or not at all; when a field fails the block takes its defaults.
void LitFinV1(TLecteurV1& l, TReglagesO& r) {
  // Reads into a copy, so that a failure halfway leaves no mixture of new and old values in r.
  TReglagesO b = r;
  bool lu = l.Reel(b.RDecalBal) && l.Booleen(b.RDecalBalActif);
  for (std::size_t c = 0; lu && c < 4; ++c) lu = l.Reel(b.RDecalSens[c]);
  for (std::size_t c = 0; lu && c < 4; ++c) lu = l.Booleen(b.RDecalSensActif[c]);
  // This second RIdxEchFreqSpecDoLIN replaces the one read in block 3; an index outside its table
  // leaves that earlier one in place.
  lu = lu && l.Entier(b.RPosDivFreqDoLOG) && l.Indice(b.RIdxEchFreqSpecDoLIN, kNbEchellesFreqLin) &&
       l.Indice(b.RIdxEchFreqSpecDoLOG, kNbEchellesFreqLog);
  // Also the path of a text that ends after block 4; the linear scale read in block 3 is then
  // reset to 0 as well.
  if (!lu) {
    b.RDecalBal = 1.0f;
    b.RDecalBalActif = false;
    b.RDecalSens.fill(1.0f);
    b.RDecalSensActif.fill(false);
    b.RPosDivFreqDoLOG = 0;
    b.RIdxEchFreqSpecDoLIN = 0;
    b.RIdxEchFreqSpecDoLOG = 0;
  }
  r.RDecalBal = b.RDecalBal;
  r.RDecalBalActif = b.RDecalBalActif;
  r.RDecalSens = b.RDecalSens;
  r.RDecalSensActif = b.RDecalSensActif;
  r.RPosDivFreqDoLOG = b.RPosDivFreqDoLOG;
  r.RIdxEchFreqSpecDoLIN = b.RIdxEchFreqSpecDoLIN;
  r.RIdxEchFreqSpecDoLOG = b.RIdxEchFreqSpecDoLOG;
}

}  // namespace

int SVersTRV1(const QString& sR1, TReglagesO& Reglages1, const TUniteTexteReglages& unite) {
  try {
    TLecteurV1 l(sR1);
    // After a failure in blocks 1 to 4 the last block is not tried, so its fields keep the
    // caller's values and do not take the defaults of LitFinV1.
    if (!LitDebutV1(l, Reglages1, unite)) return 1;
    LitFinV1(l, Reglages1);
    return 0;
  } catch (const std::exception&) {
    return 1;
  }
}

QString conversionConfigV1V2(const QString& sR1, const TUniteTexteReglages& unite,
                             const TContexteConversionV1& contexte) {
  TReglagesO r;
  // The fields that neither the V1 text nor the rules below fill come from the default text.
  SVersTRV2(contexte.texteDefaut, r, unite);
  SVersTRV1(sR1, r, unite);  // a text that ends early leaves the rest as the default has it

  // Taken after both readings: the V1 channel when it was read and is valid, otherwise the default
  // text's.
  const int voieSpectre = r.RVoieQuadrilleeSpectrePhys;
  // From level 2 on, the sensitivities and zooms read from the V1 text are replaced and channel 0
  // alone is switched on, whatever voieSpectre is; that channel goes only into RVASPectreMono.
  if (contexte.niveauFonctions >= 2) {
    r.RModeSpectre = 1;
    r.RModeSpectre2 = 1;
    r.RModeDessinSpectre = 1;
    r.RModeNormeCourbe = 0;
    r.RNbSSD = 1;
    r.RVASPectreMono = voieSpectre;
    for (std::size_t c = 0; c < 4; ++c) {
      r.RIdxSensibVASpec[c] = 1;
      r.RZoomOSpec[c] = 1.0f;
      r.RPosVertSpec[c] = 0;
      r.RVASpectre[c] = c == 0;
      r.RSignauxAffSpec[c] = c == 0;
    }
  } else {
    // Here RIdxSensibVASpec and RModeSpectre keep what the readings gave, and RPosVertSpec and
    // RModeNormeCourbe what the default text gave. The V1 zooms are replaced by 1.0 in this branch
    // too.
    r.RModeSpectre2 = 0;
    r.RModeDessinSpectre = 0;
    r.RVASPectreMono = voieSpectre;
    for (std::size_t c = 0; c < 4; ++c) {
      // With voieSpectre at 2, only channel 2 is on in RVASpectre, and in RSignauxAffSpec only if
      // RModeSpectre is 1.
      const bool voie = static_cast<int>(c) == voieSpectre;
      r.RZoomOSpec[c] = 1.0f;
      r.RVASpectre[c] = voie;
      r.RSignauxAffSpec[c] = r.RModeSpectre == 1 && voie;
    }
    r.RNbSSD = r.RModeSpectre == 1 ? 1 : 0;
  }

  // The analysers did not exist: their defaults.
  r.RModeGain = true;
  // For a K4 these analyser fields are set but do not reach the text, since its list leaves them
  // out.
  r.RModePhase = r.RModeNyquist = r.RModeBlack = r.RAcquisitionBodeEnCours = false;
  r.RTypeEchBodeGain = 1;
  r.RTypeEchBodeFreq = 1;
  r.RVoirPointCritique = false;
  r.RUnitePhase = 0;
  r.RfBMin = 100;
  // Not compared with unite.fbMaxAbs here; SVersTRV2 lowers it to the unit's limit when the
  // resulting text is read.
  r.RfBMax = 10000;
  r.RVoieEntreeBode_Phys = 0;
  r.RVABode = {true, true, false, false};
  r.REffacementAcqsBode = 2;
  r.RModeSourisBode = -1;
  r.RNyquistOrtho = false;
  r.RModeZReZ = r.RModeZImZ = r.RModeZModZ = r.RModeZPhiZ = r.RModeZNyquist = true;
  r.RTypeEchZZ = 0;
  r.RRModeZ = 100;
  r.RIdxZResA = 0;
  r.RIdxZResMult = 1;
  r.RVoieZZR = 0;
  r.RVoieZR = 1;
  r.RVoieZSA = 1;
  r.REffacementAcqsZ = 2;
  r.RModeSourisZ = 0;
  r.RZNyquistOrtho = false;
  // The one analyser value that comes from the caller instead of being fixed here.
  r.ROptionLimitationUe = contexte.optionLimitationUe;
  r.RUeMaxBodeZ = 9.8f;
  r.ROptionDecades = 0;
  r.RZoomEchFIBZ = 1.0f;
  r.RIntMinFreq = 2.0f;
  r.RPosFIBZ = 0;

  QString texte;
  TRVersS(r, unite, texte);  // empty when it could not be written
  return texte;
}
