#pragma once
// The catalogue of user-interface texts: every caption, hint, message, file-dialog filter,
// column heading and spreadsheet sheet name that the windows show, addressed by a fixed
// position. InitialiseTextesUI fills it with the French texts; a language file
// (language_file.h) replaces most of them. Windows copy the texts when they refresh their
// captions and format messages at the moment they show them, so a language switch needs no
// restart.
//
// Only InitialiseTextesUI and ChargeFichierLangue write the catalogue; everything else reads.
// User-interface thread only.
#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

inline constexpr int kNombreTextesUI = 929;

// Read access by position. A position outside 0 .. 928 reads as the empty text.
class TTextesUI {
 public:
  const QString& operator[](int n) const;
  static constexpr int Count() { return kNombreTextesUI; }
};
extern const TTextesUI TextesUI;

// Fills every position with its French text (positions without one are emptied), copies
// position 864 into position 865, rebuilds the derived lists and gives the program's own texts
// (catalogue_annex.h) their French texts.
void InitialiseTextesUI();

// The derived lists: texts of some positions in the ANSI code page (Windows-1252), for the
// readers that hand them to 8-bit interfaces. Element k comes from the k-th source position.
// Every list holds all its elements at all times; they are empty until the catalogue is filled.
struct TTextesUIAnsi {
  std::vector<QByteArray> NomsJeuxCouleurs;        // 13: the scope's colour sets
  std::vector<QByteArray> NomsJeuxCouleursCourts;  // 13: the generators' colour sets
  std::vector<QByteArray> NomsFormesGBF;           // 4: waveform names for the generator hints
  std::vector<QByteArray> NomsFeuillesExcel;       // 8: sheet names of the Excel transfer
  std::vector<QByteArray> NomsFeuillesCalc;        // 8: sheet names of the Calc transfer
};
const TTextesUIAnsi& TextesUIAnsi();

// Rebuilds every element of the derived lists from its source position.
void MAJTextesUIAnsi();

namespace catalogue_detail {
// Write access for the catalogue's own initialisation and the language-file loader.
void AffecteTexteUI(int n, const QString& texte);
}  // namespace catalogue_detail
