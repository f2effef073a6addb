/*
 * Turns a generator record into one line of "|" fields and back. The writer appends the fields in
 * a fixed order through three lambdas; the reader takes them in the same order through three
 * helpers and stops at the first refusal. A field added or moved on one side has to be added or
 * moved on the other, and NbChampsTexteGBF has to follow.
 */
#include "generator/generator_settings_text.h"

#include <QStringList>
#include <algorithm>
#include <exception>

#include "foundation/numbers.h"
#include "foundation/settings_text_fields.h"

namespace {

// The fields of a text, in order; the final "|" may be missing.
class TChampsTexte {
 public:
  explicit TChampsTexte(QString s) {
    // The writer ends its last field with "|" too, which would split into an extra empty field.
    // One bar is removed, so "a|b|" and "a|b" both give two fields.
    if (s.endsWith(QLatin1Char('|'))) s.chop(1);
    champs_ = s.split(QLatin1Char('|'));
  }
  // The next field; false when the text has no more.
  bool Suivant(QString& champ) {
    if (rang_ >= champs_.size()) return false;
    champ = champs_[rang_++];
    return true;
  }
  qsizetype Restants() const { return champs_.size() - rang_; }

 private:
  QStringList champs_;
  qsizetype rang_ = 0;
};

bool LitBooleen(TChampsTexte& t, bool& b) {
  QString c;
  if (!t.Suivant(c)) return false;
  b = LitBooleenTexte(c);
  return true;
}

bool LitEntier(TChampsTexte& t, std::int32_t& v, std::int32_t min, std::int32_t max) {
  QString c;
  std::int32_t lu = 0;
  // The number goes into lu first and reaches v only after every check, so a refused field leaves
  // the record's value alone.
  if (!t.Suivant(c) || !LitEntierTexte(c, lu) || lu < min || lu > max) return false;
  v = lu;
  return true;
}

bool LitReel(TChampsTexte& t, float& v) {
  QString c;
  float lu = 0;
  if (!t.Suivant(c) || !LitReelTexte(c, lu)) return false;
  v = lu;
  return true;
}

}  // namespace

int TRVersS(const TReglagesGBF& r, QString& sR1) {
  sR1.clear();
  try {
    // The negative count is tested first because the casts after it would turn it into a huge
    // size. Arrays longer than the count pass, and their surplus is not written.
    if (r.R_nbH < 0 || r.R_A.size() < static_cast<std::size_t>(r.R_nbH) ||
        r.R_phiH.size() < static_cast<std::size_t>(r.R_nbH))
      return 1;
    QString s;
    const auto b = [&s](bool v) { s += TexteBooleenReglage(v) + QLatin1Char('|'); };
    const auto e = [&s](std::int32_t v) { s += QString::number(v) + QLatin1Char('|'); };
    const auto f = [&s](float v) { s += TexteReelReglage(v) + QLatin1Char('|'); };
    b(r.R_Marche);
    e(r.R_ModeEmission);
    b(r.R_MarcheGBFBis);
    e(r.R_Forme);
    for (float v : {r.R_Freq, r.R_Ampl, r.R_Phi, r.R_CC, r.R_RC}) f(v);
    e(r.R_nbH);
    for (std::size_t i = 0; i < static_cast<std::size_t>(r.R_nbH); ++i) {
      f(r.R_A[i]);
      f(r.R_phiH[i]);
    }
    for (float v : {r.R_FreqSalve, r.R_DureeSalve, r.R_PeriodeSalve, r.R_AmplSalve, r.R_FreqPor,
                    r.R_AmplPor, r.R_ExcursionMFX})
      f(v);
    b(r.R_ModSurGBFBis);
    for (float v : {r.R_uContinue, r.R_FreqImp, r.R_NiveauImp, r.R_DureeImp}) f(v);
    // The replacement runs over the whole line at once: with a comma as separator, "0,5|" becomes
    // "0.5|". SVersTR does the reverse before splitting.
    if (SeparateurDecimal != QLatin1Char('.')) s.replace(SeparateurDecimal, QLatin1Char('.'));
    sR1 = s;
    return 0;
  } catch (const std::exception&) {
    sR1.clear();
    return 1;
  }
}

int SVersTR(const QString& sR1, TReglagesGBF& r) {
  try {
    QString s = sR1;
    if (SeparateurDecimal != QLatin1Char('.')) s.replace(QLatin1Char('.'), SeparateurDecimal);
    TChampsTexte t(s);
    if (!LitBooleen(t, r.R_Marche)) return 1;
    if (!LitEntier(t, r.R_ModeEmission, -1, 5)) return 1;
    if (!LitBooleen(t, r.R_MarcheGBFBis)) return 1;
    if (!LitEntier(t, r.R_Forme, 0, 3)) return 1;
    for (float* v : {&r.R_Freq, &r.R_Ampl, &r.R_Phi, &r.R_CC, &r.R_RC})
      if (!LitReel(t, *v)) return 1;
    // The count is checked against the pairs that follow before the arrays are sized, so that
    // a corrupt count never asks for a huge allocation.
    std::int32_t nbH = 0;
    // One is taken off for the count field itself. The 12 fields after the pairs are counted as
    // well, so this is only an upper bound: with 2 harmonics 17 fields remain here, giving (17 -
    // 1) / 2 = 8. A wrong count within the bound fails later, when the fields run out.
    const qsizetype paires = (t.Restants() - 1) / 2;
    if (!LitEntier(t, nbH, 0, static_cast<std::int32_t>(std::min<qsizetype>(paires, 1 << 20))))
      return 1;
    // The count and both array sizes change together before any pair is read, so they still agree
    // if a pair fails.
    r.R_nbH = nbH;
    r.R_A.resize(static_cast<std::size_t>(nbH));
    r.R_phiH.resize(static_cast<std::size_t>(nbH));
    for (std::size_t i = 0; i < static_cast<std::size_t>(nbH); ++i) {
      if (!LitReel(t, r.R_A[i]) || !LitReel(t, r.R_phiH[i])) return 1;
    }
    for (float* v : {&r.R_FreqSalve, &r.R_DureeSalve, &r.R_PeriodeSalve, &r.R_AmplSalve,
                     &r.R_FreqPor, &r.R_AmplPor, &r.R_ExcursionMFX})
      if (!LitReel(t, *v)) return 1;
    if (!LitBooleen(t, r.R_ModSurGBFBis)) return 1;
    for (float* v : {&r.R_uContinue, &r.R_FreqImp, &r.R_NiveauImp, &r.R_DureeImp})
      if (!LitReel(t, *v)) return 1;
    return 0;
  } catch (const std::exception&) {
    return 1;
  }
}
