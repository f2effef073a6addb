#pragma once
// The installed applications as the desktop shows them: the desktop entries (*.desktop) of
// the applications folders, read as the desktop-entry rules say.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace system_queries {

// What the program keeps of one application's desktop entry.
struct EntreeApplication {
  std::optional<QString> nom;      // "Name" of [Desktop Entry] (the untranslated one)
  std::optional<QString> dossier;  // installation folder: see DossierInstallation
};

// The application entries of the folders, folder by folder (sub-folders included) and, inside
// a folder, in the order of the desktop file ids. An id already met in an earlier folder, a
// file that cannot be read, an entry without a [Desktop Entry] group, of another type than
// "Application" or marked Hidden (deleted) gives nothing.
std::vector<EntreeApplication> LitEntreesApplications(const QStringList& dossiers);

// The value of a key of the [Desktop Entry] group of a desktop entry's text, with its escape
// sequences (\s \n \t \r \\) resolved; nothing when the key is absent.
std::optional<QString> ValeurEntree(const QString& texte, const QString& cle);

// The program of an Exec value: its first argument, unquoted.
QString ProgrammeExec(const QString& exec);

// The folder the application is installed in: the folder of the program that Exec runs
// (an absolute path, or found through PATH), otherwise the entry's working folder (Path);
// nothing when neither is known.
std::optional<QString> DossierInstallation(const QString& texte);

}  // namespace system_queries
