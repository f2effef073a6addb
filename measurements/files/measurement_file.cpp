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
#include "foundation/numbers.h"
#include "foundation/text_template.h"
#include "platform/windows1252.h"
#include "scope/acquisition/spectrum_calculations.h"
#include "scope/screen/scope_screen.h"
#include "scope/window/time_base.h"

namespace {

constexpr int kChampsSerieBalayage = 19;
constexpr int kChampsSerieSpectre = 19;
constexpr int kChampsSerieBodeZ = 19;  // SERIE .. CLCMBO and DESSINEE, without the points
// A sensitivity index beyond every unit's scale.
constexpr int kIdxSensibiliteMax = 31;
constexpr int kNbEchMax = 131072;

// ---- Number texts -------------------------------------------------------------------------------

QByteArray TexteEntierPm(std::int64_t v) { return QByteArray::number(static_cast<qlonglong>(v)); }

bool EstBlancPm(char c) { return c == ' ' || c == '\t'; }

QByteArray SansBlancsPm(const QByteArray& t) {
  qsizetype a = 0, b = t.size();
  while (a < b && EstBlancPm(t[a])) ++a;
  while (b > a && EstBlancPm(t[b - 1])) --b;
  return t.mid(a, b - a);
}

// The number grammar of the file: sign, digits, optionally "." and digits, optionally an
// exponent; at least one digit before the exponent.
bool GrammaireReelPm(const QByteArray& t) {
  qsizetype i = 0;
  const qsizetype n = t.size();
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  int chiffres = 0;
  while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++chiffres;
  }
  if (chiffres == 0) return false;
  if (i < n && (t[i] == 'E' || t[i] == 'e')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int exposant = 0;
    while (i < n && t[i] >= '0' && t[i] <= '9') ++i, ++exposant;
    if (exposant == 0) return false;
  }
  return i == n;
}

// The decimal order of magnitude of a number of the file's grammar (sign removed): the power
// of ten of its first significant digit plus one, 0 for zero.
std::int64_t OrdreDeGrandeurPm(const QByteArray& t) {
  const qsizetype e = std::max(t.indexOf('E'), t.indexOf('e'));
  const QByteArray mantisse = e < 0 ? t : t.left(e);
  std::int64_t exposant = 0;
  if (e >= 0) {
    QByteArray x = t.mid(e + 1);
    if (x.startsWith('+')) x.remove(0, 1);
    const auto r = std::from_chars(x.constData(), x.constData() + x.size(), exposant);
    if (r.ec == std::errc::result_out_of_range) exposant = x.startsWith('-') ? -(std::int64_t{1} << 40) : (std::int64_t{1} << 40);
  }
  const qsizetype point = mantisse.indexOf('.');
  const QByteArray entiere = (point < 0 ? mantisse : mantisse.left(point));
  qsizetype premier = 0;
  while (premier < entiere.size() && (entiere[premier] < '1' || entiere[premier] > '9')) ++premier;
  if (premier < entiere.size()) return static_cast<std::int64_t>(entiere.size() - premier) + exposant;
  const QByteArray fraction = point < 0 ? QByteArray() : mantisse.mid(point + 1);
  qsizetype zeros = 0;
  while (zeros < fraction.size() && fraction[zeros] == '0') ++zeros;
  if (zeros == fraction.size()) return 0;
  return -static_cast<std::int64_t>(zeros) + exposant;
}

bool LitEntier64Pm(const QByteArray& texte, std::int64_t& v) {
  QByteArray t = SansBlancsPm(texte);
  if (t.startsWith('+')) t.remove(0, 1);
  if (t.isEmpty()) return false;
  const char* debut = t.constData();
  const char* fin = debut + t.size();
  const auto r = std::from_chars(debut, fin, v);
  return r.ec == std::errc() && r.ptr == fin;
}

// ---- The line list of a file being read ---------------------------------------------------------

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

class TLignesPm {
 public:
  explicit TLignesPm(const QByteArray& octets) : octets_(octets) {
    qsizetype debut = 0;
    while (debut < octets_.size()) {
      qsizetype fin = octets_.indexOf('\n', debut);
      const qsizetype suivant = fin < 0 ? octets_.size() : fin + 1;
      if (fin < 0) fin = octets_.size();
      qsizetype finTexte = fin;
      if (finTexte > debut && octets_[finTexte - 1] == '\r') --finTexte;
      lignes_.push_back({debut, finTexte - debut});
      debut = suivant;
    }
  }
  bool fini() const { return index_ >= lignes_.size(); }
  std::size_t lignesRestantes() const { return lignes_.size() - index_; }
  qsizetype octetsRestants() const { return fini() ? 0 : octets_.size() - lignes_[index_].debut; }
  // The number of the line read last (from 1).
  qsizetype numero() const { return static_cast<qsizetype>(index_); }
  QByteArray suivante() {
    if (fini()) throw TErreurLecturePm(static_cast<qsizetype>(index_) + 1, QStringLiteral("fin du fichier inattendue"));
    const auto& l = lignes_[index_++];
    return octets_.mid(l.debut, l.longueur);
  }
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
  static constexpr bool kLecture = false;

  void ligne(const QByteArray& l) {
    sortie += l;
    sortie += "\r\n";
  }
  void section(const char* s) { ligne(s); }
  void serie(int i) { ligne("= " + TexteEntierPm(i) + "  - "); }
  void cle(const char* c, const QByteArray& valeur) { ligne(QByteArray(c) + ' ' + valeur); }
  void entier(const char* c, std::int32_t v, std::int64_t = 0, std::int64_t = 0) { cle(c, TexteEntierPm(v)); }
  void entier64(const char* c, std::int64_t v, std::int64_t = 0, std::int64_t = 0) { cle(c, TexteEntierPm(v)); }
  void reel(const char* c, double v) { cle(c, TexteReelPm(v)); }
  void simple(const char* c, float v) { cle(c, TexteReelPm(static_cast<double>(v))); }
  void booleen(const char* c, bool v) { cle(c, v ? "TRUE" : "FALSE"); }
  void texte(const char* c, const QString& v) {
    // A line break inside a text would end its line and shift every following one.
    QString t = v;
    t.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    cle(c, platform::toWindows1252(t));
  }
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
        l += TexteEchantillonPm(static_cast<std::size_t>(k) < a.size() ? a[static_cast<std::size_t>(k)] : 0.0f);
      }
      ligne(l);
    }
  }
  void lignesFourier(const TArrayOfDouble& ampl, const TArrayOfDouble& phi, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
      const auto k = static_cast<std::size_t>(i);
      ligne(TexteEchantillonPm(VersSimple(k < ampl.size() ? ampl[k] : 0.0)) + '\t' +
            TexteEchantillonPm(VersSimple(k < phi.size() ? phi[k] : 0.0)));
    }
  }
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

  [[noreturn]] void echec(const QString& texte) const { throw TErreurLecturePm(l_.numero(), texte); }

  // A section or series line: any line that begins with "=".
  void section(const char*) {
    if (!l_.prochaineEstSection()) {
      l_.suivante();
      echec(QStringLiteral("une ligne de section (« = ... ») est attendue"));
    }
    l_.suivante();
  }
  void serie(int) { section(nullptr); }
  // Nothing may follow the last value but empty lines.
  void fin() {
    while (!l_.fini())
      if (!SansBlancsPm(l_.suivante()).isEmpty()) echec(QStringLiteral("des lignes suivent la fin des données"));
  }
  // The value of the next keyed line (section lines passed over); its key must be `c`.
  QByteArray cle(const char* c) {
    const QByteArray ligne = l_.suivante();
    const QByteArray attendue(c);
    if (ligne == attendue) return {};
    if (!ligne.startsWith(attendue + ' '))
      echec(QStringLiteral("la clé « %1 » est attendue").arg(QString::fromLatin1(c)));
    return ligne.mid(attendue.size() + 1);
  }
  void entier64(const char* c, std::int64_t& v, std::int64_t min, std::int64_t max) {
    const QByteArray t = cle(c);
    std::int64_t x = 0;
    // A key without a value stands for 0.
    if (!SansBlancsPm(t).isEmpty() && !LitEntier64Pm(t, x))
      echec(QStringLiteral("« %1 » n'est pas un nombre entier").arg(QString::fromLatin1(t.left(40))));
    if (x < min || x > max)
      echec(QStringLiteral("%1 = %2 est hors des limites %3 .. %4").arg(QString::fromLatin1(c)).arg(x).arg(min).arg(max));
    v = x;
  }
  void entier(const char* c, std::int32_t& v, std::int64_t min = std::numeric_limits<std::int32_t>::min(),
              std::int64_t max = std::numeric_limits<std::int32_t>::max()) {
    std::int64_t x = 0;
    entier64(c, x, min, max);
    v = static_cast<std::int32_t>(x);
  }
  void reel(const char* c, double& v) {
    const QByteArray t = cle(c);
    if (!LitReelPm(t, v)) echec(QStringLiteral("« %1 » n'est pas un nombre").arg(QString::fromLatin1(t.left(40))));
  }
  void simple(const char* c, float& v) {
    double x = 0;
    reel(c, x);
    if (std::isfinite(x) && std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max()))
      echec(QStringLiteral("%1 dépasse la simple précision").arg(QString::fromLatin1(c)));
    v = static_cast<float>(x);
  }
  void booleen(const char* c, bool& v) { v = cle(c) == "TRUE"; }
  void texte(const char* c, QString& v) { v = platform::fromWindows1252(cle(c)); }
  void couleur(const char* c, platform::TColor& v) { entier(c, v); }
  // n elements, each below `borne`, no element twice.
  void liste(const char* c, TArrayOfInteger& l, std::int32_t n, std::int32_t borne) {
    QByteArray t = cle(c);
    std::set<std::int32_t> vus;
    for (std::int32_t i = 0; i < n; ++i) {
      const qsizetype p = t.indexOf(';');
      if (p < 0) echec(QStringLiteral("la liste %1 a moins de %2 éléments").arg(QString::fromLatin1(c)).arg(n));
      std::int64_t x = 0;
      if (!LitEntier64Pm(t.left(p), x) || x < 0 || x >= borne || !vus.insert(static_cast<std::int32_t>(x)).second)
        echec(QStringLiteral("l'élément %1 de la liste %2 n'est pas une série valable").arg(i).arg(QString::fromLatin1(c)));
      l[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(x);
      t.remove(0, p + 1);
    }
    if (!SansBlancsPm(t).isEmpty()) echec(QStringLiteral("la liste %1 a plus de %2 éléments").arg(QString::fromLatin1(c)).arg(n));
  }
  void drapeaux(const char* c, std::vector<bool>& l, std::int32_t n) {
    QByteArray t = cle(c);
    for (std::int32_t i = 0; i < n; ++i) {
      const qsizetype p = t.indexOf(';');
      const QByteArray e = p < 0 ? QByteArray() : t.left(p);
      if (e != "0" && e != "1") echec(QStringLiteral("la liste %1 n'a pas %2 indicateurs 0 ou 1").arg(QString::fromLatin1(c)).arg(n));
      l[static_cast<std::size_t>(i)] = e == "1";
      t.remove(0, p + 1);
    }
    if (!SansBlancsPm(t).isEmpty()) echec(QStringLiteral("la liste %1 a plus de %2 éléments").arg(QString::fromLatin1(c)).arg(n));
  }
  template <std::size_t N>
  void booleens(const char* c, std::array<bool, N>& v) {
    const QList<QByteArray> mots = cle(c).split(' ');
    if (static_cast<std::size_t>(mots.size()) != N)
      echec(QStringLiteral("%1 demande %2 valeurs").arg(QString::fromLatin1(c)).arg(N));
    for (std::size_t i = 0; i < N; ++i) v[i] = mots[static_cast<qsizetype>(i)] == "TRUE";
  }
  // A count of items of at least `lignes` lines and `octets` bytes each must fit what is left.
  void verifieCompte(std::int64_t n, std::int64_t lignes, std::int64_t octets, const char* quoi) const {
    if (n < 0) echec(QStringLiteral("le nombre de %1 est négatif").arg(QString::fromLatin1(quoi)));
    if (n == 0) return;
    const auto restantes = static_cast<std::int64_t>(l_.lignesRestantes());
    const auto restants = static_cast<std::int64_t>(l_.octetsRestants());
    if (n > restantes / std::max<std::int64_t>(lignes, 1) || n > restants / std::max<std::int64_t>(octets, 1))
      echec(QStringLiteral("le fichier est plus court que ses %1 %2").arg(n).arg(QString::fromLatin1(quoi)));
  }
  void lignesEchantillons(const std::vector<TArrayOfSingle*>& colonnes, std::int64_t nbLignes) {
    if (nbLignes == 0) return;
    if (colonnes.empty()) echec(QStringLiteral("des échantillons sans série"));
    // Every row holds one value and one separator per series.
    verifieCompte(nbLignes, 1, 2 * static_cast<std::int64_t>(colonnes.size()), "échantillons");
    for (TArrayOfSingle* c : colonnes) c->assign(static_cast<std::size_t>(nbLignes), 0.0f);
    for (std::int64_t k = 0; k < nbLignes; ++k) {
      const QList<QByteArray> valeurs = l_.suivante().split('\t');
      if (static_cast<std::size_t>(valeurs.size()) != colonnes.size())
        echec(QStringLiteral("la ligne d'échantillons a %1 valeurs au lieu de %2").arg(valeurs.size()).arg(colonnes.size()));
      for (std::size_t i = 0; i < colonnes.size(); ++i)
        (*colonnes[i])[static_cast<std::size_t>(k)] = valeurSimple(valeurs[static_cast<qsizetype>(i)]);
    }
  }
  void lignesFourier(TArrayOfDouble& ampl, TArrayOfDouble& phi, std::int32_t n) {
    verifieCompte(n, 1, 4, "composantes");
    ampl.assign(static_cast<std::size_t>(n), 0.0);
    phi.assign(static_cast<std::size_t>(n), 0.0);
    for (std::int32_t i = 0; i < n; ++i) {
      const QList<QByteArray> v = l_.suivante().split('\t');
      if (v.size() != 2) echec(QStringLiteral("une composante de Fourier demande deux valeurs"));
      ampl[static_cast<std::size_t>(i)] = valeurSimple(v[0]);
      phi[static_cast<std::size_t>(i)] = valeurSimple(v[1]);
    }
  }
  // A point line, read as it stands: frequency, modulus, phase and error code.
  void point(TEBode& p, float& module, float& phase) {
    const QList<QByteArray> v = l_.suivante().split(' ');
    std::int64_t err = 0;
    if (v.size() != 4 || !LitEntier64Pm(v[3], err) || err < std::numeric_limits<std::int32_t>::min() ||
        err > std::numeric_limits<std::int32_t>::max())
      echec(QStringLiteral("un point demande une fréquence, un module, une phase et un code d'erreur"));
    p.fr2 = valeurSimple(v[0]);
    module = valeurSimple(v[1]);
    phase = valeurSimple(v[2]);
    p.err = static_cast<std::int32_t>(err);
  }

 private:
  float valeurSimple(const QByteArray& t) const {
    double x = 0;
    if (!LitReelPm(t, x) || (std::isfinite(x) && std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())))
      echec(QStringLiteral("« %1 » n'est pas un nombre").arg(QString::fromLatin1(t.left(40))));
    return static_cast<float>(x);
  }

  TLignesPm& l_;
};

// The colour of a series: written as an integer.
void CouleurPm(TEcrivainPm& v, const char* c, platform::TColor x) { v.entier(c, x); }
void CouleurPm(TLecteurPm& v, const char* c, platform::TColor& x) { v.couleur(c, x); }

// Resizes a list while reading (new elements start at zero, the others stay).
template <class V, class T>
void TaillePm(T& tableau, std::int64_t n) {
  if constexpr (V::kLecture) tableau.resize(static_cast<std::size_t>(n));
}

template <class V>
void VerifiePm(V& v, std::int64_t n, std::int64_t lignes, std::int64_t octets, const char* quoi) {
  if constexpr (V::kLecture) v.verifieCompte(n, lignes, octets, quoi);
}

// ---- The field list, one function per general mode --------------------------------------------

template <class V, class D, class E>
void BalayageXYPm(V& v, D& d, E& e) {
  v.section("= ECRAN =");
  v.entier("IDX_NB_DIV_VERT", e.idxNbDivVert, 0, 3);
  v.entier("NB_DIV_HOR", e.nbDivHor, 1, 100);
  v.section("= STRUCTURES =");
  v.entier("NBVM", d.nbVM, 0, std::numeric_limits<std::int32_t>::max());
  VerifiePm(v, d.nbVM, kChampsSerieBalayage, 4 * kChampsSerieBalayage, "séries");
  TaillePm<V>(d.VM, d.nbVM);
  v.entier("NBVD", d.nbVD, 0, d.nbVM);
  TaillePm<V>(d.VD, d.nbVD);
  v.liste("VD", d.VD, d.nbVD, d.nbVM);
  v.entier("ABSCISSE", d.VoieAbsDo, -1, std::max(d.nbVM - 1, 0));
  v.section("= ACQUISITION =");
  v.entier64("NBPTS", d.nbPtsDo[0], 0, std::numeric_limits<std::int32_t>::max());
  v.reel("DUREE_TOTALE", d.dureeTotaleDo);
  v.reel("DT", d.dtDo);
  v.entier64("NDT", d.ndtDo, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  v.reel("DTPRETRIG", d.dtPretrigDo);
  v.section("= PARAMETRES_OSCILLOGRAMME =");
  v.entier("IDX_BALAYAGE", d.idxBalayageDo, 0, static_cast<std::int64_t>(TableBalayages.size()) - 1);
  v.entier("VOIE_QUAD_BAL", d.voieQuadrilleeBal, -1, std::max(d.nbVM - 1, 0));
  v.entier("VOIE_QUAD_XY", d.voieQuadrilleeXY, -1, std::max(d.nbVM - 1, 0));
  v.reel("DECAL_BAL", d.decalBalDo);
  v.simple("INCERT_T_ECH", d.incertTEch);
  v.section("= SERIES =");
  for (std::int32_t i = 0; i < d.nbVM; ++i) {
    auto& s = d.VM[static_cast<std::size_t>(i)];
    v.serie(i);
    v.entier("IDX_SENS", s.idxSensibVM, 0, kIdxSensibiliteMax);
    v.texte("ENTETE0", s.sEnteteBase);
    v.texte("ENTETE1", s.sEnteteVMX);
    v.simple("MULT", s.multVM);
    v.simple("MAX", s.max);
    v.simple("MIN", s.min);
    v.texte("UNITE", s.sUniteVM);
    CouleurPm(v, "CLVMO", s.clVMO);
    CouleurPm(v, "CLVMG", s.clVMG);
    v.entier("IDX_CL", s.idxClVM);
    v.simple("SENS.", s.sensVM);
    v.texte("SSENS.", s.sSensVM);
    v.simple("CAL", s.calVM);
    v.booleen("DESSINEE", s.dessinee);
    v.simple("POS_VERT", s.posVertVM);
    v.entier("INV.", s.inversionVM);
    v.entier("POS_VD", s.posVD);
    v.simple("INCERT_ECH", s.incertEchVM);
    v.simple("DECAL", s.decalVM);
  }
  v.section("= DONNEES =");
  using TColonne = std::conditional_t<V::kLecture, TArrayOfSingle*, const TArrayOfSingle*>;
  std::vector<TColonne> colonnes;
  for (std::int32_t i = 0; i < d.nbVM; ++i) colonnes.push_back(&d.VM[static_cast<std::size_t>(i)].tvA[0]);
  v.lignesEchantillons(colonnes, d.nbPtsDo[0]);
}

template <class V, class D, class E>
void SpectrePm(V& v, D& d, E& e) {
  v.section("= ECRAN =");
  v.entier("IDX_NB_DIV_VERT", e.idxNbDivVert, 0, 3);
  v.entier("NB_DIV_HOR", e.nbDivHor, 1, 100);
  v.section("= STRUCTURES =");
  v.entier("MODE_SPECTRE", d.ModeSpectre);
  v.entier("MODE_SPECTRE2", d.modeSpectre2);
  v.entier("NBVMS", d.nbVMS, 0, std::numeric_limits<std::int32_t>::max());
  VerifiePm(v, d.nbVMS, kChampsSerieSpectre, 4 * kChampsSerieSpectre, "séries");
  v.entier("NBCDS", d.nbCDS, 0, d.nbVMS);
  v.entier("NBSSD", d.nbSSD, 0, std::numeric_limits<std::int32_t>::max());
  VerifiePm(v, d.nbSSD, 1, 2, "indicateurs");
  TaillePm<V>(d.VMS, d.nbVMS);
  TaillePm<V>(d.CDS, d.nbCDS);
  TaillePm<V>(d.SSD_, d.nbSSD);
  v.liste("CDS", d.CDS, d.nbCDS, d.nbVMS);
  v.drapeaux("SSD", d.SSD_, d.nbSSD);
  v.entier("TYPE_SPECTRE", d.TypeSpectre, 0, 1);
  v.entier("MODE_DESSIN_SPECTRE", d.ModeDessinSpectre);
  v.entier("MODE_NORME_COURBE", d.ModeNormeCourbe);
  v.simple("NORMECCOM", d.normeCComDo);
  v.entier64("NBPTS", d.nbPtsDoS, 0, std::numeric_limits<std::int32_t>::max());
  v.reel("DUREE_TOTALE", d.dureeTotaleDoSX);
  v.reel("DT", d.dtDoS);
  v.entier64("NDT", d.ndtDoS, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  v.entier("IDX_RES_SPECTRE", d.idxResSpectreDo);
  v.entier("IDX_ECH_SPECTRE", d.idxEchFreqSPEC_LIN_Do);
  v.entier("NB_ECH", d.nbEchDo, 0, kNbEchMax);
  if constexpr (V::kLecture) {
    // The spectra are computed again from the samples: a transform size, unless there is no series.
    const bool puissanceDeDeux = d.nbEchDo >= 2 && (d.nbEchDo & (d.nbEchDo - 1)) == 0;
    if (!puissanceDeDeux && !(d.nbEchDo == 0 && d.nbVMS == 0))
      v.echec(QStringLiteral("NB_ECH = %1 n'est pas une puissance de deux de 2 à %2").arg(d.nbEchDo).arg(kNbEchMax));
  }
  v.simple("FREQ_ECH", d.freqEchDo);
  v.simple("DUREE_SPEC", d.dureeSpecDo_);
  v.reel("PAS_T", d.pasTDo);
  v.reel("PAS_F", d.pasFDo);
  v.entier("NBF", d.nbF, 0, std::numeric_limits<std::int32_t>::max());
  v.simple("FREQ_FOND", d.FreqFond);
  v.simple("PER_FOND", d.PerFond);
  v.simple("PER_PTS", d.perPts);
  v.simple("INCERT_FREQ_SPEC", d.incertFreqSpecEch);
  v.simple("FREQ_DEB", d.freqSPEC_LIN_Aff1_Do);
  v.simple("FREQ_FIN", d.freqSPEC_LIN_Aff2_Do);
  v.entier("F1", d.kF1Spec);
  v.entier("F2", d.kF2Spec);
  v.entier("POS_DIV_FREQ", d.posDivFreqSPEC_LIN_Do);
  v.simple("FREQ_PAR_DIV", d.FreqParDivSPEC_LIN_Do);
  v.simple("ECH_TEMPS", d.echTempsSpecDo);
  v.entier("POS_DIV_TPS", d.posDivtSpecDo);
  v.simple("TPS_PAR_DIV", d.tParDivSpecDo);
  v.simple("T_DEB", d.tDebSpecDo);
  v.simple("T_FIM", d.tFinSpecDo);
  v.section("= SERIES =");
  for (std::int32_t i = 0; i < d.nbVMS; ++i) {
    auto& s = d.VMS[static_cast<std::size_t>(i)];
    v.serie(i);
    v.entier("IDX_SENS", s.idxSensibVMS, 0, kIdxSensibiliteMax);
    v.texte("ENTETE0", s.sEnteteBase);
    v.texte("ENTETE1", s.sEnteteVMS);
    v.simple("MULT", s.multVMS);
    v.simple("NORMEC", s.normeC);
    v.texte("UNITE", s.sUniteVMS);
    CouleurPm(v, "CLVMO", s.clVMO);
    CouleurPm(v, "CLVMG", s.clVMG);
    v.entier("ID_CL", s.idxClVMS);
    v.simple("SENS.", s.sensVMS);
    v.texte("SSENS.", s.sSensVMS);
    v.simple("CAL", s.calVMS);
    v.booleen("DESSINEE", s.dessinee);
    v.simple("MAX", s.VMS1Max);
    v.simple("MIN", s.VMS1Min);
    v.simple("INCERT_ECH", s.incertEchVMS);
    v.simple("POS_VERT", s.posVertVMS);
    v.entier("SGN", s.signeCC);
    v.simple("ZOOM", s.zoomOSpecVMS);
  }
  v.section("= DONNEES =");
  v.section("= VALEURS TEMPORELLES =");
  using TColonne = std::conditional_t<V::kLecture, TArrayOfSingle*, const TArrayOfSingle*>;
  std::vector<TColonne> colonnes;
  for (std::int32_t i = 0; i < d.nbVMS; ++i) colonnes.push_back(&d.VMS[static_cast<std::size_t>(i)].tvA[0]);
  v.lignesEchantillons(colonnes, d.nbEchDo);
  if (d.TypeSpectre == 1) {
    v.section("= FOURIER =");
    v.entier("NB_HARMO", d.nbF, 0, std::numeric_limits<std::int32_t>::max());
    v.lignesFourier(d.amplF, d.phiF, d.nbF);
  }
}

template <class V, class S>
void PlagesSerieBodePm(V& v, S& s) {
  v.simple("FR_MIN_VM", s.frMinVM);
  v.simple("FR_MAX_VM", s.frMaxVM);
  v.simple("H_MIN_VM", s.trMinVM);
  v.simple("H_MAX_VM", s.trMaxVM);
  v.simple("G_MIN_VM", s.dbMinVM);
  v.simple("G_MAX_VM", s.dbMaxVM);
  v.simple("PHASE_MAX_VM", s.phiMaxVM);
  v.simple("PHASE_MIN_VM", s.phiMinVM);
  v.simple("NYQ_RE_MIN_VM", s.TrReMinVM);
  v.simple("NYQ_RE_MAX_VM", s.TrReMaxVM);
  v.simple("NYQ_IM_MIN_VM", s.TrImMinVM);
  v.simple("NYQ_IM_MAX_VM", s.TrImMaxVM);
}

template <class V, class S>
void PlagesSerieZPm(V& v, S& s) {
  v.simple("FR_MIN_VM", s.frMinVM);
  v.simple("FR_MAX_VM", s.frMaxVM);
  v.simple("ZZ_MIN_VM", s.ZZMinVM);
  v.simple("ZZ_MAX_VM", s.ZZMaxVM);
  v.simple("REZ_MIN_VM", s.ReZMinVM);
  v.simple("REZ_MAX_VM", s.ReZMaxVM);
  v.simple("IMZ_MIN_VM", s.ImZMinVM);
  v.simple("IMZ_MAX_VM", s.ImZMaxVM);
  v.simple("PHIZ_MIN_VM", s.PhiZMinVM);
  v.simple("PHIZ_MAX_VM", s.PhiZMaxVM);
}

template <class V, class D, class E>
void BodePm(V& v, D& d, E& e) {
  v.section("= ECRAN =");
  v.entier("IDX_NB_DIV_VERT", e.idxNbDivVert, 0, 3);
  v.entier("NB_DIV_HOR", e.nbDivHor, 1, 100);
  v.simple("ECRAN_FMIN", e.fg1BodeZ);
  v.simple("ECRAN_FMAX", e.fg2BodeZ);
  v.simple("ECRAN_G1", e.gg1);
  v.simple("ECRAN_G2", e.gg2);
  v.simple("ECRAN_H1", e.Trg1);
  v.simple("ECRAN_H2", e.Trg2);
  v.simple("ECRAN_PHASE1", e.phaseG1);
  v.simple("ECRAN_PHASE2", e.phaseG2);
  v.simple("ECRAN_NYQ_RE1", e.ReNyqG1);
  v.simple("ECRAN_NYQ_RE2", e.ReNyqG2);
  v.simple("ECRAN_NYQ_IM1", e.ImagNyqG1);
  v.simple("ECRAN_NYQ_IM2", e.ImagNyqG2);
  v.section("= STRUCTURES =");
  v.entier("NBCMB", d.nbCourbesBode, 0, std::numeric_limits<std::int32_t>::max());
  VerifiePm(v, d.nbCourbesBode, kChampsSerieBodeZ, 4 * kChampsSerieBodeZ, "séries");
  v.entier("NBCDB", d.nbCDB, 0, d.nbCourbesBode);
  if constexpr (V::kLecture) {
    d.CMB.resize(static_cast<std::size_t>(d.nbCourbesBode));
    d.CDB.assign(static_cast<std::size_t>(d.nbCourbesBode), -1);
  }
  v.liste("CDB", d.CDB, d.nbCDB, d.nbCourbesBode);
  v.booleens("DIAGRAMMES", d.ModesBode);
  v.simple("FREQ_MIN", d.fBMin);
  v.simple("FREQ_MAX", d.fBMax);
  v.simple("H_MIN", d.trMin);
  v.simple("H_MAX", d.trMax);
  v.simple("G_MIN", d.dbMin);
  v.simple("G_MAX", d.dbMax);
  v.simple("PHASE_MIN", d.phaseMin);
  v.simple("PHASE_MAX", d.phaseMax);
  v.simple("NYQ_IM_MIN", d.ImagNyqMin);
  v.simple("NYQ_IM_MAX", d.ImagNyqMax);
  // Stored files hold the two real-part bounds under each other's key.
  v.simple("NYQ_RE_MIN", d.ReNyqMax);
  v.simple("NYQ_RE_MAX", d.ReNyqMin);
  v.entier("TYPE_ECH_VERT", d.typeEchBodeGain);
  v.entier("TYPE_ECH_FREQ", d.typeEchBodeZFreq);
  v.entier("TYPE_ECH_GLOBAL", d.typeEchBodeGlobal);
  v.booleen("PT_CRITIQUE", d.voirPointCritiqueX);
  v.entier("UNITE_PHASE", d.UnitePhase);
  v.entier("NB_FREQ_BODE", d.nbFreqBodeDo);
  v.booleen("NYQUIST_ORTHO", d.NyquistOrtho);
  v.section("= SERIES & DONNEES =");
  for (std::int32_t i = 0; i < d.nbCourbesBode; ++i) {
    auto& s = d.CMB[static_cast<std::size_t>(i)];
    std::int32_t numero = i;
    v.entier("SERIE", numero, i, i);
    v.texte("ENTETE", s.sEnteteCMB);
    v.entier("NBVBODE", s.nbVBode, 0, std::numeric_limits<std::int32_t>::max());
    VerifiePm(v, s.nbVBode, 1, 8, "points");
    v.entier("NBVBODECORR", s.nbVBodeCorrX, 0, s.nbVBode);
    PlagesSerieBodePm(v, s);
    CouleurPm(v, "CLCMBO", s.clCMBO);
    TaillePm<V>(s.VBode, s.nbVBode);
    for (std::int32_t k = 0; k < s.nbVBode; ++k) {
      auto& p = s.VBode[static_cast<std::size_t>(k)];
      v.point(p, p.tr, p.phi);
    }
    v.booleen("DESSINEE", s.dessinee);
  }
}

template <class V, class D, class E>
void ImpedancePm(V& v, D& d, E& e) {
  v.section("= ECRAN =");
  v.entier("IDX_NB_DIV_VERT", e.idxNbDivVert, 0, 3);
  v.entier("NB_DIV_HOR", e.nbDivHor, 1, 100);
  v.simple("ECRAN_FMIN", e.fg1BodeZ);
  v.simple("ECRAN_FMAX", e.fg2BodeZ);
  v.simple("ECRAN_REZ1", e.ReZ1);
  v.simple("ECRAN_REZ2", e.ReZ2);
  v.simple("ECRAN_IMZ1", e.ImZ1);
  v.simple("ECRAN_IMZ2", e.ImZ2);
  v.simple("ECRAN_MODZ1", e.ModZ1);
  v.simple("ECRAN_MODZ2", e.ModZ2);
  v.simple("ECRAN_Z1Ut", e.Z1Ut);
  v.simple("ECRAN_Z2Ut", e.Z2Ut);
  v.simple("ECRAN_LOGZ1Ut", e.LogZ1Ut);
  v.simple("ECRAN_LOGZ2Ut", e.LogZ2Ut);
  v.simple("ECRAN_PHIZ1", e.PhiZ1);
  v.simple("ECRAN_PHIZ2", e.PhiZ2);
  v.simple("ECRAN_RENYQ_Z1Ut", e.ReNyqZ1Ut);
  v.simple("ECRAN_RENYQ_Z2Ut", e.ReNyqZ2Ut);
  v.simple("ECRAN_IMNYQ_Z1Ut", e.ImNyqZ1Ut);
  v.simple("ECRAN_IMNYQ_Z2Ut", e.ImNyqZ2Ut);
  v.section("= STRUCTURES =");
  v.entier("NBCMZ", d.nbCourbesZ, 0, std::numeric_limits<std::int32_t>::max());
  VerifiePm(v, d.nbCourbesZ, kChampsSerieBodeZ - 2, 4 * kChampsSerieBodeZ, "séries");
  v.entier("NBCDZ", d.nbCDZ, 0, d.nbCourbesZ);
  if constexpr (V::kLecture) {
    d.CMZ.resize(static_cast<std::size_t>(d.nbCourbesZ));
    d.CDZ.assign(static_cast<std::size_t>(d.nbCourbesZ), -1);
  }
  v.liste("CDZ", d.CDZ, d.nbCDZ, d.nbCourbesZ);
  v.booleens("DIAGRAMMES", d.ModesZ);
  v.simple("FREQ_MIN", d.fZMin);
  v.simple("FREQ_MAX", d.fZMax);
  v.simple("REZ_MIN", d.ZReMin);
  v.simple("REZ_MAX", d.ZReMax);
  v.simple("IMZ_MIN", d.ZImMin);
  v.simple("IMZ_MAX", d.ZImMax);
  v.simple("MODZ_MIN", d.ZModMin);
  v.simple("MODZ_MAX", d.ZModMax);
  v.simple("ZUT_MIN", d.ZUtMin);
  v.simple("ZUT_MAX", d.ZUtMax);
  v.simple("LOGZUT_MIN", d.LogZUtMin);
  v.simple("LOGZUT_MAX", d.LogZUtMax);
  v.simple("PHIZ_MIN", d.PhiZMin);
  v.simple("PHIZ_MAX", d.PhiZMax);
  v.entier("TYPE_ECH_VERT", d.typeEchZZ);
  v.entier("TYPE_ECH_FREQ", d.typeEchBodeZFreq);
  v.entier("TYPE_ECH_GLOBAL", d.typeEchZGlobal);
  v.entier("UNITE_PHASE", d.UnitePhase);
  v.entier("NB_FREQ_Z", d.nbFreqZDo);
  v.booleen("ZNYQUIST_ORTHO", d.ZNyquistOrtho);
  v.section("= SERIES & DONNEES =");
  for (std::int32_t i = 0; i < d.nbCourbesZ; ++i) {
    auto& s = d.CMZ[static_cast<std::size_t>(i)];
    std::int32_t numero = i;
    v.entier("SERIE", numero, i, i);
    v.texte("ENTETE", s.sEnteteCMZ);
    v.entier("NBVZ", s.nbVZ, 0, std::numeric_limits<std::int32_t>::max());
    VerifiePm(v, s.nbVZ, 1, 8, "points");
    v.entier("NBVZCORR", s.nbVZCorrX, 0, s.nbVZ);
    PlagesSerieZPm(v, s);
    CouleurPm(v, "CLCMBO", s.clCMZO);
    TaillePm<V>(s.VZ, s.nbVZ);
    for (std::int32_t k = 0; k < s.nbVZ; ++k) {
      auto& p = s.VZ[static_cast<std::size_t>(k)];
      v.point(p, p.ZZ, p.PhiZ);
    }
    v.booleen("DESSINEE", s.dessinee);
  }
}

template <class V, class D, class E>
void CorpsPm(V& v, D& d, E& e) {
  switch (d.modeGeneral) {
    case 0:
    case 1: BalayageXYPm(v, d, e); return;
    case 2: SpectrePm(v, d, e); return;
    case 3: BodePm(v, d, e); return;
    case 4: ImpedancePm(v, d, e); return;
    default: return;
  }
}

// ---- What the file does not carry ------------------------------------------------------------

void AppliqueUnitePhasePm(TDonnees& d) {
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
  for (std::int32_t i = 0; i < nbSelection; ++i) l[static_cast<std::size_t>(i)] = i;
}

void DerivePm(TDonnees& d) {
  switch (d.modeGeneral) {
    case 0:
    case 1: {
      d.balayageDo = TableBalayages[static_cast<std::size_t>(d.idxBalayageDo)];
      const std::int64_t n = d.nbPtsDo[0];
      d.nbPtsDo[1] = 0;
      d.ptFront = static_cast<std::int32_t>(n - 1);
      d.trame = d.trameADess = d.trameAMemo = 0;
      d.nbPtsTrame1 = {static_cast<std::int32_t>(n), 0};
      d.BalXYDispoDo = true;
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
        s.SPAmpl.assign(static_cast<std::size_t>(d.nbEchDo), 0.0);
        s.SPPhiX.assign(static_cast<std::size_t>(d.nbEchDo), 0.0);
      }
      for (std::int32_t i = 0; i < d.nbCDS; ++i) d.VMS[static_cast<std::size_t>(d.CDS[static_cast<std::size_t>(i)])].posVD = i;
      // A stored record holds its samples in frame 0.
      d.trame = d.trameADess = 0;
      AlgoFFTDMVMS(d);
      d.spectreDispoDo = true;
      return;
    }
    case 3: {
      AppliqueUnitePhasePm(d);
      for (std::int32_t i = 0; i < d.nbCourbesBode; ++i) {
        TSerieBode& s = d.CMB[static_cast<std::size_t>(i)];
        for (TEBode& p : s.VBode) {
          p.db = 20.0f * std::log10(p.tr);
          p.TrRe = p.tr * std::cos(p.phi);
          p.TrIm = p.tr * std::sin(p.phi);
        }
        s.kMinB = s.kMinR = 0;
        s.kMaxB = s.kMaxR = s.nbVBode - 1;
        s.posCDB = -1;
        s.sEnteteBase = s.sEnteteCMB;
      }
      for (std::int32_t i = 0; i < d.nbCDB; ++i) d.CMB[static_cast<std::size_t>(d.CDB[static_cast<std::size_t>(i)])].posCDB = i;
      ListeLegendesPm(d.LDB, d.nbLDB, d.nbCDB);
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
          p.LogZZ = std::log10(p.ZZ);
          p.ReZ = p.ZZ * std::cos(p.PhiZ);
          p.ImZ = p.ZZ * std::sin(p.PhiZ);
        }
        s.kMinB = s.kMinR = 0;
        s.kMaxB_ = s.kMaxR = s.nbVZ - 1;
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

// ---- Number texts ---------------------------------------------------------------------------

QByteArray TexteReelPm(double v) {
  if (std::isnan(v)) return QByteArray(20, ' ') + "Nan";
  if (std::isinf(v)) return QByteArray(19, ' ') + (v > 0 ? "+Inf" : "-Inf");
  char tampon[64];
  const auto r = std::to_chars(tampon, tampon + sizeof tampon, v, std::chars_format::scientific, 14);
  const QByteArray t(tampon, r.ptr - tampon);  // "-d.ddddddddddddddesxx"
  const qsizetype e = t.indexOf('e');
  QByteArray mantisse = t.left(e);
  const int exposant = t.mid(e + 1).toInt();
  const bool negatif = mantisse.startsWith('-');
  if (negatif) mantisse.remove(0, 1);
  // Zero, also -0, has the blank sign.
  const bool signeMoins = negatif && v != 0.0;
  return (signeMoins ? "-" : " ") + mantisse + 'E' + (exposant < 0 ? '-' : '+') +
         QByteArray::number(std::abs(exposant)).rightJustified(4, '0');
}

QByteArray TextePointPm(float v) { return FormeGenerale(v, 15, 0, QLatin1Char('.')).toLatin1(); }

QByteArray TexteEchantillonPm(float v) { return FormeGenerale(v, 6, 2, QLatin1Char('.')).toLatin1(); }

bool LitReelPm(const QByteArray& texte, double& v) {
  QByteArray t = SansBlancsPm(texte);
  // The texts the writers give infinities and NaN read back as such.
  if (t == "+Inf" || t == "INF") return v = std::numeric_limits<double>::infinity(), true;
  if (t == "-Inf" || t == "-INF") return v = -std::numeric_limits<double>::infinity(), true;
  if (t == "Nan" || t == "NAN") return v = std::numeric_limits<double>::quiet_NaN(), true;
  if (!GrammaireReelPm(t)) return false;
  if (t.startsWith('+')) t.remove(0, 1);
  double x = 0;
  const char* debut = t.constData();
  const char* fin = debut + t.size();
  const auto r = std::from_chars(debut, fin, x, std::chars_format::general);
  if (r.ptr != fin) return false;
  // Below the smallest double the value is 0; above the largest it is no number of the file.
  if (r.ec == std::errc::result_out_of_range) {
    if (OrdreDeGrandeurPm(t) > 0) return false;
    x = 0;
  } else if (r.ec != std::errc()) {
    return false;
  }
  v = x;
  return true;
}

// ---- Screen settings --------------------------------------------------------------------------

TEcranFichierPm EcranFichierPm(const TEcranOscillo& ecran, int modeGeneral) {
  TEcranFichierPm e;
  if (modeGeneral <= 1) {
    e.idxNbDivVert = ecran.indexNbDivV_BalXY;
    e.nbDivHor = ecran.nbDivHO;
  } else {
    e.idxNbDivVert = ecran.indexNbDivV_Spec;
    e.nbDivHor = ecran.nbDivSpec_h;
  }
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

void AppliqueEcranFichierPm(TEcranOscillo& ecran, const TEcranFichierPm& e, const TDonnees& dm) {
  if (dm.modeGeneral <= 1)
    ecran.setNbDiv_BalXY(e.idxNbDivVert, e.nbDivHor);
  else if (dm.modeGeneral <= 4)
    // The two numbers are the spectrum's pair in the spectrum, Bode and impedance files alike.
    ecran.setNbDiv_Spec(e.idxNbDivVert, e.nbDivHor);
  ecran.ZoomIndexO = 100;
  ecran.zoomO = 1.0f;
  if (dm.modeGeneral == 3 || dm.modeGeneral == 4) {
    ecran.fg1BodeZ = e.fg1BodeZ, ecran.fg2BodeZ = e.fg2BodeZ;
    ecran.coPhaseE = dm.coPhaseDo;
    ecran.sUPhaseE = dm.sUPhase;
    ecran.PrepareQuadBodeZV(e.fg1BodeZ, e.fg2BodeZ);
  }
  if (dm.modeGeneral == 3) {
    ecran.gg1 = e.gg1, ecran.gg2 = e.gg2, ecran.Trg1 = e.Trg1, ecran.Trg2 = e.Trg2;
    ecran.phaseG1 = e.phaseG1, ecran.phaseG2 = e.phaseG2;
    ecran.ReNyqG1 = e.ReNyqG1, ecran.ReNyqG2 = e.ReNyqG2, ecran.ImagNyqG1 = e.ImagNyqG1, ecran.ImagNyqG2 = e.ImagNyqG2;
    ecran.NyquistOrtho = dm.NyquistOrtho;
    ecran.voirPointCritiqueE = dm.voirPointCritiqueX;
    ecran.dimensionnementBode(dm.ModesBode[0], dm.ModesBode[1], dm.ModesBode[2], dm.ModesBode[3], dm.typeEchBodeGain,
                              dm.typeEchBodeZFreq);
  } else if (dm.modeGeneral == 4) {
    ecran.ReZ1 = e.ReZ1, ecran.ReZ2 = e.ReZ2, ecran.ImZ1 = e.ImZ1, ecran.ImZ2 = e.ImZ2;
    ecran.ModZ1 = e.ModZ1, ecran.ModZ2 = e.ModZ2, ecran.Z1Ut = e.Z1Ut, ecran.Z2Ut = e.Z2Ut;
    ecran.LogZ1Ut = e.LogZ1Ut, ecran.LogZ2Ut = e.LogZ2Ut, ecran.PhiZ1 = e.PhiZ1, ecran.PhiZ2 = e.PhiZ2;
    ecran.ReNyqZ1Ut = e.ReNyqZ1Ut, ecran.ReNyqZ2Ut = e.ReNyqZ2Ut;
    ecran.ImNyqZ1Ut = e.ImNyqZ1Ut, ecran.ImNyqZ2Ut = e.ImNyqZ2Ut;
    ecran.NyquistZOrtho = dm.ZNyquistOrtho;
    ecran.PrepareQuadZHorZ(e.Z1Ut, e.Z2Ut, e.LogZ1Ut, e.LogZ2Ut, e.PhiZ1, e.PhiZ2, ecran.propZZ_Phase, dm.typeEchZZ);
    ecran.dimensionnementZ(dm.ModesZ[0], dm.ModesZ[1], dm.ModesZ[2], dm.ModesZ[3], dm.ModesZ[4], dm.typeEchBodeZFreq,
                           dm.typeEchZZ);
  }
}

// ---- Writing and reading ------------------------------------------------------------------------

QByteArray TexteFichierPm(const TDonnees& dm, const TEcranFichierPm& ecran) {
  TEcrivainPm v;
  v.ligne(kIdentificationFichierPm);
  v.reel("HEURE_ACQ", dm.heureAcq);
  v.texte("CENTRALE", dm.nomCentraleDo);
  v.entier("MODE_GENERAL", dm.modeGeneral);
  CorpsPm(v, dm, ecran);
  return v.sortie;
}

QString EnregistrerFichierPm(const QString& chemin, const TDonnees& dm, const TEcranFichierPm& ecran) {
  QSaveFile fichier(chemin);
  // Unbuffered: a write that the disk takes only in part is seen here, not lost in a flush.
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fichier.errorString();
  const QByteArray texte = TexteFichierPm(dm, ecran);
  if (fichier.write(texte) != texte.size()) {
    const QString erreur = fichier.errorString();
    fichier.cancelWriting();
    return erreur.isEmpty() ? QStringLiteral("écriture incomplète") : erreur;
  }
  if (!fichier.commit()) return fichier.errorString();
  return {};
}

TLecturePm LitFichierPm(const QByteArray& octets, const TDonnees& actuel) {
  TLecturePm r;
  TLignesPm lignes(octets);
  if (lignes.fini() || lignes.suivante() != kIdentificationFichierPm) {
    r.erreur = MessageFormatPm();
    return r;
  }
  TLecteurPm v(lignes);
  TDonnees d = actuel;
  try {
    v.reel("HEURE_ACQ", d.heureAcq);
    if (!std::isfinite(d.heureAcq)) v.echec(QStringLiteral("la date n'est pas un nombre fini"));
    v.texte("CENTRALE", d.nomCentraleDo);
    v.entier("MODE_GENERAL", d.modeGeneral);
    CorpsPm(v, d, r.ecran);
    v.fin();
  } catch (const TErreurLecturePm& e) {
    r.erreur = MessageFormatPm() + QStringLiteral("\r\n") + QStringLiteral("Ligne %1 : %2").arg(e.ligne()).arg(e.texte());
    return r;
  }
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
  return LitFichierPm(fichier.readAll(), actuel);
}
