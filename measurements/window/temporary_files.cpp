/*
 * Keeps a list of "path||date text" entries and, on Nettoie, deletes the files whose present date
 * text still matches the recorded one. LitListe brings back the entries left by an earlier run and
 * Ajoute adds new ones, so both come before Nettoie. Dates are compared as text, so recording and
 * checking must use the same format_.
 */
#include "measurements/window/temporary_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "foundation/string_helpers.h"
#include "platform/windows1252.h"

namespace {
const QString kSeparateur = QStringLiteral("||");

QString FormatLocal(const QDateTime& date) {
  const QLocale locale;
  return locale.toString(date.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
         locale.toString(date.time(), QLocale::LongFormat);
}
}  // namespace

// An empty function object selects the default: the locale's date text, or QFile::remove.
TFichiersTemporairesRegressi::TFichiersTemporairesRegressi(const QString& dossierDocuments, FormatDate format,
                                                           Suppression supprime)
    : dossier_(dossierDocuments),
      format_(format ? std::move(format) : FormatDate(FormatLocal)),
      supprime_(supprime ? std::move(supprime) : Suppression([](const QString& f) { return QFile::remove(f); })) {}

QString TFichiersTemporairesRegressi::cheminListe() const { return QDir(dossier_).filePath(QStringLiteral("Pelmorax.par")); }

void TFichiersTemporairesRegressi::LitListe() {
  QFile f(cheminListe());
  if (!f.open(QIODevice::ReadOnly)) return;
  const QString texte = platform::fromWindows1252(f.readAll());
  for (QString ligne : texte.split(QLatin1Char('\n'))) {
    if (ligne.endsWith(QLatin1Char('\r'))) ligne.chop(1);
    // Drops lines without a separator, such as the empty piece after the last CR LF, and entries
    // already listed.
    if (ligne.contains(kSeparateur) && !aSupprimer_.contains(ligne)) aSupprimer_.append(ligne);
  }
}

void TFichiersTemporairesRegressi::Ajoute(const QString& chemin) {
  AjouteEntree(chemin, format_(QFileInfo(chemin).lastModified()));
}

void TFichiersTemporairesRegressi::AjouteEntree(const QString& chemin, const QString& dateTexte) {
  aSupprimer_.append(chemin + kSeparateur + dateTexte);
}

QStringList TFichiersTemporairesRegressi::Nettoie() {
  QStringList gardees;
  for (const QString& entree : aSupprimer_) {
    const int i = entree.indexOf(kSeparateur);
    if (i < 0) continue;
    const QString chemin = entree.left(i), date = entree.mid(i + kSeparateur.size());
    const QFileInfo info(chemin);
    // A file already gone needs no retry, so its entry is dropped.
    if (!info.exists()) continue;
    // A file changed since it was written belongs to the user now.
    if (MajusculesAscii(format_(info.lastModified())) != MajusculesAscii(date)) continue;
    // The entry is kept whole, with its first date text, so the next run makes the same check
    // again.
    if (!supprime_(chemin)) gardees.append(entree);
  }
  if (gardees.isEmpty()) {
    QFile::remove(cheminListe());
  } else {
    QFile f(cheminListe());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
      f.write(platform::toWindows1252(gardees.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  }
  return gardees;
}
