/*
 * Writes a measurement record with its screen settings as a text file of keyed lines, and reads
 * such a file back into a full record. One template, fichier_pm::CorpsPm, walks the fields for
 * both directions: TEcrivainPm turns each call into a line, TLecteurPm checks a line and stores
 * its value, so the two classes must offer matching methods. Reading goes through TLignesPm, which
 * splits the bytes, and any fault is thrown as TErreurLecturePm with its line number. Once all
 * fields are in, DerivePm rebuilds what the file does not hold. The screen settings travel apart
 * in TEcranFichierPm and are applied to a screen by separate calls.
 */
#include "measurements/files/measurement_file.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "measurements/files/measurement_file_fields.h"
#include "platform/windows1252.h"
#include "scope/acquisition/spectrum_calculations.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/time_base.h"

namespace {

// ---- The line list of a file being read ---------------------------------------------------------

// One of the program's own texts with its arguments: what is wrong at a line of the file.
QString TexteErreurPm(TAnnexe a, std::initializer_list<TArgumentTexte> arguments) {
  return FormateTexte(TexteAnnexe(a), arguments);
}

// Carries the line number and a text in the program's language; what() is just a fixed word.
// LitFichierPm turns both into the message of its result, so the exception does not leave the
// reading functions.
class TErreurLecturePm : public std::runtime_error {
 public:
  TErreurLecturePm(qsizetype ligne, const QString& texte)
      : std::runtime_error("lecture"), ligne_(ligne), texte_(texte) {}
  qsizetype ligne() const { return ligne_; }
  const QString& texte() const { return texte_; }

 private:
  qsizetype ligne_;
  QString texte_;
};

// Keeps offsets and lengths instead of copies of the lines. It refers to the caller's bytes, which
// must outlive it. "a\r\nb" gives the lines (0, 1) and (3, 1).
class TLignesPm {
 public:
  explicit TLignesPm(const QByteArray& octets) : octets_(octets) {
    qsizetype debut = 0;
    while (debut < octets_.size()) {
      qsizetype fin = octets_.indexOf('\n', debut);
      // A last line without a line feed is still a line, whereas a line feed at the very end does
      // not add an empty one.
      const qsizetype suivant = fin < 0 ? octets_.size() : fin + 1;
      if (fin < 0) fin = octets_.size();
      qsizetype finTexte = fin;
      // Accepts both CR LF and LF endings. The test against `debut` keeps an empty line from
      // looking at a byte of the line before.
      if (finTexte > debut && octets_[finTexte - 1] == '\r') --finTexte;
      lignes_.push_back({debut, finTexte - debut});
      debut = suivant;
    }
  }
  bool fini() const { return index_ >= lignes_.size(); }
  std::size_t lignesRestantes() const { return lignes_.size() - index_; }
  // Counted from the start of the next line and including the line breaks, so it is an upper bound
  // for what the values still to come can occupy.
  qsizetype octetsRestants() const { return fini() ? 0 : octets_.size() - lignes_[index_].debut; }
  // The number of the line read last (from 1).
  qsizetype numero() const { return static_cast<qsizetype>(index_); }
  QByteArray suivante() {
    if (fini()) throw TErreurLecturePm(static_cast<qsizetype>(index_) + 1, TexteAnnexe(TAnnexe::PmFinInattendue));
    const auto& l = lignes_[index_++];
    return octets_.mid(l.debut, l.longueur);
  }
  // Only looks ahead; the line stays to be read.
  bool prochaineEstSection() const {
    return !fini() && lignes_[index_].longueur > 0 && octets_[lignes_[index_].debut] == '=';
  }

 private:
  struct TLigne {
    qsizetype debut, longueur;
  };
  const QByteArray& octets_;
  std::vector<TLigne> lignes_;
  std::size_t index_ = 0;
};

// ---- The two walkers of the field list ------------------------------------------------------

// Writes each field as its line.
class TEcrivainPm {
 public:
  // Lets code that is given either walker tell at compile time whether it is writing or reading.
  static constexpr bool kLecture = false;

  void ligne(const QByteArray& l) {
    sortie += l;
    sortie += "\r\n";
  }
  void section(const char* s) { ligne(s); }
  // The leading "=" is what the reader looks for; the number is there for people, since
  // TLecteurPm::serie does not compare it.
  void serie(int i) { ligne("= " + TexteEntierPm(i) + "  - "); }
  void cle(const char* c, const QByteArray& valeur) { ligne(QByteArray(c) + ' ' + valeur); }
  // The bounds are accepted and ignored so that one and the same call fits the writer and the
  // reader, which does check them.
  void entier(const char* c, std::int32_t v, std::int64_t = 0, std::int64_t = 0) { cle(c, TexteEntierPm(v)); }
  void entier64(const char* c, std::int64_t v, std::int64_t = 0, std::int64_t = 0) { cle(c, TexteEntierPm(v)); }
  void reel(const char* c, double v) { cle(c, TexteReelPm(v)); }
  void simple(const char* c, float v) { cle(c, TexteReelPm(static_cast<double>(v))); }
  void booleen(const char* c, bool v) { cle(c, v ? "TRUE" : "FALSE"); }
  void couleur(const char* c, platform::TColor v) { entier(c, v); }
  void texte(const char* c, const QString& v) {
    // A line break inside a text would end its line and shift every following one.
    QString t = v;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    cle(c, platform::toWindows1252(t));
  }
  // Each element is followed by ";", the last one included, because the reader looks for that sign
  // after every element: 3, 0 and 5 give "3;0;5;".
  void liste(const char* c, const TArrayOfInteger& l, std::int32_t n, std::int32_t /*borne*/) {
    QByteArray v;
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < l.size(); ++i)
      v += TexteEntierPm(l[static_cast<std::size_t>(i)]) + ';';
    cle(c, v);
  }
  void drapeaux(const char* c, const std::vector<bool>& l, std::int32_t n) {
    QByteArray v;
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < l.size(); ++i)
      v += l[static_cast<std::size_t>(i)] ? "1;" : "0;";
    cle(c, v);
  }
  template <std::size_t N>
  void booleens(const char* c, const std::array<bool, N>& v) {
    QByteArray t;
    for (std::size_t i = 0; i < N; ++i) {
      // Separated by one blank and with none at the end: the reader splits at each blank and wants
      // exactly N words.
      if (i > 0) t += ' ';
      t += v[i] ? "TRUE" : "FALSE";
    }
    cle(c, t);
  }
  // Rows of samples, one column per array; no rows without a column.
  void lignesEchantillons(const std::vector<const TArrayOfSingle*>& colonnes, std::int64_t nbLignes) {
    if (colonnes.empty()) return;
    for (std::int64_t k = 0; k < nbLignes; ++k) {
      QByteArray l;
      for (std::size_t i = 0; i < colonnes.size(); ++i) {
        if (i > 0) l += '\t';
        const TArrayOfSingle& a = *colonnes[i];
        // A column shorter than the others is filled with 0 so that each row keeps its full number
        // of values.
        l += TexteEchantillonPm(static_cast<std::size_t>(k) < a.size() ? a[static_cast<std::size_t>(k)] : 0.0f);
      }
      ligne(l);
    }
  }
  void lignesFourier(const TArrayOfDouble& ampl, const TArrayOfDouble& phi, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // The doubles are narrowed to single precision before they are written, so a record read
      // back can differ slightly from the one in memory.
      ligne(TexteEchantillonPm(VersSimple(k < ampl.size() ? ampl[k] : 0.0)) + '\t' +
            TexteEchantillonPm(VersSimple(k < phi.size() ? phi[k] : 0.0)));
    }
  }
  // The modulus and phase come as separate arguments, so the caller chooses which fields to store;
  // the frequency and error code are taken from the point.
  void point(const TEBode& p, float module, float phase) {
    ligne(TextePointPm(p.fr2) + ' ' + TextePointPm(module) + ' ' + TextePointPm(phase) + ' ' + TexteEntierPm(p.err));
  }

  QByteArray sortie;
};

// Reads each field from its line, checking the key, the number and its bounds.
class TLecteurPm {
 public:
  static constexpr bool kLecture = true;

  explicit TLecteurPm(TLignesPm& l) : l_(l) {}

  // Reports the line read last. A check must therefore come after the line has been taken, or the
  // message would name the one before it.
  [[noreturn]] void echec(const QString& texte) const { throw TErreurLecturePm(l_.numero(), texte); }

  // A section or series line: any line that begins with "=".
  void section(const char*) {
    if (!l_.prochaineEstSection()) {
      // The wrong line is taken first so that the error bears its number; at the end of the file
      // suivante() throws its own error instead.
      l_.suivante();
      echec(TexteAnnexe(TAnnexe::PmSectionAttendue));
    }
    l_.suivante();
  }
  void serie(int) { section(nullptr); }
  // Nothing may follow the last value but empty lines.
  void fin() {
    while (!l_.fini())
      if (!SansBlancsPm(l_.suivante()).isEmpty()) echec(TexteAnnexe(TAnnexe::PmFinDonnees));
  }
  // The value of the next keyed line (section lines passed over); its key must be `c`.
  QByteArray cle(const char* c) {
    // Takes exactly one line. A key alone gives an empty value; otherwise a blank must follow the
    // key, so that a longer key with the same beginning is refused.
    const QByteArray ligne = l_.suivante();
    const QByteArray attendue(c);
    if (ligne == attendue) return {};
    if (!ligne.startsWith(attendue + ' '))
      echec(TexteErreurPm(TAnnexe::PmCleAttendue, {QString::fromLatin1(c)}));
    return ligne.mid(attendue.size() + 1);
  }
  void entier64(const char* c, std::int64_t& v, std::int64_t min, std::int64_t max) {
    const QByteArray t = cle(c);
    std::int64_t x = 0;
    // A key without a value stands for 0.
    if (!SansBlancsPm(t).isEmpty() && !LitEntier64Pm(t, x))
      echec(TexteErreurPm(TAnnexe::PmPasEntier, {QString::fromLatin1(t.left(40))}));
    // Both bounds are allowed values. The field is assigned only after the checks, so a refused
    // number leaves it unchanged.
    if (x < min || x > max)
      echec(TexteErreurPm(TAnnexe::PmHorsLimites, {QString::fromLatin1(c), x, min, max}));
    v = x;
  }
  void entier(const char* c, std::int32_t& v, std::int64_t min = std::numeric_limits<std::int32_t>::min(),
              std::int64_t max = std::numeric_limits<std::int32_t>::max()) {
    // Read in 64 bits first, so that 3000000000 is refused as out of bounds instead of wrapping
    // round to a negative number.
    std::int64_t x = 0;
    entier64(c, x, min, max);
    v = static_cast<std::int32_t>(x);
  }
  void reel(const char* c, double& v) {
    const QByteArray t = cle(c);
    if (!LitReelPm(t, v)) echec(TexteErreurPm(TAnnexe::PmPasNombre, {QString::fromLatin1(t.left(40))}));
  }
  void simple(const char* c, float& v) {
    double x = 0;
    reel(c, x);
    // A finite value beyond the range of float, such as 1e39, is refused, as its conversion would
    // be undefined. Infinities and NaN pass through when LitReelPm accepts them.
    if (std::isfinite(x) && std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max()))
      echec(TexteErreurPm(TAnnexe::PmSimplePrecision, {QString::fromLatin1(c)}));
    v = static_cast<float>(x);
  }
  // Anything other than exactly "TRUE" reads as false, without an error.
  void booleen(const char* c, bool& v) { v = cle(c) == "TRUE"; }
  void texte(const char* c, QString& v) { v = platform::fromWindows1252(cle(c)); }
  void couleur(const char* c, platform::TColor& v) { entier(c, v); }
  // n elements, each below `borne`, no element twice.
  void liste(const char* c, TArrayOfInteger& l, std::int32_t n, std::int32_t borne) {
    // The text is eaten from the front, one element per turn. With n = 3 and borne = 4, "2;0;3;"
    // is accepted, "2;2;1;" fails at element 1 as a duplicate and "2;0;3;1;" fails at the end as
    // too long. The elements are stored by index, so `l` must already hold at least n of them.
    QByteArray t = cle(c);
    std::set<std::int32_t> vus;
    for (std::int32_t i = 0; i < n; ++i) {
      const qsizetype p = t.indexOf(';');
      if (p < 0) echec(TexteErreurPm(TAnnexe::PmListeCourte, {QString::fromLatin1(c), n}));
      std::int64_t x = 0;
      if (!LitEntier64Pm(t.left(p), x) || x < 0 || x >= borne || !vus.insert(static_cast<std::int32_t>(x)).second)
        echec(TexteErreurPm(TAnnexe::PmElementInvalide, {i, QString::fromLatin1(c)}));
      l[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(x);
      t.remove(0, p + 1);
    }
    if (!SansBlancsPm(t).isEmpty()) echec(TexteErreurPm(TAnnexe::PmListeLongue, {QString::fromLatin1(c), n}));
  }
  void drapeaux(const char* c, std::vector<bool>& l, std::int32_t n) {
    QByteArray t = cle(c);
    for (std::int32_t i = 0; i < n; ++i) {
      const qsizetype p = t.indexOf(';');
      // A missing ";" gives an empty element, which the next test refuses together with any value
      // other than 0 and 1.
      const QByteArray e = p < 0 ? QByteArray() : t.left(p);
      if (e != "0" && e != "1") echec(TexteErreurPm(TAnnexe::PmIndicateurs, {QString::fromLatin1(c), n}));
      l[static_cast<std::size_t>(i)] = e == "1";
      t.remove(0, p + 1);
    }
    if (!SansBlancsPm(t).isEmpty()) echec(TexteErreurPm(TAnnexe::PmListeLongue, {QString::fromLatin1(c), n}));
  }
  template <std::size_t N>
  void booleens(const char* c, std::array<bool, N>& v) {
    // Two blanks in a row produce an empty word and so a wrong count, which is refused.
    const QList<QByteArray> mots = cle(c).split(' ');
    if (static_cast<std::size_t>(mots.size()) != N)
      echec(TexteErreurPm(TAnnexe::PmValeurs, {QString::fromLatin1(c), N}));
    for (std::size_t i = 0; i < N; ++i) v[i] = mots[static_cast<qsizetype>(i)] == "TRUE";
  }
  // A count of items of at least `lignes` lines and `octets` bytes each must fit what is left.
  // A count read from the file: not negative (`negatif` says so), and no more items than the
  // lines and bytes left can hold (`manquants` says so).
  void verifieCompte(std::int64_t n, std::int64_t lignes, std::int64_t octets, TAnnexe negatif, TAnnexe manquants) const {
    // To be called before any memory is sized from a count in the file: a damaged count of
    // billions then ends in a message instead of a huge allocation.
    if (n < 0) echec(TexteAnnexe(negatif));
    if (n == 0) return;
    const auto restantes = static_cast<std::int64_t>(l_.lignesRestantes());
    const auto restants = static_cast<std::int64_t>(l_.octetsRestants());
    // Divides what is left instead of multiplying n, which could overflow. With 100 lines left and
    // 2 lines per item, at most 50 items pass. The max() keeps a size of 0 from dividing by zero.
    if (n > restantes / std::max<std::int64_t>(lignes, 1) || n > restants / std::max<std::int64_t>(octets, 1))
      echec(TexteErreurPm(manquants, {n}));
  }
  void lignesEchantillons(const std::vector<TArrayOfSingle*>& colonnes, std::int64_t nbLignes) {
    if (nbLignes == 0) return;
    if (colonnes.empty()) echec(TexteAnnexe(TAnnexe::PmSansSerie));
    // Every row holds one value and one separator per series.
    verifieCompte(nbLignes, 1, 2 * static_cast<std::int64_t>(colonnes.size()), TAnnexe::PmEchantillonsNegatif,
                  TAnnexe::PmEchantillonsManquants);
    // Sized only after the count has been accepted; the loop below then stores by index.
    for (TArrayOfSingle* c : colonnes) c->assign(static_cast<std::size_t>(nbLignes), 0.0f);
    for (std::int64_t k = 0; k < nbLignes; ++k) {
      const QList<QByteArray> valeurs = l_.suivante().split('\t');
      if (static_cast<std::size_t>(valeurs.size()) != colonnes.size())
        echec(TexteErreurPm(TAnnexe::PmLigneEchantillons, {valeurs.size(), colonnes.size()}));
      for (std::size_t i = 0; i < colonnes.size(); ++i)
        (*colonnes[i])[static_cast<std::size_t>(k)] = valeurSimple(valeurs[static_cast<qsizetype>(i)]);
    }
  }
  void lignesFourier(TArrayOfDouble& ampl, TArrayOfDouble& phi, std::int32_t n) {
    // The shortest component line has 4 bytes: two one-digit numbers, a tab and a line feed.
    verifieCompte(n, 1, 4, TAnnexe::PmComposantesNegatif, TAnnexe::PmComposantesManquantes);
    ampl.assign(static_cast<std::size_t>(n), 0.0);
    phi.assign(static_cast<std::size_t>(n), 0.0);
    for (std::int32_t i = 0; i < n; ++i) {
      const QList<QByteArray> v = l_.suivante().split('\t');
      if (v.size() != 2) echec(TexteAnnexe(TAnnexe::PmComposanteFourier));
      ampl[static_cast<std::size_t>(i)] = valeurSimple(v[0]);
      phi[static_cast<std::size_t>(i)] = valeurSimple(v[1]);
    }
  }
  // A point line, read as it stands: frequency, modulus, phase and error code.
  void point(TEBode& p, float& module, float& phase) {
    // The split at single blanks must give exactly four parts. The error code is read in 64 bits
    // and checked against the 32-bit range before it is narrowed.
    const QList<QByteArray> v = l_.suivante().split(' ');
    std::int64_t err = 0;
    if (v.size() != 4 || !LitEntier64Pm(v[3], err) || err < std::numeric_limits<std::int32_t>::min() ||
        err > std::numeric_limits<std::int32_t>::max())
      echec(TexteAnnexe(TAnnexe::PmPoint));
    p.fr2 = valeurSimple(v[0]);
    module = valeurSimple(v[1]);
    phase = valeurSimple(v[2]);
    p.err = static_cast<std::int32_t>(err);
  }

 private:
  // The same range rule as simple(), for numbers that stand in rows without a key.
  float valeurSimple(const QByteArray& t) const {
    double x = 0;
    if (!LitReelPm(t, x) || (std::isfinite(x) && std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())))
      echec(TexteErreurPm(TAnnexe::PmPasNombre, {QString::fromLatin1(t.left(40))}));
    return static_cast<float>(x);
  }

  TLignesPm& l_;
};

// ---- What the file does not carry ------------------------------------------------------------

void AppliqueUnitePhasePm(TDonnees& d) {
  // The factor turns radians into the displayed unit: 3.14159 times 57.29578 gives 180. Any other
  // value of UnitePhase leaves the factor and text already in the record.
  if (d.UnitePhase == 0) {
    d.coPhaseDo = 1;
    d.sUPhase = QStringLiteral("rad");
  } else if (d.UnitePhase == 1) {
    d.coPhaseDo = 57.29578f;
    d.sUPhase = QStringLiteral("°");
  }
}

// The legend lists hold positions in the list of selected series: every selected one.
void ListeLegendesPm(TArrayOfInteger& l, std::int32_t& nb, std::int32_t nbSelection) {
  nb = nbSelection;
  l.resize(static_cast<std::size_t>(nbSelection));
  // With 3 selected series the list is 0, 1, 2: positions in the selection, not series numbers.
  for (std::int32_t i = 0; i < nbSelection; ++i) l[static_cast<std::size_t>(i)] = i;
}

// The phase flag of a Bode or impedance series is not in the file. The sweep sets it once three
// valid points have followed a valid one; the stored points give it back by the same run.
template <typename Points>
bool CourbePhaseDessineePm(const Points& points) {
  constexpr int kSuccessifs = 3;
  int suite = -1;  // valid points that followed a valid one
  for (const auto& p : points) {
    // Starting from -1, four valid points in a row give 0, 1, 2, 3 and so true. An error starts
    // the run again: three valid points, an error and three valid points give false.
    suite = p.err == 0 ? suite + 1 : -1;
    if (suite >= kSuccessifs) return true;
  }
  return false;
}

// Completes the record for its general mode once the fields are read. It uses the sweep index, the
// selection lists and the counts without checking them, so they must have been bounded while
// reading.
void DerivePm(TDonnees& d) {
  switch (d.modeGeneral) {
    case 0:
    case 1: {
      d.balayageDo = TableBalayages[static_cast<std::size_t>(d.idxBalayageDo)];
      const std::int64_t n = d.nbPtsDo[0];
      d.nbPtsDo[1] = 0;
      // Index of the last sample; the whole record is treated as one frame of n samples, with the
      // second one empty.
      d.ptFront = static_cast<std::int32_t>(n - 1);
      d.trame = d.trameADess = d.trameAMemo = 0;
      d.nbPtsTrame1 = {static_cast<std::int32_t>(n), 0};
      d.BalXYDispoDo = true;
      // All positions are cleared before the selection is walked: with VD = {2, 0}, series 2 gets
      // position 0, series 0 gets position 1 and the others keep -1.
      for (auto& s : d.VM) s.posVD = -1;
      for (std::int32_t i = 0; i < d.nbVD; ++i) d.VM[static_cast<std::size_t>(d.VD[static_cast<std::size_t>(i)])].posVD = i;
      ListeLegendesPm(d.LDX, d.nbLDX, d.nbVD);
      return;
    }
    case 2: {
      if (d.TypeSpectre == 0) {
        d.fourierDispoDo = false;
        ListeLegendesPm(d.LDS, d.nbLDS, d.nbCDS);
      } else {
        d.fourierDispoDo = true;
        d.nbLDS = 0;
        d.LDS.clear();
      }
      for (auto& s : d.VMS) {
        s.posVD = -1;
        // The spectra are not taken from the file: the arrays are sized here and computed again by
        // the call further down.
        s.SPAmpl.assign(static_cast<std::size_t>(d.nbEchDo), 0.0);
        s.SPPhiX.assign(static_cast<std::size_t>(d.nbEchDo), 0.0);
      }
      for (std::int32_t i = 0; i < d.nbCDS; ++i) d.VMS[static_cast<std::size_t>(d.CDS[static_cast<std::size_t>(i)])].posVD = i;
      // A stored record holds its samples in frame 0.
      d.trame = d.trameADess = 0;
      // Receives nothing but the record, so the frame, the positions and the array sizes have to
      // be set before it.
      AlgoFFTDMVMS(d);
      d.spectreDispoDo = true;
      return;
    }
    case 3: {
      AppliqueUnitePhasePm(d);
      for (std::int32_t i = 0; i < d.nbCourbesBode; ++i) {
        TSerieBode& s = d.CMB[static_cast<std::size_t>(i)];
        for (TEBode& p : s.VBode) {
          // The gain, real part and imaginary part follow from the modulus and phase: tr = 10
          // gives 20 dB, and tr = 0 gives minus infinity. The phase is in radians here, whatever
          // the unit chosen for display.
          p.db = 20.0f * std::log10(p.tr);
          p.TrRe = p.tr * std::cos(p.phi);
          p.TrIm = p.tr * std::sin(p.phi);
        }
        s.kMinB = s.kMinR = 0;
        // An empty series gets -1 as its last index, below the first one, so a loop from first to
        // last does nothing.
        s.kMaxB = s.kMaxR = s.nbVBode - 1;
        s.CourbePhaseDessinee = CourbePhaseDessineePm(s.VBode);
        s.posCDB = -1;
        s.sEnteteBase = s.sEnteteCMB;
      }
      for (std::int32_t i = 0; i < d.nbCDB; ++i) d.CMB[static_cast<std::size_t>(d.CDB[static_cast<std::size_t>(i)])].posCDB = i;
      ListeLegendesPm(d.LDB, d.nbLDB, d.nbCDB);
      // The places beyond the selection are filled with -1: 5 curves of which 2 are selected give
      // 0, 1, -1, -1, -1.
      d.LDB.resize(static_cast<std::size_t>(d.nbCourbesBode), -1);
      d.ANBCourbesBode = d.ANbCDB = 0;
      d.dernCMBMAJ = d.dernCDBMAJ = d.nbCourbesBode;
      d.BodeDispoDo = true;
      return;
    }
    case 4: {
      AppliqueUnitePhasePm(d);
      for (std::int32_t i = 0; i < d.nbCourbesZ; ++i) {
        TSerieZ& s = d.CMZ[static_cast<std::size_t>(i)];
        for (TEZ& p : s.VZ) {
          // The same derivation as for Bode, with a plain logarithm: ZZ = 1000 gives 3.
          p.LogZZ = std::log10(p.ZZ);
          p.ReZ = p.ZZ * std::cos(p.PhiZ);
          p.ImZ = p.ZZ * std::sin(p.PhiZ);
        }
        s.kMinB = s.kMinR = 0;
        s.kMaxB_ = s.kMaxR = s.nbVZ - 1;
        s.CourbePhaseDessinee = CourbePhaseDessineePm(s.VZ);
        s.posCDZ = -1;
        s.sEnteteBase = s.sEnteteCMZ;
      }
      for (std::int32_t i = 0; i < d.nbCDZ; ++i) d.CMZ[static_cast<std::size_t>(d.CDZ[static_cast<std::size_t>(i)])].posCDZ = i;
      ListeLegendesPm(d.LDZ, d.nbLDZ, d.nbCDZ);
      d.LDZ.resize(static_cast<std::size_t>(d.nbCourbesZ), -1);
      d.ANbCourbesZ = d.ANbCDZ = 0;
      d.dernCMZMAJ = d.dernCDZMAJ = d.nbCourbesZ;
      d.ZDispoDo = true;
      return;
    }
    default: return;
  }
}

QString MessageFormatPm() { return FormateTexte(TextesUI[810], {QStringLiteral("\r\n")}); }

}  // namespace

// ---- Screen settings --------------------------------------------------------------------------

TEcranFichierPm EcranFichierPm(const TEcranOscillo& ecran, int modeGeneral) {
  // The file has room for one pair of division numbers, so the mode decides which of the screen's
  // two pairs it stands for. AppliqueEcranFichierPm makes the same choice in the other direction.
  TEcranFichierPm e;
  if (modeGeneral <= 1) {
    e.idxNbDivVert = ecran.indexNbDivV_BalXY;
    e.nbDivHor = ecran.nbDivHO;
  } else {
    e.idxNbDivVert = ecran.indexNbDivV_Spec;
    e.nbDivHor = ecran.nbDivSpec_h;
  }
  // The ranges are copied in every mode, even those that do not use them; CopiePlagesFichierPm
  // later takes back only the set that belongs to the record's mode.
  e.fg1BodeZ = ecran.fg1BodeZ, e.fg2BodeZ = ecran.fg2BodeZ;
  e.gg1 = ecran.gg1, e.gg2 = ecran.gg2, e.Trg1 = ecran.Trg1, e.Trg2 = ecran.Trg2;
  e.phaseG1 = ecran.phaseG1, e.phaseG2 = ecran.phaseG2;
  e.ReNyqG1 = ecran.ReNyqG1, e.ReNyqG2 = ecran.ReNyqG2, e.ImagNyqG1 = ecran.ImagNyqG1, e.ImagNyqG2 = ecran.ImagNyqG2;
  e.ReZ1 = ecran.ReZ1, e.ReZ2 = ecran.ReZ2, e.ImZ1 = ecran.ImZ1, e.ImZ2 = ecran.ImZ2;
  e.ModZ1 = ecran.ModZ1, e.ModZ2 = ecran.ModZ2, e.Z1Ut = ecran.Z1Ut, e.Z2Ut = ecran.Z2Ut;
  e.LogZ1Ut = ecran.LogZ1Ut, e.LogZ2Ut = ecran.LogZ2Ut, e.PhiZ1 = ecran.PhiZ1, e.PhiZ2 = ecran.PhiZ2;
  e.ReNyqZ1Ut = ecran.ReNyqZ1Ut, e.ReNyqZ2Ut = ecran.ReNyqZ2Ut;
  e.ImNyqZ1Ut = ecran.ImNyqZ1Ut, e.ImNyqZ2Ut = ecran.ImNyqZ2Ut;
  return e;
}

namespace {

// The Bode or impedance ranges of the file on a screen, with the phase unit of the record.
void CopiePlagesFichierPm(TEcranOscillo& ecran, const TEcranFichierPm& e, const TDonnees& dm) {
  ecran.fg1BodeZ = e.fg1BodeZ, ecran.fg2BodeZ = e.fg2BodeZ;
  // The phase unit comes from the record, not from the file's screen settings, so DerivePm must
  // have set it first.
  ecran.coPhaseE = dm.coPhaseDo;
  ecran.sUPhaseE = dm.sUPhase;
  if (dm.modeGeneral == 3) {
    ecran.gg1 = e.gg1, ecran.gg2 = e.gg2, ecran.Trg1 = e.Trg1, ecran.Trg2 = e.Trg2;
    ecran.phaseG1 = e.phaseG1, ecran.phaseG2 = e.phaseG2;
    ecran.ReNyqG1 = e.ReNyqG1, ecran.ReNyqG2 = e.ReNyqG2, ecran.ImagNyqG1 = e.ImagNyqG1, ecran.ImagNyqG2 = e.ImagNyqG2;
  } else {
    ecran.ReZ1 = e.ReZ1, ecran.ReZ2 = e.ReZ2, ecran.ImZ1 = e.ImZ1, ecran.ImZ2 = e.ImZ2;
    ecran.ModZ1 = e.ModZ1, ecran.ModZ2 = e.ModZ2, ecran.Z1Ut = e.Z1Ut, ecran.Z2Ut = e.Z2Ut;
    ecran.LogZ1Ut = e.LogZ1Ut, ecran.LogZ2Ut = e.LogZ2Ut, ecran.PhiZ1 = e.PhiZ1, ecran.PhiZ2 = e.PhiZ2;
    ecran.ReNyqZ1Ut = e.ReNyqZ1Ut, ecran.ReNyqZ2Ut = e.ReNyqZ2Ut;
    ecran.ImNyqZ1Ut = e.ImNyqZ1Ut, ecran.ImNyqZ2Ut = e.ImNyqZ2Ut;
  }
}

// The Bode or impedance diagrams of the record laid out on a screen whose ranges are set.
void DimensionneDiagrammesFichierPm(TEcranOscillo& ecran, float propZZ_Phase, const TDonnees& dm) {
  if (dm.modeGeneral == 3) {
    ecran.dimensionnementBode(dm.ModesBode[0], dm.ModesBode[1], dm.ModesBode[2], dm.ModesBode[3], dm.typeEchBodeGain,
                              dm.typeEchBodeZFreq);
  } else {
    // Works from the ranges now on the screen, so CopiePlagesFichierPm has to run before this. The
    // share between modulus and phase is an argument because a secondary screen takes it from the
    // main graph.
    ecran.PrepareQuadZHorZ(ecran.Z1Ut, ecran.Z2Ut, ecran.LogZ1Ut, ecran.LogZ2Ut, ecran.PhiZ1, ecran.PhiZ2, propZZ_Phase,
                           dm.typeEchZZ);
    ecran.dimensionnementZ(dm.ModesZ[0], dm.ModesZ[1], dm.ModesZ[2], dm.ModesZ[3], dm.ModesZ[4], dm.typeEchBodeZFreq,
                           dm.typeEchZZ);
  }
}

bool ModeDiagrammes(const TDonnees& dm) { return dm.modeGeneral == 3 || dm.modeGeneral == 4; }

}  // namespace

// Puts the settings of a file on the main screen. The order counts: divisions, then ranges, then
// the frequency grid and the Nyquist options, and the layout last because it draws on all of them.
void AppliqueEcranFichierPm(TEcranOscillo& ecran, const TEcranFichierPm& e, const TDonnees& dm) {
  if (dm.modeGeneral <= 1)
    ecran.setNbDiv_BalXY(e.idxNbDivVert, e.nbDivHor);
  else if (dm.modeGeneral <= 4)
    // The two numbers are the spectrum's pair in the spectrum, Bode and impedance files alike.
    ecran.setNbDiv_Spec(e.idxNbDivVert, e.nbDivHor);
  // The two zoom fields express the same scale, 100 and 1.0, and are reset together.
  ecran.ZoomIndexO = 100;
  ecran.zoomO = 1.0f;
  if (!ModeDiagrammes(dm)) return;
  CopiePlagesFichierPm(ecran, e, dm);
  ecran.PrepareQuadBodeZV(e.fg1BodeZ, e.fg2BodeZ);
  if (dm.modeGeneral == 3) {
    ecran.NyquistOrtho = dm.NyquistOrtho;
    ecran.voirPointCritiqueE = dm.voirPointCritiqueX;
  } else {
    ecran.NyquistZOrtho = dm.ZNyquistOrtho;
  }
  DimensionneDiagrammesFichierPm(ecran, ecran.propZZ_Phase, dm);
}

// Does for a secondary screen what AppliqueEcranFichierPm does for the main one, but in the Bode
// and impedance modes only. The frequency range and the modulus-to-phase share are read from
// `graphe`, which must therefore be set up first. The zoom and the Nyquist scaling of the
// secondary screen are left alone.
void AppliqueEcranAnnexeFichierPm(TEcranOscillo& ecran, const TEcranOscillo& graphe, const TEcranFichierPm& e,
                                  const TDonnees& dm, bool pointCritique) {
  if (!ModeDiagrammes(dm)) return;
  ecran.setNbDiv_Spec(e.idxNbDivVert, e.nbDivHor);
  CopiePlagesFichierPm(ecran, e, dm);
  ecran.PrepareQuadBodeZV(graphe.fg1BodeZ, graphe.fg2BodeZ);
  // The critical point is an option of the caller here: when it is not asked for, the screen keeps
  // its own setting.
  if (dm.modeGeneral == 3 && pointCritique) ecran.voirPointCritiqueE = dm.voirPointCritiqueX;
  DimensionneDiagrammesFichierPm(ecran, graphe.propZZ_Phase, dm);
}

// ---- Writing and reading ------------------------------------------------------------------------

QByteArray TexteFichierPm(const TDonnees& dm, const TEcranFichierPm& ecran) {
  TEcrivainPm v;
  // The identification and the three fields before the body must stay in the order in which
  // LitFichierPm reads them. The mode comes before the body, so that it is known when the rest is
  // read.
  v.ligne(kIdentificationFichierPm);
  v.reel("HEURE_ACQ", dm.heureAcq);
  v.texte("CENTRALE", dm.nomCentraleDo);
  v.entier("MODE_GENERAL", dm.modeGeneral);
  fichier_pm::CorpsPm(v, dm, ecran);
  return v.sortie;
}

QString EnregistrerFichierPm(const QString& chemin, const TDonnees& dm, const TEcranFichierPm& ecran) {
  QSaveFile fichier(chemin);
  // Unbuffered: a write that the disk takes only in part is seen here, not lost in a flush.
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fichier.errorString();
  const QByteArray texte = TexteFichierPm(dm, ecran);
  if (fichier.write(texte) != texte.size()) {
    const QString erreur = fichier.errorString();
    // Drops the temporary file, so that a file already saved under this name survives a full disk.
    fichier.cancelWriting();
    return erreur.isEmpty() ? TexteAnnexe(TAnnexe::EcritureIncomplete) : erreur;
  }
  // Only here does the new text take the place of the old file.
  if (!fichier.commit()) return fichier.errorString();
  return {};
}

TLecturePm LitFichierPm(const QByteArray& octets, const TDonnees& actuel) {
  TLecturePm r;
  TLignesPm lignes(octets);
  // The first line must match the identification in full; otherwise the text is refused before any
  // field is read.
  if (lignes.fini() || lignes.suivante() != kIdentificationFichierPm) {
    r.erreur = MessageFormatPm();
    return r;
  }
  TLecteurPm v(lignes);
  // Works on a copy of the current record: fields that the file does not set keep their present
  // values, and a failure halfway leaves `actuel` untouched.
  TDonnees d = actuel;
  try {
    v.reel("HEURE_ACQ", d.heureAcq);
    // LitReelPm may let an infinity or NaN through, and neither can stand for a date.
    if (!std::isfinite(d.heureAcq)) v.echec(TexteAnnexe(TAnnexe::PmDate));
    v.texte("CENTRALE", d.nomCentraleDo);
    v.entier("MODE_GENERAL", d.modeGeneral);
    fichier_pm::CorpsPm(v, d, r.ecran);
    v.fin();
  } catch (const TErreurLecturePm& e) {
    // Handles reading errors only; another exception, such as a failed allocation, goes on to the
    // caller. The settings already read into r.ecran stay there, so `reussie` must be tested
    // before the result is used.
    r.erreur = MessageFormatPm() + QStringLiteral("\r\n") + FormateTexte(TexteAnnexe(TAnnexe::PmLigne), {e.ligne(), e.texte()});
    return r;
  }
  // Left until the whole text has been accepted, because it indexes the series with the lists and
  // counts just read.
  DerivePm(d);
  r.dm = std::move(d);
  r.reussie = true;
  return r;
}

TLecturePm LitFichierPm(const QString& chemin, const TDonnees& actuel) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) {
    TLecturePm r;
    r.erreur = fichier.errorString();
    return r;
  }
  // The bytes are a temporary that lives until the call returns, which is long enough for the line
  // list that refers to them.
  return LitFichierPm(fichier.readAll(), actuel);
}
