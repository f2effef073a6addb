#pragma once
// The drawing of the slow frames on the three GDI layers, read by read. The slow sweep redraws
// only the strip that a read changes: the background strip is copied back (erasing the old
// trace just ahead of the front), the new curve piece drawn behind a five-line front and only
// that strip shown. The slow XY frame draws its whole figure again after each read, as pixels.
#include <QRect>
#include <array>
#include <cstdint>

#include "scope/acquisition/acquisition_host.h"
#include "scope/display/scope_display.h"
#include "scope/display/screen_refresh.h"

class TDessinLent {
 public:
  TDessinLent(TAffichageOscillo& affichage, TEcranGDI& ecranGDI) : aff_(affichage), e_(ecranGDI) {}

  // Before a slow frame: the front that a frame left before its end still shows taken away,
  // the scales in full screen, the centring marks and the cursors on the layers shown, and the
  // drawing form of the sweep (traces or envelopes) for its density.
  void debutTrame();
  // One read of the slow sweep; the rectangle of the screen image that changed.
  QRect dessineLecture(const TLectureLente& lecture);
  // One read of the slow XY frame: every point 0 .. dernier of the frame drawn as a pixel.
  void dessineLectureXY(std::int64_t dernier);

  // The last point drawn of each slot (polyline form); a read goes on from it.
  std::array<int, 4> xeAnc{}, yeAnc{};

 private:
  // The front line of the frame before, where no redraw has taken it away: the background, the
  // centring and pretrigger marks and the cursors put back in its place.
  void effaceFrontRestant();
  void courbesEnveloppe(platform::TCanvas& c, const TLectureLente& l);
  void courbesPolyligne(platform::TCanvas& c, const TLectureLente& l);
  platform::TColor couleurSlot(std::size_t i) const;
  TAffichageOscillo& aff_;
  TEcranGDI& e_;
};

// Copies the rectangle r (clipped to both images, which have one size and format) of src onto
// dst.
void CopieRectangle(QImage& dst, const QImage& src, const QRect& r);
