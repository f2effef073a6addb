#pragma once
// The workbook transfer's layouts: for the stored record's general mode, one data sheet with a
// formatted table of the selected series and one chart sheet drawn from it, added to a workbook
// under names that no sheet of it has. Also what the office-suite sheet layouts share with them:
// the numbers as the tables write them and the progress of a transfer.
#include <QString>
#include <functional>
#include <vector>

#include "measurements/files/export_texts.h"
#include "measurements/files/workbook_model.h"
#include "scope/acquisition/measurement_record.h"

// What a transfer reads beside the record: the export context (time span, locale, separator)
// and the graph screen's frequency scales.
struct TContexteClasseur {
  TContexteExport exportation;
  int nbDivSpec_h = 10;                                   // horizontal divisions of the spectrum graph
  float fg1BodeZ = 0, fg2BodeZ = 0, f1DecEntBodeZ = 0;  // the Bode and impedance frequency axis
  std::function<void(int)> progression;                   // 0 .. 100, after each block of rows
  std::function<void(const QString&)> etat;                // the status line during the transfer
  QString nomSuite;                                        // the program named in the status texts
};

// Fills of the title cells and of the header blocks (0xRRGGBB).
inline constexpr std::uint32_t kFondTitre = 0x95C9FF;
inline constexpr std::uint32_t kFondEntetes = 0xFFF5C7;
// At most this many series in a sweep or XY table, and in the other tables; rows of a chart.
inline constexpr int kSeriesClasseurBalayage = 500;
inline constexpr int kSeriesClasseur = 100;
inline constexpr int kSeriesGraphiqueBodeZ = 7;
inline constexpr int kLignesGraphique = 31995;

// What the layouts of both transfers (the workbook and the office-suite sheet) tell and write
// alike: the status line and the progress, each only when the context listens for it, the
// acquisition's title line and its durations.
class TRedactionClasseur {
 protected:
  TRedactionClasseur(const TDonnees& dm, const TContexteClasseur& c) : dm_(dm), c_(c) {}
  void etat(int entree) const;
  void progression(long double i, long double fin) const;
  QString titre() const;
  QString duree(long double d) const;

  const TDonnees& dm_;
  const TContexteClasseur& c_;
};

// A number as the tables write it: in single precision with 6 significant digits.
double ValeurTableau(long double x);
// round(100 · i / fin), 100 when there is nothing to divide by; within 0 .. 100.
int Progression(long double i, long double fin);
// The number of points of a Bode or impedance series that have a value (err 0).
int PointsValides(const TSerieBode& s);
int PointsValides(const TSerieZ& s);

// The sheet and chart base names, in their fixed order: sweep/XY data, spectrum data, spectrum
// chart, sweep/XY chart, Bode data, Bode chart, impedance data, impedance chart.
std::vector<QString> NomsFeuillesClasseur();

// The names the transfer gives: the base followed by the transfer number, changed until no sheet
// of `classeur` has it.
QString NomFeuilleClasseur(int base, int numTransfert, const TClasseur& classeur);

// Adds the data sheet and the chart sheet of `dm`'s general mode to `classeur`, named with the
// transfer number. Returns false (and adds nothing) for a mode without a table.
bool AjouteFeuillesClasseur(TClasseur& classeur, const TDonnees& dm, const TContexteClasseur& c, int numTransfert);
