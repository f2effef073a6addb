#pragma once
// The zoom of the frequency-range slider of the Bode and impedance panels: zoom factor 1 to 5
// in steps of 0.5, the margin by which the zoomed strip is longer than the slider, the scroll
// position kept inside that margin, the zoom text and the enabling of the two zoom buttons.
#include <QString>

// The zoom as its edit shows it.
QString TexteZoomFreqBodeZ(float zoom1);

struct TZoomFreqBodeZ {
  float zoomEchFIBZ = 1;
  int margeIBZ = 0;
  int posFIBZ = 0;
  int iiBZx01 = 0, iiBZx02 = 0;  // first and last column of the strip in the slider
  QString texteZoom;             // the zoom edit's text
  bool zoomPlusActif = true;
  bool zoomMoinsActif = false;

  void setZoomFreqBodeZ(float zoom1);
  // The steps of the two zoom buttons from the current zoom.
  float zoomPlus() const;
  float zoomMoins() const;
};
