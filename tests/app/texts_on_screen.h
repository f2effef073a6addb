#pragma once
// The texts a program session shows, against the language files: the French texts that the
// English file translates (and the other way round), looked for among the visible widgets of a
// window.
#include <QString>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/language_file.h"
#include "tests/support/build_folders.h"
#include "tests/support/program_session.h"

namespace testing_support {

// The program's own texts are listed after the catalogue's positions, from this number on.
inline constexpr int kPremierTexteAnnexe = 1000;

// The texts of language `de` that the file of language `vers` translates, as the program's
// catalogue code loads them: the text of every position that a value line reaches, and every
// text of the program's own, where the two files differ. French is the built-in texts.
// `titresValeurs`: the titles of the value rows (RMS, mean, phase, frequency) in `vers`.
inline std::map<QString, int> TextesTraduits(const QString& de, const QString& vers,
                                             QStringList* titresValeurs = nullptr) {
  const QString programme = testing_support::CheminConstruction("/bin/pelmorax");
  const auto charge = [&](const QString& langue) {
    InitialiseTextesUI();
    return langue == QStringLiteral("FRA") ? LangueChargee : ChargeFichierLangue(langue, programme);
  };
  const auto textes = [] {
    std::vector<QString> t;
    for (int n = 0; n < kNombreTextesUI; ++n) t.push_back(TextesUI[n].simplified());
    for (int a = 0; a < static_cast<int>(TAnnexe::Nombre); ++a)
      t.push_back(TexteAnnexe(static_cast<TAnnexe>(a)).simplified());
    return t;
  };
  const int luDe = charge(de);
  const std::vector<QString> source = textes();
  const int luVers = charge(vers);
  const std::vector<QString> cible = textes();
  if (titresValeurs != nullptr)
    for (int n = 804; n < 808; ++n) titresValeurs->append(TextesUI[n]);
  InitialiseTextesUI();
  std::map<QString, int> traduits;
  if (luDe != LangueChargee || luVers != LangueChargee) return traduits;
  std::set<int> atteintes;
  for (int i = 0; i < kNombreLignesValeur; ++i) atteintes.insert(PositionLigneValeur(i));
  for (std::size_t k = 0; k < source.size(); ++k) {
    const int n = k < static_cast<std::size_t>(kNombreTextesUI)
                      ? static_cast<int>(k)
                      : kPremierTexteAnnexe + static_cast<int>(k) - kNombreTextesUI;
    if (n < kNombreTextesUI && atteintes.count(n) == 0) continue;
    if (!source[k].isEmpty() && source[k] != cible[k]) traduits.emplace(source[k], n);
  }
  return traduits;
}

// The French texts that the English file translates.
inline std::map<QString, int> TextesFrancaisTraduits(QStringList* titresValeurs = nullptr) {
  return TextesTraduits(QStringLiteral("FRA"), QStringLiteral("ENG"), titresValeurs);
}

// The visible widgets of a window (the window itself included), from the inventory.
inline std::vector<TWidgetProgramme> WidgetsDeLaFenetre(const TInventaire& inventaire, const QString& fenetre) {
  std::vector<TWidgetProgramme> liste;
  for (const TWidgetProgramme& w : inventaire.Widgets())
    if (w.fenetre == fenetre && w.visible) liste.push_back(w);
  return liste;
}

// The widgets showing a text of the other language: the whole text or one of its lines (a tab
// bar lists its tabs one per line), or, for texts of several words, a part of it.
inline std::vector<QString> TextesFrancais(const std::vector<TWidgetProgramme>& widgets,
                                           const std::map<QString, int>& traduits) {
  std::vector<QString> trouves;
  for (const TWidgetProgramme& w : widgets) {
    const QString t = w.texte.simplified();
    if (t.isEmpty()) continue;
    QStringList lignes;
    for (const QString& l : w.texte.split(QLatin1Char('\n'))) lignes << l.simplified();
    for (const auto& [fr, n] : traduits) {
      const bool plusieursMots = fr.contains(u' ') && fr.size() >= 8;
      if (t == fr || lignes.contains(fr) || (plusieursMots && t.contains(fr)))
        trouves.push_back(QStringLiteral("%1 shows \"%2\" (text %3)").arg(w.nom, t).arg(n));
    }
  }
  return trouves;
}

// The widgets showing a word with a French accent (é, è, ê, à, ç, ...): a French text that no
// language file reaches. The name of the French language itself is left aside.
inline std::vector<QString> TextesAccentues(const std::vector<TWidgetProgramme>& widgets) {
  static const QString accents = QStringLiteral("éèêëàâçùûôîïÉÈÊÀÇ");
  std::vector<QString> trouves;
  for (const TWidgetProgramme& w : widgets) {
    QString t = w.texte.simplified();
    t.remove(QStringLiteral("Français"));
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return accents.contains(c); }))
      trouves.push_back(QStringLiteral("%1 shows \"%2\"").arg(w.nom, t));
  }
  return trouves;
}

inline std::string Liste(const std::vector<QString>& v) {
  QString s;
  for (const QString& e : v) s += e + QLatin1Char('\n');
  return s.toStdString();
}

}  // namespace testing_support
