/*
 * Answers the program's questions about the system: the helpers of system_queries read the desktop
 * entries, the ELF notes and the process table, and the functions here turn their optional results
 * into plain texts, booleans and tables. The application queries share two pieces of state, the
 * imposed folder list and TableApplications. ApplicationInstallee and RechercheApplications look
 * only at that table, so MAJApplicationsInstallees must run before them, whereas
 * CheminInstallation reads the entries afresh. The process queries keep nothing between calls.
 */
#include "foundation/system_queries.h"

#include <QDir>
#include <QStandardPaths>

#include "foundation/system/desktop_entries.h"
#include "foundation/system/file_version_reader.h"
#include "foundation/system/process_table.h"

TTabApplications TableApplications;

namespace {

// An empty list means that no folder is imposed. Being a local static, it is built on first use,
// whatever the initialisation order of other globals.
QStringList& DossiersApplicationsImposes() {
  static QStringList dossiers;
  return dossiers;
}

QString Ecrit(const system_queries::NumerosVersion& numeros, int chiffres) {
  QStringList parties;
  for (const std::uint32_t numero : numeros)
    parties.append(QString::number(numero).rightJustified(chiffres, u'0'));
  return parties.join(u'.');
}

// The empty text occurs in no name (as the installed-application queries have always had it).
bool NomContient(const QString& nom, const QString& texte) {
  // Only `texte` is upper-cased here, so `nom` must already have gone through MajusculesAnsi:
  // "calc" becomes "CALC", which does not occur in "Calc".
  return !texte.isEmpty() && nom.contains(MajusculesAnsi(texte));
}

}  // namespace

// ---- Folders and versions -----------------------------------------------------------------------

QString DossierSpecial(int csidl) {
  switch (csidl) {
    case 5:
      return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case 26:
      return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The system's files and the added programs have no per-user place to look up: the
    // file-system hierarchy fixes them.
    case 36:
      return QStringLiteral("/usr");
    case 38:
      return QStringLiteral("/opt");
    default:
      return {};
  }
}

QString DossierDesDialoguesFichier(const QString& documents) {
  // mkpath also succeeds when the folder already exists, so this covers both cases.
  if (!documents.isEmpty() && QDir().mkpath(documents)) return documents;
  return QDir::homePath();
}

QString SansExtensionImage(const QString& nom) {
  static const QLatin1StringView kExtensions[] = {
      QLatin1StringView(".bmp"), QLatin1StringView(".jpg"), QLatin1StringView(".jpeg"), QLatin1StringView(".png"),
      QLatin1StringView(".gif"), QLatin1StringView(".tif"), QLatin1StringView(".tiff")};
  // The strict size test leaves a name such as ".png" whole instead of emptying it. One extension
  // at most goes: "a.png.jpg" becomes "a.png".
  for (const QLatin1StringView extension : kExtensions)
    if (nom.size() > extension.size() && nom.endsWith(extension, Qt::CaseInsensitive)) return nom.chopped(extension.size());
  return nom;
}

bool EstVistaOuPlus() { return true; }

QString VersionFichier(const QString& nomFichier) {
  const auto numeros = system_queries::LitVersionEmbarquee(nomFichier);
  return numeros ? Ecrit(*numeros, 1) : QString();
}

QString VersionFichierComplete(const QString& nomFichier) {
  const auto numeros = system_queries::LitVersionEmbarquee(nomFichier);
  return numeros ? Ecrit(*numeros, 5) : QString();
}

// ---- Installed applications ---------------------------------------------------------------------

QStringList DossiersApplications() {
  if (!DossiersApplicationsImposes().isEmpty()) return DossiersApplicationsImposes();
  return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

void AffecteDossiersApplications(const QStringList& dossiers) {
  DossiersApplicationsImposes() = dossiers;
}

void MAJApplicationsInstallees() { ChargeApplicationsInstallees(TableApplications); }

void ChargeApplicationsInstallees(TTabApplications& table) {
  table.clear();
  for (const auto& entree : system_queries::LitEntreesApplications(DossiersApplications())) {
    // Names are stored upper-cased because NomContient relies on it.
    table.push_back({entree.nom ? MajusculesAnsi(*entree.nom) : QStringLiteral("Nom inconnu"),
                     entree.dossier.value_or(QStringLiteral("Chemin inconnu"))});
  }
}

bool ApplicationInstallee(const QString& texte) {
  for (const TDonneesApplication& application : TableApplications)
    if (NomContient(application.Nom, texte)) return true;
  return false;
}

int RechercheApplications(const QString& texte, TTabApplications& table) {
  int trouvees = 0;
  for (const TDonneesApplication& application : TableApplications) {
    if (!NomContient(application.Nom, texte)) continue;
    // `table` must not be TableApplications itself: growing it here would invalidate the loop's
    // iterators.
    table.push_back(application);
    ++trouvees;
  }
  return trouvees;
}

QString CheminInstallation(const QString& texte) {
  for (const auto& entree : system_queries::LitEntreesApplications(DossiersApplications())) {
    // These entries come straight from the files, so the name is upper-cased here, as it is when
    // the table is filled.
    if (entree.nom && entree.dossier && NomContient(MajusculesAnsi(*entree.nom), texte))
      return *entree.dossier;
  }
  return {};
}

// ---- Running processes --------------------------------------------------------------------------

bool ModuleEnCours(const QString& nomFichier) {
  return system_queries::TableProcessus().ChercheModule(nomFichier);
}

std::vector<bool> ModulesEnCours(const QStringList& nomsFichiers) {
  return system_queries::TableProcessus().ChercheModules(nomsFichiers);
}

// A match on the process's own name counts too, even when its executable has another file name.
bool ProcessusEnCours(const QString& nomExecutable) {
  return system_queries::TableProcessus().ChercheExecutable(nomExecutable).has_value();
}

QString CheminProcessus(const QString& nomExecutable) {
  return system_queries::TableProcessus().ChercheExecutable(nomExecutable).value_or(QString());
}

QString MajusculesAnsi(const QString& texte) {
  QString resultat = texte;
  // Works character by character, so the length never changes and accented letters stay as they
  // are.
  for (QChar& c : resultat)
    if (c >= u'a' && c <= u'z') c = QChar(static_cast<char16_t>(c.unicode() - u'a' + u'A'));
  return resultat;
}
