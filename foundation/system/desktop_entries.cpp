#include "foundation/system/desktop_entries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace system_queries {
namespace {

QString Deseche(QStringView valeur) {
  QString resultat;
  resultat.reserve(valeur.size());
  for (qsizetype i = 0; i < valeur.size(); ++i) {
    const QChar c = valeur[i];
    if (c != u'\\' || i + 1 == valeur.size()) {
      resultat += c;
      continue;
    }
    const QChar suivant = valeur[++i];
    switch (suivant.unicode()) {
      case u's':
        resultat += u' ';
        break;
      case u'n':
        resultat += u'\n';
        break;
      case u't':
        resultat += u'\t';
        break;
      case u'r':
        resultat += u'\r';
        break;
      case u'\\':
        resultat += u'\\';
        break;
      // Other sequences belong to the key's own syntax (Exec quoting): kept as written.
      default:
        resultat += c;
        resultat += suivant;
        break;
    }
  }
  return resultat;
}

// Desktop file ids of the *.desktop files under one folder, with their paths, in id order.
// The id is the path relative to the folder with "/" replaced by "-".
std::vector<std::pair<QString, QString>> FichiersEntrees(const QString& dossier) {
  std::vector<std::pair<QString, QString>> fichiers;
  const QDir racine(dossier);
  QDirIterator it(dossier, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                  QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
  while (it.hasNext()) {
    const QString chemin = it.next();
    fichiers.emplace_back(racine.relativeFilePath(chemin).replace(u'/', u'-'), chemin);
  }
  std::sort(fichiers.begin(), fichiers.end());
  return fichiers;
}

std::optional<QString> LitTexte(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return std::nullopt;
  return QString::fromUtf8(fichier.readAll());
}

}  // namespace

std::optional<QString> ValeurEntree(const QString& texte, const QString& cle) {
  bool dansEntree = false;
  for (QStringView ligne : QStringView(texte).split(u'\n')) {
    ligne = ligne.trimmed();
    if (ligne.isEmpty() || ligne.startsWith(u'#')) continue;
    if (ligne.startsWith(u'[')) {
      dansEntree = ligne == u"[Desktop Entry]";
      continue;
    }
    if (!dansEntree) continue;
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0) continue;
    // The first occurrence of a key counts; "Name[fr]" is another key than "Name".
    if (ligne.left(egal).trimmed() == cle) return Deseche(ligne.mid(egal + 1).trimmed());
  }
  return std::nullopt;
}

QString ProgrammeExec(const QString& exec) {
  const QString valeur = exec.trimmed();
  if (!valeur.startsWith(u'"')) return valeur.section(u' ', 0, 0);
  // Quoted: up to the closing quote; inside, a backslash makes the next character literal.
  QString programme;
  for (qsizetype i = 1; i < valeur.size(); ++i) {
    const QChar c = valeur[i];
    if (c == u'"') break;
    if (c == u'\\' && i + 1 < valeur.size()) {
      programme += valeur[++i];
      continue;
    }
    programme += c;
  }
  return programme;
}

std::optional<QString> DossierInstallation(const QString& texte) {
  if (const std::optional<QString> exec = ValeurEntree(texte, QStringLiteral("Exec"))) {
    const QString programme = ProgrammeExec(*exec);
    const QString chemin =
        QDir::isAbsolutePath(programme)
            ? programme
            : (programme.isEmpty() ? QString() : QStandardPaths::findExecutable(programme));
    if (!chemin.isEmpty()) return QFileInfo(chemin).absolutePath();
  }
  const std::optional<QString> dossier = ValeurEntree(texte, QStringLiteral("Path"));
  if (dossier && !dossier->isEmpty()) return dossier;
  return std::nullopt;
}

std::vector<EntreeApplication> LitEntreesApplications(const QStringList& dossiers) {
  std::vector<EntreeApplication> entrees;
  QSet<QString> idsVus;
  for (const QString& dossier : dossiers) {
    for (const auto& [id, chemin] : FichiersEntrees(dossier)) {
      // The first folder that holds an id decides for it, even to hide or drop the entry.
      if (idsVus.contains(id)) continue;
      idsVus.insert(id);
      const std::optional<QString> texte = LitTexte(chemin);
      if (!texte) continue;
      const std::optional<QString> type = ValeurEntree(*texte, QStringLiteral("Type"));
      if (type != QStringLiteral("Application")) continue;
      if (ValeurEntree(*texte, QStringLiteral("Hidden")) == QStringLiteral("true")) continue;
      entrees.push_back(
          {ValeurEntree(*texte, QStringLiteral("Name")), DossierInstallation(*texte)});
    }
  }
  return entrees;
}

}  // namespace system_queries
