/*
 * Reads, edits and writes a text file of named configurations, one per line below a header whose
 * marker tells the format. A line holds a name, a separator and three setting texts, each closed
 * by the same end mark; the line helpers build and split it. Lecture fills the list and records a
 * state, converting the oldest format when given a converter. The list stays sorted, since Ajoute
 * finds its place by binary search. Changes stay in memory until Ecriture is called.
 */
#include "shell/configurations_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "platform/windows1252.h"

namespace {

const QString kFinTexte = QStringLiteral("|\\");

bool AvantSansCasse(const QString& a, const QString& b) {
  const int c = QString::compare(a, b, Qt::CaseInsensitive);
  // Names differing only in case compare equal at first, so the exact comparison decides: "ABC"
  // comes before "abc". This keeps the order the same from one run to the next.
  return c != 0 ? c < 0 : a < b;
}

// The marker of a header: its text from the first "{" on, without any blank.
QString MarqueurEntete(const QString& entete) {
  const int accolade = entete.indexOf(QLatin1Char('{'));
  if (accolade < 0) return {};
  QString m = entete.mid(accolade);
  m.remove(QLatin1Char(' '));
  m.remove(QLatin1Char('\t'));
  return m;
}

QString SansBarreFinale(QString texte) {
  // The end mark itself starts with a bar: "1|2|" must lose its own, or the line would hold
  // "1|2||\" instead of "1|2|\".
  if (texte.endsWith(QLatin1Char('|'))) texte.chop(1);
  return texte;
}

}  // namespace

QString NomFichierConfigurations(int typeCentrale) {
  switch (typeCentrale) {
    case 2: return QStringLiteral("PelmoraxK4.cfg");
    case 3: return QStringLiteral("PelmoraxTELMAR.cfg");
    case 4: return QStringLiteral("PelmoraxSIMQL7.cfg");
    case 5: return QStringLiteral("PmAudio.cfg");
    default: return QStringLiteral("Pelmorax.cfg");
  }
}

QString LigneConfiguration(const TConfiguration& c) {
  const auto texte = [](const QString& t) {
    // An empty text is replaced by the constant for "no setting", so it reads back as that
    // constant and not as empty.
    return (t.isEmpty() ? kSansReglageConfiguration : SansBarreFinale(t)) + kFinTexte;
  };
  return c.nom + kSeparateurConfiguration + texte(c.oscillo) + texte(c.gbf1) + texte(c.gbf2);
}

TConfiguration DecoupeLigneConfiguration(const QString& ligne) {
  TConfiguration c;
  const int sep = ligne.indexOf(kSeparateurConfiguration);
  if (sep < 0) {
    c.nom = ligne;
    c.lisible = false;
    return c;
  }
  c.nom = ligne.left(sep);
  QString reste = ligne.mid(sep + kSeparateurConfiguration.size());
  // One end mark is enough to count as readable. After the separator, "a|1|\b|\c|\" splits into
  // "a|1", "b" and "c"; if a mark is missing, the current part takes all that remains and the
  // following ones stay empty.
  c.lisible = reste.contains(kFinTexte);
  for (QString* partie : {&c.oscillo, &c.gbf1, &c.gbf2}) {
    const int fin = reste.indexOf(kFinTexte);
    if (fin < 0) {
      *partie = SansBarreFinale(reste);
      reste.clear();
      continue;
    }
    *partie = reste.left(fin);
    reste = reste.mid(fin + kFinTexte.size());
  }
  return c;
}

QString NomLigneConfiguration(const QString& ligne) {
  const int sep = ligne.indexOf(kSeparateurConfiguration);
  return sep < 0 ? ligne : ligne.left(sep);
}

bool NomConfigurationNonVide(const QString& nom) { return !nom.trimmed().isEmpty(); }

bool NomConfigurationValide(const QString& nom) {
  if (!NomConfigurationNonVide(nom)) return false;
  // The name ends at the first separator, so one inside it would cut it short; a line break would
  // split the configuration over two lines.
  if (nom.contains(kSeparateurConfiguration) || nom.contains(QLatin1Char('\\'))) return false;
  return !nom.contains(QLatin1Char('\n')) && !nom.contains(QLatin1Char('\r'));
}

QString TFichierConfigurations::Entete(const QString& titreVersion) {
  return titreVersion + QLatin1Char(' ') + kMarqueurConfigurations;
}

TEtatFichierConfigurations TFichierConfigurations::Lecture(const QString& chemin, const TConversion& conversion,
                                                           const QString& titreVersion) {
  // The list is emptied first, so a reading that fails does not leave the previous file's
  // configurations behind.
  slConfig_.clear();
  QFile fichier(chemin);
  // An empty file holds no configuration: a new one is started in its place.
  if (chemin.isEmpty() || !fichier.exists() || (QFileInfo(chemin).isFile() && fichier.size() == 0)) {
    etat_ = TEtatFichierConfigurations::Absent;
    return etat_;
  }
  // The state is set to unreadable in advance, and each early return below relies on it; only a
  // complete reading replaces it.
  etat_ = TEtatFichierConfigurations::Illisible;
  if (!fichier.open(QIODevice::ReadOnly)) return etat_;
  QString texte = platform::fromWindows1252(fichier.readAll());
  if (fichier.error() != QFileDevice::NoError) return etat_;
  // Pairs are replaced before lone carriage returns, otherwise each pair would become two line
  // breaks.
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lignes = texte.split(QLatin1Char('\n'));
  while (!lignes.isEmpty() && lignes.last().isEmpty()) lignes.removeLast();
  if (lignes.isEmpty()) return etat_;
  const QString marqueur = MarqueurEntete(lignes.takeFirst());
  lignes.removeAll(QString());
  if (marqueur == kMarqueurConfigurations || marqueur == kMarqueurConfigurationsV2) {
    slConfig_ = lignes;
    Trie();
    etat_ = TEtatFichierConfigurations::Lu;
    return etat_;
  }
  if (marqueur != kMarqueurConfigurationsV1 || !conversion) return etat_;
  QStringList converties;
  for (const QString& ligne : lignes) {
    const int sep = ligne.indexOf(kSeparateurConfiguration);
    // The conversion is all or nothing: one malformed line leaves the list empty and the file
    // untouched, because the converted lines are still in a local list.
    if (sep < 0) return etat_;
    const QString reste = ligne.mid(sep + kSeparateurConfiguration.size());
    const int fin = reste.indexOf(kFinTexte);
    if (fin < 0) return etat_;
    // The converted text's final "|" is the one the tail starts with.
    const QString oscillo = SansBarreFinale(conversion(reste.left(fin)));
    // Only the first text is converted; the rest, from its end mark on, is copied as it was.
    converties << ligne.left(sep) + kSeparateurConfiguration + oscillo + reste.mid(fin);
  }
  slConfig_ = converties;
  Trie();
  etat_ = TEtatFichierConfigurations::Converti;
  Ecriture(chemin, titreVersion);
  return etat_;
}

bool TFichierConfigurations::Ecriture(const QString& chemin, const QString& titreVersion) const {
  if (Protege() || chemin.isEmpty()) return false;
  QStringList lignes = slConfig_;
  lignes.prepend(Entete(titreVersion));
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file intact.
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  fichier.write(platform::toWindows1252(lignes.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  return fichier.commit();
}

QStringList TFichierConfigurations::Noms() const {
  QStringList noms;
  for (const QString& l : slConfig_) noms << NomLigneConfiguration(l);
  return noms;
}

int TFichierConfigurations::IndexNom(const QString& nom) const {
  for (int i = 0; i < Nombre(); ++i)
    if (QString::compare(NomLigneConfiguration(slConfig_[i]), nom, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int TFichierConfigurations::Ajoute(const QString& ligne) {
  // The whole line is compared, not just the name, and an equal line goes after those present.
  // Duplicate names are not refused here; IndexNom finds the first.
  const auto place = std::upper_bound(slConfig_.begin(), slConfig_.end(), ligne, AvantSansCasse);
  const int index = static_cast<int>(place - slConfig_.begin());
  slConfig_.insert(index, ligne);
  return index;
}

void TFichierConfigurations::Supprime(int index) {
  if (index >= 0 && index < Nombre()) slConfig_.removeAt(index);
}

void TFichierConfigurations::Trie() { std::stable_sort(slConfig_.begin(), slConfig_.end(), AvantSansCasse); }
