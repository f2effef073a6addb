#pragma once
// The programs the measurement window hands its results to, as found at creation: the office
// suites (OpenOffice, LibreOffice, Microsoft Office) and Fenra. The window enables the transfer
// buttons and chooses their hints from what is found.
#include <QString>

// Which Calc the Calc transfer serves: -1 none, 0 OpenOffice, 1 LibreOffice, 2 both.
int CodeOfficeLibre(bool OO_Installee, bool LO_Installee);

enum class TEtatFenra { Absent, TropAncien, Utilisable };
// The Fenra button from the program's path (empty when not found) and its zero-padded version.
TEtatFenra EtatFenra(const QString& cheminFenraPro, const QString& versionFenraPro);

struct TLogicielsInstalles {
  bool OO_Installee = false;
  bool LO_Installee = false;
  bool msOfficeInstallee = false;
  int officeLibreUtilise = -1;
  QString cheminFenraPro;   // the program, or empty when it is not installed
  QString versionFenraPro;  // its zero-padded file version

  TEtatFenra fenra() const { return EtatFenra(cheminFenraPro, versionFenraPro); }
};

// The office suites in the table of installed applications: OpenOffice when an application's
// name contains "OPENOFFICE"; LibreOffice when one contains "LIBREOFFICE" without "HELP PACK"
// (a help pack alone is not the suite).
bool Detection_OO_Installe();
bool Detection_LO_Installe();

// Refreshes the table of installed applications and reads it.
TLogicielsInstalles DetecteLogicielsInstalles();
