#pragma once
// The temporary Regressi files that the window deletes when the program ends. A file is
// deleted only while it is as it was written (its last-write date text unchanged); a file that
// cannot be deleted is kept in the list file "Pelmorax.par" of the Documents folder (one line
// each: path, "||", recorded date text; Windows-1252, CR LF), which the next run reads back and
// tries again.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class TFichiersTemporairesRegressi {
 public:
  // The text of a last-write date (the locale's short date and long time by default).
  using FormatDate = std::function<QString(const QDateTime&)>;
  // Deletes a file; false when it could not.
  using Suppression = std::function<bool(const QString&)>;

  explicit TFichiersTemporairesRegressi(const QString& dossierDocuments, FormatDate format = {},
                                        Suppression supprime = {});

  QString cheminListe() const;
  // Reads the entries that an earlier run could not delete (nothing when there is no list).
  void LitListe();
  // Records a temporary file as written now.
  void Ajoute(const QString& chemin);
  void AjouteEntree(const QString& chemin, const QString& dateTexte);
  const QStringList& aSupprimer() const { return aSupprimer_; }
  // Deletes the unchanged files, then writes the entries that failed into the list file, or
  // deletes the list file when none failed. Returns the entries kept.
  QStringList Nettoie();

  QString TexteDate(const QDateTime& date) const { return format_(date); }

 private:
  QString dossier_;
  FormatDate format_;
  Suppression supprime_;
  QStringList aSupprimer_;
};
