#pragma once
// The repository's texts as the documentation tests read them: a file of the sources, the
// Markdown tables of a page, and the C++ classes that the program's folders declare (their
// bases, and whether they are abstract).
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/support/build_folders.h"

namespace docs_tests {

// The text of a file given by its path in the repository; empty when there is none.
inline QString TexteSource(const QString& chemin) {
  QFile f(testing_support::DossierSources() + QLatin1Char('/') + chemin);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

inline bool SourceExiste(const QString& chemin) {
  return !chemin.isEmpty() && QFile::exists(testing_support::DossierSources() + QLatin1Char('/') + chemin);
}

// The cells of a Markdown table row as GitHub renders it: split at each pipe that no backslash
// escapes (a pipe inside a code span splits too), the leading and trailing pipes dropped.
inline QStringList CellulesDeLigne(const QString& ligne) {
  QString l = ligne.trimmed();
  QStringList cellules;
  QString cellule;
  for (qsizetype i = 0; i < l.size(); ++i) {
    if (l[i] == QLatin1Char('\\') && i + 1 < l.size()) {
      cellule += l[i];
      cellule += l[++i];
    } else if (l[i] == QLatin1Char('|')) {
      cellules << cellule.trimmed();
      cellule.clear();
    } else {
      cellule += l[i];
    }
  }
  cellules << cellule.trimmed();
  if (l.startsWith(QLatin1Char('|'))) cellules.removeFirst();
  if (l.endsWith(QLatin1Char('|')) && !l.endsWith(QStringLiteral("\\|"))) cellules.removeLast();
  return cellules;
}

// One Markdown table: its header row, its delimiter row and its body rows (as written and as
// cells).
struct TTableauMarkdown {
  QString entete;
  QString delimiteur;
  QStringList lignes;
  std::vector<QStringList> cellules;
};

// The first table after the heading line `titre` (e.g. "## Layout"); an empty table when the
// heading or the table is missing.
inline TTableauMarkdown TableauApres(const QString& texte, const QString& titre) {
  TTableauMarkdown t;
  const QStringList lignes = texte.split(QLatin1Char('\n'));
  qsizetype i = lignes.indexOf(titre);
  if (i < 0) return t;
  while (++i < lignes.size() && !lignes[i].startsWith(QLatin1Char('|'))) {
    if (lignes[i].startsWith(QLatin1Char('#'))) return t;
  }
  if (i + 1 >= lignes.size()) return t;
  t.entete = lignes[i];
  t.delimiteur = lignes[i + 1];
  for (i += 2; i < lignes.size() && lignes[i].startsWith(QLatin1Char('|')); ++i) {
    t.lignes << lignes[i];
    t.cellules.push_back(CellulesDeLigne(lignes[i]));
  }
  return t;
}

// The `Name` (`path`) pairs written in a cell: a class or function in backticks followed by
// the file that holds it, in backticks within parentheses.
struct TNomEtFichier {
  QString nom;
  QString fichier;
};
inline std::vector<TNomEtFichier> NomsEtFichiers(const QString& cellule) {
  static const QRegularExpression paire(QStringLiteral("`([^`]+)`\\s*\\(`([^`]+)`\\)"));
  std::vector<TNomEtFichier> paires;
  for (auto it = paire.globalMatch(cellule); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    paires.push_back({m.captured(1), m.captured(2)});
  }
  return paires;
}

// C++ text without its comments, string and character literals (their content could hold a
// brace or "= 0;").
inline QString SansCommentaires(const QString& code) {
  static const QRegularExpression bruit(QStringLiteral(
      R"re(//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)')re"),
      QRegularExpression::DotMatchesEverythingOption);
  QString s = code;
  return s.replace(bruit, QStringLiteral(" "));
}

// A class or struct as a file defines it.
struct TClasseDeclaree {
  QString nom;
  QString fichier;
  QStringList bases;  // the names of its direct bases, without their namespaces
  bool abstraite = false;  // it declares a pure virtual function
};

// Every class that the files below `dossiers` (paths in the repository) define, in .h and .cpp
// files; nested classes are taken as well.
inline std::vector<TClasseDeclaree> ClassesDeclarees(const QStringList& dossiers) {
  static const QRegularExpression definition(QStringLiteral(
      R"re(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(:[^{;()]*)?\{)re"));
  static const QRegularExpression pure(QStringLiteral(R"re(\)\s*(?:const\s*)?(?:noexcept\s*)?=\s*0\s*;)re"));
  static const QRegularExpression nomDeBase(QStringLiteral(R"re(([\w:]+)\s*(?:<[^>]*>)?\s*(?:,|$))re"));
  std::vector<TClasseDeclaree> classes;
  for (const QString& dossier : dossiers) {
    QDirIterator it(testing_support::DossierSources() + QLatin1Char('/') + dossier,
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString chemin = it.next();
      QFile f(chemin);
      if (!f.open(QIODevice::ReadOnly)) continue;
      const QString code = SansCommentaires(QString::fromUtf8(f.readAll()));
      for (auto m = definition.globalMatch(code); m.hasNext();) {
        const QRegularExpressionMatch d = m.next();
        qsizetype i = d.capturedEnd();
        int profondeur = 1;
        for (; i < code.size() && profondeur > 0; ++i) {
          if (code[i] == QLatin1Char('{')) ++profondeur;
          else if (code[i] == QLatin1Char('}')) --profondeur;
        }
        TClasseDeclaree c;
        c.nom = d.captured(1);
        c.fichier = chemin.mid(testing_support::DossierSources().size() + 1);
        QString bases = d.captured(2).mid(1);
        bases.replace(QRegularExpression(QStringLiteral(R"(\b(?:public|protected|private|virtual)\b)")), QString());
        for (auto b = nomDeBase.globalMatch(bases.trimmed()); b.hasNext();)
          c.bases << b.next().captured(1).split(QStringLiteral("::")).last();
        c.abstraite = code.mid(d.capturedEnd(), i - d.capturedEnd()).contains(pure);
        classes.push_back(c);
      }
    }
  }
  return classes;
}

// The folders of the program's code (the libraries and the program; not tests, benchmarks or
// build folders).
inline QStringList DossiersDuProgramme() {
  return {QStringLiteral("platform"), QStringLiteral("foundation"), QStringLiteral("devices"),
          QStringLiteral("telmar"), QStringLiteral("scope"), QStringLiteral("generator"),
          QStringLiteral("measurements"), QStringLiteral("shell"), QStringLiteral("app"),
          QStringLiteral("lang")};
}

// Whether `classe` derives from `base`, directly or through other classes of `classes`.
inline bool DeriveDe(const std::vector<TClasseDeclaree>& classes, const QString& classe,
                     const QString& base, int profondeur = 0) {
  if (profondeur > 8) return false;
  for (const TClasseDeclaree& c : classes) {
    if (c.nom != classe) continue;
    for (const QString& b : c.bases)
      if (b == base || DeriveDe(classes, b, base, profondeur + 1)) return true;
  }
  return false;
}

}  // namespace docs_tests
