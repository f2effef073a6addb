#include "foundation/language_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "foundation/catalogue.h"
#include "foundation/catalogue_annex.h"
#include "foundation/catalogue_defaults.h"
#include "platform/windows1252.h"

namespace {

// Value lines first .. last fill the positions line + decalage. Where two runs reach the same
// position, the later line wins.
struct TPlageLignes {
  int premiere;
  int derniere;
  int decalage;
};
constexpr std::array<TPlageLignes, 30> kPlages = {{
    {0, 65, 0},       {66, 91, 8},      {92, 208, 12},    {209, 213, 13},   {214, 282, 14},
    {283, 283, 36},   {284, 386, 14},   {387, 387, 12},   {388, 764, 14},   {765, 774, 17},
    {775, 780, 20},   {781, 782, -40},  {783, 785, 9},    {786, 786, 15},   {787, 790, 17},
    {791, 792, 11},   {793, 802, 15},   {803, 834, 16},   {835, 842, 17},   {843, 845, 18},
    {846, 846, 37},   {847, 847, 17},   {848, 863, 18},   {864, 865, 20},   {866, 866, -6},
    {867, 870, 19},   {871, 889, 24},   {890, 893, 25},   {894, 894, 24},   {895, 901, 25},
}};

// Value lines after which a position is set again, and the positions concerned. The messages
// of a sensor on the QL7 (positions 398 and 399) and of an unplugged unit (404) keep the file's
// texts like every other message: set back to their French defaults, they would stay French in
// every language.
constexpr int kLigneCapteurs = 137;            // position 149 back to its default
constexpr int kLigneFiltreTexte = 450;         // position 464 loses its enclosing quotes
constexpr int kLigneLogModuleZ = 798;          // position 813 gets its fixed text
constexpr int kLigneAmplitudeMax = 847;        // position 865 copies position 864

void AffecteDefaut(int position) {
  catalogue_detail::AffecteTexteUI(position, TexteUIParDefaut(position));
}

// The quotes that a spreadsheet editor leaves around a filter text holding a ';'.
void RetireGuillemets(int position) {
  QString texte = TextesUI[position];
  if (texte.startsWith(u'"')) texte.remove(0, 1);
  if (!texte.isEmpty() && texte.endsWith(u'"')) texte.chop(1);
  catalogue_detail::AffecteTexteUI(position, texte);
}

void AffectationsFixes(int ligne, bool lignePresente) {
  switch (ligne) {
    case kLigneCapteurs:
      AffecteDefaut(149);
      break;
    case kLigneFiltreTexte:
      if (lignePresente) RetireGuillemets(464);
      break;
    case kLigneLogModuleZ:
      catalogue_detail::AffecteTexteUI(813, QStringLiteral("Log du module de Z en ordonnée"));
      break;
    case kLigneAmplitudeMax:
      catalogue_detail::AffecteTexteUI(865, TextesUI[864]);
      break;
    default:
      break;
  }
}

// Splits at CR LF, LF or CR; a break at the very end opens no further line.
QStringList DecoupeLignes(const QString& texte) {
  QStringList lignes;
  qsizetype debut = 0;
  const qsizetype n = texte.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = texte[i];
    if (c == u'\r' || c == u'\n') {
      lignes.append(texte.mid(debut, i - debut));
      if (c == u'\r' && i + 1 < n && texte[i + 1] == u'\n') ++i;
      ++i;
      debut = i;
    } else {
      ++i;
    }
  }
  if (debut < n) lignes.append(texte.mid(debut));
  return lignes;
}

QString DecodeUnicode(QStringConverter::Encoding encodage, const QByteArray& octets) {
  QStringDecoder decodeur(encodage, QStringConverter::Flag::Stateless);
  return decodeur.decode(octets);
}

}  // namespace

QString CheminFichierLangue(const QString& cheminProgramme, const QString& codeLangue) {
  // The extension is what follows the last '.' of the file name (not of a folder name).
  const qsizetype barre = std::max(cheminProgramme.lastIndexOf(u'/'),
                                   cheminProgramme.lastIndexOf(u'\\'));
  const qsizetype point = cheminProgramme.lastIndexOf(u'.');
  const QString base = point > barre ? cheminProgramme.left(point) : cheminProgramme;
  return base + u'.' + codeLangue;
}

QByteArray DecodeLigne(const QByteArray& ligne) {
  QByteArray resultat(ligne);
  for (char& octet : resultat) {
    octet = static_cast<char>((static_cast<unsigned char>(octet) + 156) & 0xFF);
  }
  return resultat;
}

int PositionLigneValeur(int i) {
  for (const TPlageLignes& plage : kPlages) {
    if (i >= plage.premiere && i <= plage.derniere) return i + plage.decalage;
  }
  return -1;
}

TLignesFichierLangue DecoupeFichierLangue(const QByteArray& octets) {
  TLignesFichierLangue resultat;
  QString texte;
  if (octets.startsWith("\xEF\xBB\xBF")) {
    texte = DecodeUnicode(QStringConverter::Utf8, octets.mid(3));
    resultat.unicode = true;
  } else if (octets.startsWith("\xFF\xFE")) {
    texte = DecodeUnicode(QStringConverter::Utf16LE, octets.mid(2));
    resultat.unicode = true;
  } else if (octets.startsWith("\xFE\xFF")) {
    texte = DecodeUnicode(QStringConverter::Utf16BE, octets.mid(2));
    resultat.unicode = true;
  } else {
    texte = platform::fromWindows1252(octets);
  }
  resultat.lignes = DecoupeLignes(texte);
  return resultat;
}

int ChargeFichierLangue(const QString& codeLangue) {
  return ChargeFichierLangue(codeLangue, QCoreApplication::applicationFilePath());
}

int ChargeFichierLangue(const QString& codeLangue, const QString& cheminProgramme) {
  const QString chemin = CheminFichierLangue(cheminProgramme, codeLangue);
  if (!QFileInfo(chemin).isFile()) return FichierLangueAbsent;
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return FichierLangueAbsent;
  const QByteArray octets = fichier.readAll();
  if (fichier.error() != QFileDevice::NoError) return FichierLangueAbsent;
  fichier.close();

  TLignesFichierLangue lu = DecoupeFichierLangue(octets);
  QStringList& lignes = lu.lignes;
  if (lignes.isEmpty()) return EnteteLangueInvalide;

  // The head line: the identifier, then the mark.
  const QString& ligneEntete = lignes.front();
  const qsizetype accolade = ligneEntete.indexOf(u'}');
  const QString entete = accolade < 0 ? QString() : ligneEntete.left(accolade + 1);
  const QString marque = accolade < 0 ? QString() : ligneEntete.mid(accolade + 1);
  if (entete != kIdentifiantFichierLangue) return EnteteLangueInvalide;

  if (marque == QLatin1String("CODE")) {
    // Scrambled lines are bytes of the code page shifted by DecodeLigne's inverse.
    for (QString& ligne : lignes) {
      ligne = platform::fromWindows1252(DecodeLigne(platform::toWindows1252(ligne)));
    }
  }

  // Value line i is file line i + 3 (list index i + 2); the key before the first '=' is dropped.
  const int nombreLignesValeur = static_cast<int>(std::max<qsizetype>(0, lignes.size() - 2));
  for (int i = 0; i < kNombreLignesValeur; ++i) {
    const bool presente = i < nombreLignesValeur;
    if (presente) {
      const QString& ligne = lignes[i + 2];
      const qsizetype egal = ligne.indexOf(u'=');
      catalogue_detail::AffecteTexteUI(PositionLigneValeur(i),
                                        egal < 0 ? ligne : ligne.mid(egal + 1));
    }
    AffectationsFixes(i, presente);
  }
  // The program's own texts, by their keys, on the lines after the value lines.
  for (qsizetype j = 2 + kNombreLignesValeur; j < lignes.size(); ++j) {
    const QString& ligne = lignes[j];
    const qsizetype egal = ligne.indexOf(u'=');
    if (egal < 0) continue;
    if (const std::optional<TAnnexe> a = AnnexeDeCle(ligne.left(egal)))
      catalogue_detail::AffecteTexteAnnexe(*a, ligne.mid(egal + 1));
  }
  // The frequency-scale caption (position 261) keeps the file's text like every other caption:
  // setting it back to its French default would leave it untranslated in every language.
  MAJTextesUIAnsi();
  return nombreLignesValeur >= kNombreLignesValeur ? LangueChargee : FichierLangueIncomplet;
}
