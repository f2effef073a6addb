#pragma once
// What the program asks of the system: its folders, its version, the version of a file, the
// installed applications and the running processes. The control bar and the transfers use
// the process queries to find out whether the maker's data-processing application or Regressi
// runs and which unit driver library it has loaded; the measurement window uses the
// installed-application queries to detect OpenOffice or LibreOffice Calc.
//
// None of these queries reports an error: a failing system call gives "no", the empty text
// or 0. Texts are returned as the system spells them (paths are not forced through an 8-bit
// code page, which would turn non-Western folder names into paths that name nothing).
#include <QString>
#include <QStringList>
#include <vector>

// ---- Folders and versions -----------------------------------------------------------------------

// The folder the system keeps for a shell folder number (the numbering of the Windows shell):
//   5  the user's documents            (XDG documents folder)
//   26 the user's application data     (XDG data home, ~/.local/share)
//   36 the system's own files          (/usr)
//   38 the programs added to the system (/opt)
// The empty text for any other number, or when the system has no such folder.
QString DossierSpecial(int csidl);

// The folder a save or print dialog opens in when the user has chosen none yet: the documents
// folder given, made when the account has none yet; the home folder when it cannot be made (or
// none is given), rather than the program's working folder where a dialog on a missing folder
// would open.
QString DossierDesDialoguesFichier(const QString& documents);

// A picture's file name chosen in a save dialog without the picture extension typed with it
// (".bmp", ".jpg", ".jpeg", ".png", ".gif", ".tif" or ".tiff", in any case), so that the extension
// of the format written can follow: any other dot belongs to the name ("Capture no. 1" stays
// whole).
QString SansExtensionImage(const QString& nom);

// True on the systems that keep per-user data apart from the programs and do not let a
// program write into its own installation folder, which every Linux system does.
bool EstVistaOuPlus();

// The file version that the build embedded in one of our binaries (the program, its
// libraries), as four decimal numbers: major.minor.release.build. The empty text for a file
// that carries no such version: a foreign binary, a file that is not a binary, a missing or
// unreadable file, a damaged one.
QString VersionFichier(const QString& nomFichier);
// The same four numbers completed with leading "0" to five digits each
// ("00005.00000.00012.00003"), or the empty text.
QString VersionFichierComplete(const QString& nomFichier);

// ---- Installed applications ---------------------------------------------------------------------

// One installed application, from its desktop entry.
struct TDonneesApplication {
  QString Nom;       // display name ("Name"), "a" to "z" upper-cased; "Nom inconnu" when missing
  QString Location;  // installation folder as found, or "Chemin inconnu"
};
using TTabApplications = std::vector<TDonneesApplication>;

// The program's table of installed applications: empty at start, filled by
// MAJApplicationsInstallees, read by ApplicationInstallee and RechercheApplications.
extern TTabApplications TableApplications;

// Refills TableApplications.
void MAJApplicationsInstallees();
// Empties the table, then appends one entry per application desktop entry found in the
// application folders (DossiersApplications), folder by folder and, inside a folder, in the
// order of the desktop file ids. As the desktop-entry rules have it, an id already met in an
// earlier folder, an entry of another type than "Application" and an entry marked Hidden
// (deleted by the user) add nothing.
void ChargeApplicationsInstallees(TTabApplications& table);
// True when the upper-cased text occurs in the Nom of an entry of TableApplications. The
// empty text names nothing.
bool ApplicationInstallee(const QString& texte);
// Appends to `table` every entry of TableApplications whose Nom contains the upper-cased text,
// in table order, and returns their number; `table` is not touched when nothing matches.
int RechercheApplications(const QString& texte, TTabApplications& table);
// The installation folder of the first application whose display name contains the text
// (both upper-cased), read from the desktop entries themselves (not the table), or the empty
// text. Entries that match but have no known installation folder are passed over.
QString CheminInstallation(const QString& texte);

// The folders searched for desktop entries: those set by AffecteDossiersApplications, or the
// system's ($XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS).
QStringList DossiersApplications();
// Replaces the system's application folders by the given ones (tests); an empty list goes
// back to the system's.
void AffecteDossiersApplications(const QStringList& dossiers);

// ---- Running processes --------------------------------------------------------------------------

// True when a running process has loaded a module (its executable or a shared library) whose
// file name is that of `nomFichier`, "a" to "z" compared without case. Processes whose
// modules cannot be listed are passed over.
bool ModuleEnCours(const QString& nomFichier);
// The same for several file names, in one look at the processes: for each, in order, whether
// some process has loaded it.
std::vector<bool> ModulesEnCours(const QStringList& nomsFichiers);
// True when a running process has that executable name, compared without case for "a" to "z".
bool ProcessusEnCours(const QString& nomExecutable);
// The executable of the first running process (in increasing id order) that has that name:
// its full path when the system shows it, otherwise the process's own name as the system
// spells it; the empty text when none runs.
QString CheminProcessus(const QString& nomExecutable);

// The text with "a" to "z" in upper case, all other characters kept.
QString MajusculesAnsi(const QString& texte);
