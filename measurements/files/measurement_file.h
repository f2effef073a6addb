#pragma once
// The measurement file (.PMR): the measurement window's record DM2 with the division and range
// settings of its graph screen, as CP1252 text with CR LF after every line. One line holds one
// value behind its key, in a fixed order per general mode, then the samples or points.
//
// The writer and the reader walk the same list of fields (measurement_file.cpp), so that they
// cannot drift apart. The reader checks every key, bounds every count by what the file still
// holds and every index by its list, and fills a copy of the record: the window takes it over
// only when the whole file has been read.
#include <QByteArray>
#include <QString>

#include "measurements/files/measurement_file_numbers.h"
#include "scope/acquisition/measurement_record.h"

class TEcranOscillo;

inline constexpr char kIdentificationFichierPm[] = "{4713A22B-95C6-4BFE-A8F0-AAA0EC6779FF}";

// The graph screen's settings that the file carries. Sweep and XY: the vertical division index
// and the horizontal count of the sweep; spectrum, Bode and impedance: the spectrum's pair; Bode
// and impedance: the ranges of their quadrants.
struct TEcranFichierPm {
  int idxNbDivVert = 1;
  int nbDivHor = 10;
  float fg1BodeZ = 0, fg2BodeZ = 0;
  float gg1 = 0, gg2 = 0, Trg1 = 0, Trg2 = 0, phaseG1 = 0, phaseG2 = 0;
  float ReNyqG1 = 0, ReNyqG2 = 0, ImagNyqG1 = 0, ImagNyqG2 = 0;
  float ReZ1 = 0, ReZ2 = 0, ImZ1 = 0, ImZ2 = 0, ModZ1 = 0, ModZ2 = 0;
  float Z1Ut = 0, Z2Ut = 0, LogZ1Ut = 0, LogZ2Ut = 0, PhiZ1 = 0, PhiZ2 = 0;
  float ReNyqZ1Ut = 0, ReNyqZ2Ut = 0, ImNyqZ1Ut = 0, ImNyqZ2Ut = 0;
};

// The settings of `ecran` that a file of general mode `modeGeneral` carries.
TEcranFichierPm EcranFichierPm(const TEcranOscillo& ecran, int modeGeneral);

// ---- Writing --------------------------------------------------------------------------------

// The whole file for `dm` and `ecran`.
QByteArray TexteFichierPm(const TDonnees& dm, const TEcranFichierPm& ecran);
// Writes the file through a temporary file that replaces `chemin` only once complete; an
// existing file stays whole when writing fails. Returns the error text, empty on success.
QString EnregistrerFichierPm(const QString& chemin, const TDonnees& dm, const TEcranFichierPm& ecran);

// ---- Reading --------------------------------------------------------------------------------

struct TLecturePm {
  bool reussie = false;
  // Empty on success; otherwise the message to show: the catalogue's wrong-format text, and for
  // a file that begins like a measurement file the line where reading stopped and why.
  QString erreur;
  TDonnees dm;  // the record read (a copy of the current one with the file's fields), on success
  TEcranFichierPm ecran;
};

// Reads the bytes of a file into a copy of `actuel`. The values that the file does not carry
// are derived (time base, phase unit and factor, decibels, logarithms, real and imaginary parts,
// positions and legend lists, spectra by the FFT); nothing of `actuel` changes.
TLecturePm LitFichierPm(const QByteArray& octets, const TDonnees& actuel);
// The same from a file; a file that cannot be opened gives the error of the system.
TLecturePm LitFichierPm(const QString& chemin, const TDonnees& actuel);

// Applies the settings read to the graph screen for the loaded record: division counts, no
// zoom, and in the Bode and impedance modes their ranges, quadrants, phase unit and Nyquist
// options.
void AppliqueEcranFichierPm(TEcranOscillo& ecran, const TEcranFichierPm& e, const TDonnees& dm);
// The same for the saved image's or the print preview's screen after a Bode or impedance file:
// the graph screen's divisions, ranges and frequency limits, the phase unit and the diagrams
// laid out; `pointCritique` for the screen that shows the critical point as the graph does.
// Other modes leave the screen as it is.
void AppliqueEcranAnnexeFichierPm(TEcranOscillo& ecran, const TEcranOscillo& graphe, const TEcranFichierPm& e,
                                  const TDonnees& dm, bool pointCritique);
