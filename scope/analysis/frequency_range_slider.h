#pragma once
// The frequency-range slider of the Bode and impedance panels (the thin image IPosFreqBode): a
// logarithmic track from the lowest allowed frequency to 500 kHz with the chosen range on it.
// The user drags the lower end (30), the upper end (31) or the whole range (32), and scrolls a
// zoomed track with presses left (33) or right (34) of it; while a run goes on the same image
// shows its progress. The slider knows nothing of the window: it is given the range, the
// colours and a canvas, and tells its caller the range a drag asks for.
#include <optional>

#include "platform/canvas/canvas.h"
#include "platform/canvas/colour.h"
#include "scope/display/frequency_range_image.h"

namespace analyse_bodez {

inline constexpr float kFreqMaxBodeZ = 500000.0f;

// A range of frequencies, low end first (hertz).
struct TEtendueFreq {
  float fMin = 0, fMax = 0;
  bool operator==(const TEtendueFreq&) const = default;
};

// A new range as the runs take it: clamped to fbMinAbs .. 500 kHz, each end rounded on a step of
// a tenth of its decade (a twentieth when the asked ends lie less than a decade apart), the
// upper end upwards and the lower end downwards to two digits. The result always keeps
// fbMinAbs <= fMin < fMax <= 500 kHz, also when the asked ends cross or meet.
TEtendueFreq EtendueFreqArrondie(float fmin1, float fmax1, float fbMinAbs);

// A press area of the slider, bounds included.
struct TZoneIBZ {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Contient(int x, int y) const { return x >= Left && x <= Right && y >= Top && y <= Bottom; }
  bool operator==(const TZoneIBZ&) const = default;
};

// The colours the slider takes from the window's colour set.
struct TCouleursIBZ {
  platform::TColor JCLFd2 = 0xF0F0F0;         // panel face (the background is 10 % darker)
  platform::TColor JCLBoutonDown = 0x808080;  // progress of a run
};

// Drag states of the slider in the window's shared mouse state.
enum ModeSourisIBZ : int {
  kSourisIBZBasse = 30,
  kSourisIBZHaute = 31,
  kSourisIBZEtendue = 32,
  kSourisIBZAGauche = 33,
  kSourisIBZADroite = 34,
};

class TCurseurFreqBodeZ {
 public:
  // ---- geometry and zoom (set by the panel layout and the zoom buttons)
  int Width = 0;               // image width
  TMesuresIPosFreqBode m;      // height, track ends, arrow size, rows
  float coDimH = 1, coDimV = 1;
  float fbMinAbs = 10;
  float zoomEchFIBZ = 1;
  int margeIBZ = 0;
  int posFIBZ = 0;

  // ---- as last drawn
  float fMin1IBZ = 0, fMax1IBZ = 0, fMinAIBZ = 10, fMaxAIBZ = kFreqMaxBodeZ;
  float iibEch1 = 1;  // pixels per decade
  int iibxfbMin = 0, iibxfbMax = 0;
  TZoneIBZ rectfMin, rectfMax, rectPosF;

  // ---- a drag
  int iibxfbMinAnc = 0, iibxfbMaxAnc = 0;
  int x0Souris = 0;
  float iibxdfi = 1;  // fMax / fMin kept while the whole range moves

  // x of a frequency on the slider, and the frequency under an x.
  int xeFrIBZ(float fr) const;
  float frXeIBZ(int xe1) const;

  // The idle slider with the range fMin1 .. fMax1 on the zoomed, scrolled track.
  void dessine(platform::TCanvas& c, float fMin1, float fMax1, const TCouleursIBZ& cl);
  // The slider during a run over fBMin .. fBMax: the whole track, the part measured up to freq
  // (none yet when freq is empty) in the colour of a pressed button.
  void dessineBalayage(platform::TCanvas& c, float fBMin, float fBMax, std::optional<float> freq,
                       const TCouleursIBZ& cl);

  // A press at (X, Y): nothing while a run goes on; otherwise the drag or scroll state it starts
  // is written into modeSouris (left unchanged by a press outside every area).
  void MouseDown(int X, int Y, bool runEnCours, float fBMin, float fBMax, int& modeSouris);
  // A move during a drag (states 30 to 32): the range the drag asks for (before rounding), from
  // the range in force; nothing in any other state.
  std::optional<TEtendueFreq> MouseMove(int X, int modeSouris, float fBMin, float fBMax,
                                        int optionDecades);
  // The left button's release: a drag ends, a scroll press scrolls the track (kept within
  // 0 .. margeIBZ - 1). True when the slider was in one of its five states: the caller redraws
  // and memorises the settings.
  bool MouseUpGauche(int& modeSouris);

 private:
  void zones(int a, bool balayage);
  void fondEtRelief(platform::TCanvas& c, const TCouleursIBZ& cl) const;
  // A decade's tick at x and its label 10^n under it, the label only where it keeps a digit's width
  // from the one written before (its right end in `finEtiquette`, which it then moves on).
  void graduationDecade(platform::TCanvas& c, int x, int n, bool borne, int& finEtiquette) const;
};

}  // namespace analyse_bodez
