#pragma once
// The pixel columns of the sweep's envelope drawing, and the upright runs drawn in them.
//
// With more samples than pixel columns the painter draws, in each column, one upright run from
// the column's largest to its smallest sample. The columns are found by stepping along the
// screen: a few exact sample positions per column, never one per sample; each channel is then
// read once, column by column; and the runs go straight into the image's scan lines when the
// canvas allows it, through the canvas's own calls otherwise.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/canvas/canvas.h"
#include "scope/acquisition/measurement_record.h"
#include "scope/display/screen_model.h"

// Which samples each pixel column of a sweep gathers. Column k, at x = x0 + k, holds the
// samples bornes[k] to bornes[k + 1], both included: the sample at which the sweep enters a
// column closes the previous one and opens the next, so adjacent columns share it and the
// envelope has no gaps. Only columns that the next column closes are listed: the last column
// (from bornes.back() on) is left open. A sample lands in column xeOsc(i × dtDo), and the
// columns close one pixel at a time: when the sweep jumps over a column, no column closes
// after it.
class TColonnesBalayage {
 public:
  // The columns of samples premier..dernier of a record on a screen.
  void Calcule(const TEcranOscillo& ecran, const TDonnees& DM, std::int64_t premier, std::int64_t dernier);

  int x0 = 0;
  std::vector<std::int64_t> bornes;

 private:
  // The first sample of (apres, dernier] whose column is at cible or right of it; dernier + 1
  // when there is none. `estimation` guesses it; xTrouve receives that sample's column.
  std::int64_t PremierAuDela(std::int64_t apres, std::int64_t dernier, int cible, long double estimation,
                             int& xTrouve) const;
  int Colonne(std::int64_t i) const;

  const TEcranOscillo* ecran_ = nullptr;
  const TDonnees* DM_ = nullptr;
};

// The largest and smallest finite samples of s[a..b] (both included); false when none is
// finite (NaN and infinities are gaps in the trace).
bool ExtremesFinis(const float* s, std::int64_t a, std::int64_t b, float& plusGrand, float& plusPetit);

// The colour of an envelope column: the series' colour, lightened toward white with the
// shading by `parRangee` per cent a row of the column's height (rounded, at most 80 %). The
// colours of the lower heights are kept once computed, from one frame to the next while the
// colour and the factor stay the same.
class TTeintesColonnes {
 public:
  void Prepare(platform::TColor couleur, bool ombre, float parRangee);
  platform::TColor Teinte(std::int64_t hauteur);

 private:
  static constexpr std::int64_t kConnues = 1024;
  platform::TColor Calcule(std::int64_t hauteur) const;
  platform::TColor couleur_ = 0;
  bool ombre_ = false;
  float parRangee_ = 0;
  std::vector<platform::TColor> teintes_;
  std::vector<bool> connue_;
};

// Writes the envelope's column runs: from row yMax to row yMin, the end row left out, as a
// one-pixel line leaves out its end; a column whose two rows are equal gets a mark `epaisseur`
// pixels high from that row down. With a one-pixel pen the runs go straight into the image
// when the canvas gives its pixels; a wider pen draws its line through the canvas. The canvas
// ends with the pen and brush colours that the canvas's own calls would have left.
class TEcritureColonnes {
 public:
  TEcritureColonnes(platform::TCanvas& canvas, int epaisseur);
  ~TEcritureColonnes();
  TEcritureColonnes(const TEcritureColonnes&) = delete;
  TEcritureColonnes& operator=(const TEcritureColonnes&) = delete;

  void Colonne(int x, int yMax, int yMin, platform::TColor c);

 private:
  platform::TCanvas& canvas_;
  int epaisseur_;
  std::optional<platform::TDirectPixels> pixels_;
  std::optional<platform::TColor> dernierPinceau_;
};
