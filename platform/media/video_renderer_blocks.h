#pragma once
// The two video renderer blocks, `TEVR` and `TVMR9`: terminal blocks that show a video stream in
// a display control of their own (a video window `TFicheEcranVideo`, type 0, or a plain panel,
// type 1) placed in the caller's parent widget. Their bin converts the stream to 32-bit frames
// and hands each frame over to the UI thread (sample_handover.h), where the control paints it.
//
// Three ways to size the picture: an explicit destination rectangle with explicit control bounds
// (PositionneCompoEtSufaceRendu), the video's native size (PositionneSufaceRendu), and fitting
// into an area (DimensionneEcran: option 0 keeps the aspect ratio, option 1 centres the native
// size). Action(11) applies the last placement again the way it was made. Before the first frame
// the native size is unknown: the operations that need it fail with E_FAIL and change nothing.
//
// No window of the program shows a video: nothing in it creates these blocks; only the tests
// build them.
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <atomic>

#include "platform/media/filter_block.h"
#include "platform/media/sample_handover.h"
#include "platform/media/video_window.h"

class TRenduVideo : public TBlocFiltre {
 public:
  static constexpr int kActionMontre = 1;
  static constexpr int kActionMAJDimensionnement = 11;

  ~TRenduVideo() override;

  QWidget* hSurfaceEcran = nullptr;  // the display control (the renderer draws into it)
  QRect rectRendu;
  QRectF rectFraction{0, 0, 1, 1};
  QSize dimRectVideo;  // native size, as last read
  QSize aspectRatio;
  int typeControleEcran = 0;
  QPointer<TSurfaceVideo> ControleEcran;
  bool dimensionOriginale = false;
  std::atomic<bool> fBusy{false};
  std::atomic<int> fSkipCnt{0};
  std::int64_t FrameCnt = 0;

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT Action(int typeAction) override;

  // The size of the frames received so far; E_FAIL before the first one.
  HRESULT GetNativeVideoSize(QSize& taille, QSize& aspect) const;
  // The destination of the picture in the control, in pixels.
  HRESULT SetVideoPosition(const QRect& destination);

  HRESULT PositionneCompoEtSufaceRendu(int x1, int y1, int lar1, int hau1, int xCompo1,
                                       int yCompo1, int larCompo1, int hauCompo1);
  HRESULT PositionneSufaceRendu(int x1, int y1);
  HRESULT DimensionneRendu(float x1, float y1, float x2, float y2);
  HRESULT MAJDimensionnementRendu();
  HRESULT DimensionneEcran(int option, int x1, int y1, int x2, int y2);

  media::RemiseImages& Remise() { return remise_; }
  // Hands one frame to the control as the stream would (the frame's size becomes the native
  // size): for code that shows pictures without a stream.
  void MontreImage(const QImage& image);

 protected:
  TRenduVideo(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1, QWidget* parent,
              int typeControleEcran1, const QString& nomFiltre);
  // Creation steps 2 to 4: the display control and the renderer's elements.
  void CreeControle(QWidget* parent, int typeControleEcran1);

 private:
  void Sert(GstSample* echantillon);
  QString nomFiltre_;
  QSize tailleNative_;
  media::RemiseImages remise_;
};

class TEVR : public TRenduVideo {
 public:
  TEVR(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1, int lar1, int hau1,
       QWidget* parentFicheEcran, int typeControleEcran1);
};

class TVMR9 : public TRenduVideo {
 public:
  TVMR9(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1, int lar1, int hau1,
        QWidget* Parent1, int typeControleEcran1, int NbFluxs1);
  int nbFluxs = 1;  // input streams of the mixer
};
