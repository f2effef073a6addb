/*
 * Fits a grid of square divisions into a drawing area and paints the empty screen that curves go
 * over. The resize must come first, since the painting reads the rectangles and pitch it stores.
 * XY shares the sweep's base.
 */
#include "scope/display/screen_model.h"

#include <algorithm>

#include "platform/numerics.h"

void TEcranOscillo::redimensionnementO(int larT1, int hauT1) {
  larTO = std::max(larT1, 4);
  hauTO = std::max(hauT1, 4);
  nbDivHO = std::max(nbDivHO, 1);
  nbDivVO = std::max(nbDivVO, 1);
  const int marge = 8;
  // The tighter direction sets the pitch for both: 600 by 400 with 10 by 8 divisions gives min(58,
  // 48) = 48, a grid of 480 by 384 and margins of 60 and 8.
  const int ppd = std::max(2, std::min((larTO - 2 * marge) / nbDivHO, (hauTO - 2 * marge) / nbDivVO));
  ppdOh = static_cast<float>(ppd);
  ppdOv = static_cast<float>(ppd);
  larGO = ppd * nbDivHO;
  hauGO = ppd * nbDivVO;
  mGauO = (larTO - larGO) / 2;
  mSupO = (hauTO - hauGO) / 2;
  xOriO = mGauO;
  xOriXYO = mGauO + larGO / 2;
  yOriO = mSupO + hauGO / 2;
  x1eO_ = mGauO + posXO;
  y1eO_ = mSupO + posYO;
  x2eO_ = x1eO_ + larGO;
  y2eO_ = y1eO_ + hauGO;
  codivE = static_cast<float>(nbDivVO) / 8.0f;
  mSupBodeZ = 0;
  hauGBodeZ = hauGO;
  // The right and bottom bounds are exclusive, so the extra 1 keeps the last grid lines inside.
  rgnEcran = platform::CreateRectRgn(x1eO_, y1eO_, x2eO_ + 1, y2eO_ + 1);
}

void TEcranOscillo::dessineBaseBal(platform::TCanvas& canvas1, TParamDessinOsc pdessin, bool) {
  canvas1.SelectClipRgn(std::nullopt);
  canvas1.Brush.SetColor(clBordOmoyen);
  canvas1.FillRect(0, 0, larTO, hauTO);
  canvas1.Brush.SetColor(clEcranO);
  canvas1.FillRect(x1eO_, y1eO_, x2eO_ + 1, y2eO_ + 1);
  canvas1.Pen.Style = platform::psDot;
  canvas1.Pen.Width = pdessin.epQuad;
  canvas1.Pen.Color = clQuadO;
  for (int i = 0; i <= nbDivHO; ++i) {
    const int x = x1eO_ + platform::Round32(i * ppdOh);
    canvas1.MoveTo(x, y1eO_);
    canvas1.LineTo(x, y2eO_ + 1);
  }
  for (int j = 0; j <= nbDivVO; ++j) {
    const int y = y1eO_ + platform::Round32(j * ppdOv);
    canvas1.MoveTo(x1eO_, y);
    canvas1.LineTo(x2eO_ + 1, y);
  }
  canvas1.Pen.Style = platform::psSolid;
}

void TEcranOscillo::dessineBaseXY(platform::TCanvas& canvas1, TParamDessinOsc pdessin, bool o) {
  dessineBaseBal(canvas1, std::move(pdessin), o);
}
