/*
 * Implements the sheet model that the transfers fill: parsing of cell references, cell storage,
 * the resolution of formatting, and sheet names that are valid and free. References are turned
 * into ordered zones counted from 0, and formats stay a list that style() replays for a cell. For
 * naming, BaseNomFeuille prepares a base, NomSuivant derives one variant, and NomUnique repeats
 * that until the workbook has no such name.
 */
#include "measurements/files/workbook_model.h"

#include <QRegularExpression>
#include <algorithm>
#include <tuple>

#include "foundation/string_helpers.h"

namespace {

// Column letters to a column number from 0; -1 for none.
int NumeroColonne(const QString& lettres) {
  // Letters are digits 1 to 26, without a zero: AB is 1 * 26 + 2 = 28, so column 27 counted from
  // 0. An empty text ends at -1.
  long long n = 0;
  for (const QChar c : lettres) {
    n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    if (n > 1'000'000) return -1;
  }
  return static_cast<int>(n) - 1;
}

// The dollar signs are accepted and ignored. The result is (row, column), the same order as the
// keys of TFeuille::cellules.
std::optional<std::pair<int, int>> Cellule(const QString& texte) {
  static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,4})\\$?([0-9]{1,7})$"));
  const QRegularExpressionMatch m = re.match(texte);
  if (!m.hasMatch()) return std::nullopt;
  const int colonne = NumeroColonne(m.captured(1));
  const int ligne = m.captured(2).toInt() - 1;
  // Row 0 passes the pattern but does not exist in a sheet; it becomes -1 here and is refused.
  if (colonne < 0 || ligne < 0) return std::nullopt;
  return std::make_pair(ligne, colonne);
}

}  // namespace

std::optional<TZoneCellules> ZoneDepuisReference(const QString& reference) {
  const QStringList coins = reference.split(QLatin1Char(':'));
  if (coins.isEmpty() || coins.size() > 2) return std::nullopt;
  // Without a colon first and last are the same part, which gives a zone of one cell. The corners
  // may come in any order: C4:A1 yields rows 0 to 3 and columns 0 to 2.
  const auto a = Cellule(coins.first());
  const auto b = Cellule(coins.last());
  if (!a || !b) return std::nullopt;
  return TZoneCellules{std::min(a->first, b->first), std::min(a->second, b->second), std::max(a->first, b->first),
                       std::max(a->second, b->second)};
}

QString ReferenceCellule(int ligne, int colonne) { return NumeroVersColonne(colonne) + QString::number(ligne + 1); }

// Every field takes part, so two styles that differ in one of them stay distinct in an ordered
// container.
bool TStyleCellule::operator<(const TStyleCellule& o) const {
  return std::tie(fond, gras, centre, formatNombre, indiceDepuis) <
         std::tie(o.fond, o.gras, o.centre, o.formatNombre, o.indiceDepuis);
}

// Writing to an occupied position replaces the earlier cell, whichever kind it was.
void TFeuille::texte(int ligne, int colonne, const QString& t) { cellules[{ligne, colonne}] = TCellule{true, t, 0}; }

void TFeuille::nombre(int ligne, int colonne, double v) { cellules[{ligne, colonne}] = TCellule{false, {}, v}; }

int TFeuille::derniereLigne() const {
  // The keys sort by row first, so the last one holds the greatest row. The greatest column can be
  // anywhere, which is why derniereColonne walks through the cells.
  int l = cellules.empty() ? -1 : cellules.rbegin()->first.first;
  for (const TZoneCellules& z : fusions) l = std::max(l, z.ligne2);
  for (const TMiseEnForme& f : formats) l = std::max(l, f.zone.ligne2);
  return l;
}

int TFeuille::derniereColonne() const {
  int c = -1;
  for (const auto& [cle, cellule] : cellules) c = std::max(c, cle.second);
  for (const TZoneCellules& z : fusions) c = std::max(c, z.colonne2);
  for (const TMiseEnForme& f : formats) c = std::max(c, f.zone.colonne2);
  return c;
}

TStyleCellule TFeuille::style(int ligne, int colonne) const {
  TStyleCellule s;
  // Formats apply in the order they were added, and a later one overrides just the fields it sets.
  for (const TMiseEnForme& f : formats) {
    if (!f.zone.contient(ligne, colonne)) continue;
    if (f.fond) s.fond = f.fond;
    if (f.gras) s.gras = *f.gras;
    if (f.centre) s.centre = *f.centre;
    if (f.formatNombre) s.formatNombre = *f.formatNombre;
    if (f.indiceDepuis) s.indiceDepuis = *f.indiceDepuis;
  }
  return s;
}

// The comparison is exact, unlike nomPris. The pointer is good until the vector of sheets changes
// size.
TFeuille* TClasseur::feuille(const QString& nom) {
  for (TFeuille& f : feuilles)
    if (f.nom == nom) return &f;
  return nullptr;
}

bool TClasseur::nomPris(const QString& nom) const {
  const QString n = MajusculesAscii(nom);
  return std::any_of(feuilles.begin(), feuilles.end(), [&](const TFeuille& f) { return MajusculesAscii(f.nom) == n; });
}

QString BaseNomFeuille(const QString& base, int reserve) {
  QString b = base;
  for (QChar& c : b)
    if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  // A reserve of 4 leaves 27 characters, and at least one is always kept. Apostrophes are trimmed
  // after the cut, because the cut can bring one to the end.
  const int place = std::max(1, kLongueurNomFeuilleMax - std::max(reserve, 0));
  if (b.size() > place) b.truncate(place);
  // A sheet name may neither begin nor end with an apostrophe.
  while (b.startsWith(QLatin1Char('\''))) b.remove(0, 1);
  while (b.endsWith(QLatin1Char('\''))) b.chop(1);
  return b.isEmpty() ? QStringLiteral("_") : b;
}

QString NomSuivant(const QString& nom, const std::vector<QString>& bases) {
  // When no base matches, the whole name counts as the base and simply gains an a.
  QString base = nom;
  for (const QString& b : bases)
    if (!b.isEmpty() && nom.startsWith(b)) {
      base = b;
      break;
    }
  const QString suffixe = nom.mid(base.size());
  if (suffixe.isEmpty()) return base + QLatin1Char('a');
  const auto minuscule = [](QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); };
  // The digits are kept and the letters after them count on: 12 becomes 12a, 12a becomes 12b, 12z
  // becomes 12aa.
  if (EstChiffreAscii(suffixe[0])) {
    const auto p = std::find_if(suffixe.begin(), suffixe.end(), minuscule);
    if (p == suffixe.end()) return base + suffixe + QLatin1Char('a');
    const qsizetype i = p - suffixe.begin();
    return base + suffixe.left(i) + ColonneEnMinuscules(suffixe.mid(i));
  }
  if (minuscule(suffixe[0])) return base + ColonneEnMinuscules(suffixe);
  return base;
}

QString NomUnique(QString nom, const TClasseur& classeur, const std::vector<QString>& bases) {
  // Every turn gives a longer or a later name; the bound only stops a name the writers would
  // refuse anyway from turning for ever.
  for (int essai = 0; essai < 100000 && classeur.nomPris(nom); ++essai) {
    const QString suivant = NomSuivant(nom, bases);
    // With X1 and X1a taken, X1 goes to X1a and then to X1b. The added letter guarantees a change
    // if NomSuivant returns its input.
    nom = suivant == nom ? nom + QLatin1Char('a') : suivant;
  }
  return nom;
}
