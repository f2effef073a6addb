#pragma once
// Where the program finds what it ships and where it keeps the files it writes.
//
// Run from its build folder (or any folder it was copied to), everything is beside the program:
// its driver libraries, its language files, its options file. Installed, the program lives in
// <prefix>/bin with its share folder <prefix>/share/pelmorax beside: its own libraries are then
// in the private folder <prefix>/<libdir>/pelmorax, its language files in the share folder, and
// the options file it writes goes to the user's config folder ($XDG_CONFIG_HOME/Pelmorax), since
// the program's folder belongs to the system. A language file or an options file found beside an
// installed program is still read first: an administrator can place one there for every user.
#include <QString>

struct TDispositionProgramme {
  bool installe = false;
  // The first folder searched for the driver libraries (libql7sim.so, libftd2xx-k4.so,
  // libtelmar.so).
  QString dossierBibliotheques;
  // A path named after the program, in the folder that holds the language files
  // ("<folder>/pelmorax"): the language files are this path with the code as extension.
  QString cheminLangues;
  // Where the options file is read and written, and the configurations file kept when the
  // options say "beside the program".
  QString dossierOptions;
};

// The layout for the executable at that path. dossierConfiguration: the user's config folder
// of the program (used only for an installed program without an options file beside it).
TDispositionProgramme DispositionProgramme(const QString& cheminExecutable, const QString& dossierConfiguration);
// The same with the user's config folder ($XDG_CONFIG_HOME/Pelmorax).
TDispositionProgramme DispositionProgramme(const QString& cheminExecutable);

// The installed layout's folders relative to the program's folder.
QString DossierBibliothequesRelatif();
QString DossierPartageRelatif();
