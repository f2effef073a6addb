/*
 * Turns a video stream into pictures painted by a Qt widget. The bin runs the stream through a
 * queue and a converter to an appsink; remise_ hands each sample to Sert, which makes an image of
 * it, and MontreImage records its size and gives it to the control. The placement methods compute
 * rectRendu and pass it to the control, together with rectFraction, the part of that rectangle to
 * fill. Those that need the native size work only after a first frame. The two derived classes
 * differ in their filter name and in whether they place the picture at creation.
 */
#include "platform/media/video_renderer_blocks.h"

#include <gst/gst.h>
#include <gst/video/video.h>

#include "platform/media/media_engine.h"
#include "platform/media/video_format.h"
#include "platform/numerics.h"

TRenduVideo::TRenduVideo(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                         QWidget* parent, int typeControleEcran1, const QString& nomFiltre)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1),
      nomFiltre_(nomFiltre),
      remise_([this](GstSample* s) { Sert(s); }, fBusy, fSkipCnt) {
  CreeControle(parent, typeControleEcran1);
}

// The hand-over is released first so that no frame reaches a control being destroyed.
// ControleEcran is a QPointer: if the parent widget has already deleted the control it is null,
// and the delete does nothing.
TRenduVideo::~TRenduVideo() {
  remise_.Lache();
  RetireBin();
  delete ControleEcran.data();
}

// A type other than 0 or 1 creates no control. Frames are then still counted and measured, but
// SetVideoPosition answers E_FAIL.
void TRenduVideo::CreeControle(QWidget* parent, int typeControleEcran1) {
  typeControleEcran = typeControleEcran1;
  if (typeControleEcran == 0) {
    ControleEcran = new TFicheEcranVideo(parent);
  } else if (typeControleEcran == 1) {
    ControleEcran = new TSurfaceVideo(parent);
  }
  // Unlike ControleEcran, this plain pointer does not become null when the parent deletes the
  // widget.
  hSurfaceEcran = ControleEcran.data();
  if (ControleEcran) ControleEcran->hide();  // until Action(1)
  PrepareFiltres();
}

HRESULT TRenduVideo::PrepareFiltres() {
  remise_.Lache();
  GstElement* bin = gst_bin_new(nullptr);
  GstElement* file = media::CreeElement("queue");
  GstElement* convertisseur = media::CreeElement("videoconvert");
  GstElement* puits = media::CreeElement("appsink");
  if (file == nullptr || convertisseur == nullptr || puits == nullptr) {
    for (GstElement* e : {file, convertisseur, puits})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    gst_object_unref(gst_object_ref_sink(bin));
    return E_FAIL;
  }
  // Fixing the appsink's format makes videoconvert deliver 32-bit pixels whatever comes in, as
  // ImageDeLEchantillon needs.
  GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
  g_object_set(puits, "caps", caps, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE,
               nullptr);
  gst_caps_unref(caps);
  remise_.Branche(puits);
  gst_bin_add_many(GST_BIN(bin), file, convertisseur, puits, nullptr);
  gst_element_link_many(file, convertisseur, puits, nullptr);
  GstPad* entree = gst_element_get_static_pad(file, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  if (!PlaceBin(bin, nomFiltre_)) return E_FAIL;
  filtreDeConnexion = Bin();
  FiltresPrets = true;
  return S_OK;
}

// The bin is kept and only published again as the connection point.
HRESULT TRenduVideo::RePrepareFiltres() {
  filtreDeConnexion = Bin();
  return S_OK;
}

HRESULT TRenduVideo::Action(int typeAction) {
  switch (typeAction) {
    case kActionMontre:
      if (ControleEcran) ControleEcran->show();
      return S_OK;
    case kActionMAJDimensionnement:
      return MAJDimensionnementRendu();
    case kActionAvalDeconnecte:
      AvalReConnecte = false;
      return S_OK;
    case kActionFiltresARePreparer:
      FiltresPrets = false;
      return S_OK;
    default:
      return S_OK;
  }
}

// The size is recorded even without a control. A new frame size moves nothing by itself; the
// placement has to be applied again, for instance with Action(11).
void TRenduVideo::MontreImage(const QImage& image) {
  tailleNative_ = image.size();
  FrameCnt += 1;
  if (ControleEcran) ControleEcran->MontreImage(image);
}

void TRenduVideo::Sert(GstSample* echantillon) {
  QImage image;
  if (!media::ImageDeLEchantillon(echantillon, image)) return;
  MontreImage(image);
}

HRESULT TRenduVideo::GetNativeVideoSize(QSize& taille, QSize& aspect) const {
  // A default QSize is -1 by -1, so this test also covers the time before the first frame. It also
  // spares DimensionneEcran a division by zero.
  if (tailleNative_.width() <= 0 || tailleNative_.height() <= 0) return E_FAIL;
  taille = tailleNative_;
  aspect = tailleNative_;
  return S_OK;
}

HRESULT TRenduVideo::SetVideoPosition(const QRect& destination) {
  if (!ControleEcran) return E_FAIL;
  ControleEcran->SetRectRendu(destination);
  return S_OK;
}

// The first four values place the picture inside the control, the last four place the control
// inside its parent. Clearing dimensionOriginale makes MAJDimensionnementRendu repeat this kind of
// placement.
HRESULT TRenduVideo::PositionneCompoEtSufaceRendu(int x1, int y1, int lar1, int hau1,
                                                  int xCompo1, int yCompo1, int larCompo1,
                                                  int hauCompo1) {
  dimensionOriginale = false;
  rectRendu = QRect(x1, y1, lar1, hau1);
  const HRESULT r = SetVideoPosition(rectRendu);
  if (ControleEcran) ControleEcran->setGeometry(xCompo1, yCompo1, larCompo1, hauCompo1);
  return r;
}

// The picture takes the native size at x1, y1 of the control, which is resized to that size but
// not moved.
HRESULT TRenduVideo::PositionneSufaceRendu(int x1, int y1) {
  dimensionOriginale = true;
  const HRESULT lu = GetNativeVideoSize(dimRectVideo, aspectRatio);
  if (lu != S_OK) return lu;
  rectRendu = QRect(x1, y1, dimRectVideo.width(), dimRectVideo.height());
  const HRESULT r = SetVideoPosition(rectRendu);
  if (ControleEcran) ControleEcran->resize(dimRectVideo);
  return r;
}

// Takes two corners, not a corner and a size: 0.25, 0, 0.75, 1 keeps the full height and the
// middle half of the width. The fraction is stored even when there is no control.
HRESULT TRenduVideo::DimensionneRendu(float x1, float y1, float x2, float y2) {
  rectFraction = QRectF(QPointF(x1, y1), QPointF(x2, y2));
  if (!ControleEcran) return E_FAIL;
  ControleEcran->SetRectFraction(rectFraction);
  return S_OK;
}

// Replays the placement from the stored rectangle and the control's present bounds, then the
// fraction. In native mode the size is read again, so a change in the stream is picked up.
HRESULT TRenduVideo::MAJDimensionnementRendu() {
  if (dimensionOriginale) {
    PositionneSufaceRendu(rectRendu.left(), rectRendu.top());
  } else if (ControleEcran) {
    PositionneCompoEtSufaceRendu(rectRendu.left(), rectRendu.top(), rectRendu.width(),
                                 rectRendu.height(), ControleEcran->x(), ControleEcran->y(),
                                 ControleEcran->width(), ControleEcran->height());
  }
  return DimensionneRendu(static_cast<float>(rectFraction.left()),
                          static_cast<float>(rectFraction.top()),
                          static_cast<float>(rectFraction.right()),
                          static_cast<float>(rectFraction.bottom()));
}

HRESULT TRenduVideo::DimensionneEcran(int option, int x1, int y1, int x2, int y2) {
  const int W = x2 - x1;
  const int H = y2 - y1;
  const HRESULT lu = GetNativeVideoSize(dimRectVideo, aspectRatio);
  if (lu != S_OK) return lu;  // no native size yet: nothing to fit
  const int cx = dimRectVideo.width();
  const int cy = dimRectVideo.height();
  if (option == 0) {
    int w = W;
    // Full width is tried first, then full height if that is too tall. For a 1920 x 1080 video, an
    // 800 x 600 area gives 800 x 450 with a top margin of 75; an 800 x 300 area would need a
    // height of 450, so it gives 533 x 300. The long double keeps the product from overflowing an
    // int.
    int h = platform::Round32(static_cast<long double>(W) * cy / cx);
    if (H < h) {
      w = platform::Round32(static_cast<long double>(H) * cx / cy);
      h = H;
    }
    rectRendu = QRect(0, 0, w, h);
    const HRESULT r = SetVideoPosition(rectRendu);
    if (ControleEcran) ControleEcran->setGeometry((W - w) / 2, (H - h) / 2, w, h);
    return r;
  }
  if (option == 1) {
    rectRendu = QRect(0, 0, cx, cy);
    const HRESULT r = SetVideoPosition(rectRendu);
    // A video larger than the area gets negative offsets and overflows evenly: 1920 wide in 800
    // starts at x1 - 560.
    if (ControleEcran) ControleEcran->setGeometry(x1 + (W - cx) / 2, y1 + (H - cy) / 2, cx, cy);
    return r;
  }
  return S_FALSE;  // no other way to fit
}

TEVR::TEVR(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1, int lar1, int hau1,
           QWidget* parentFicheEcran, int typeControleEcran1)
    : TRenduVideo(pGG1, num1, nomBloc1, idBF1, parentFicheEcran, typeControleEcran1,
                  QStringLiteral("EVR%1").arg(num1)) {
  // At creation the picture fills a control of lar1 by hau1 at the parent's origin.
  PositionneCompoEtSufaceRendu(0, 0, lar1, hau1, 0, 0, lar1, hau1);
  DimensionneRendu(0, 0, 1, 1);
  Cree = Bin() != nullptr;
}

// The size arguments are ignored and no placement is made here, unlike in TEVR. NbFluxs1 is only
// stored; the bin has one input pad whatever its value.
TVMR9::TVMR9(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1, int /*lar1*/,
             int /*hau1*/, QWidget* Parent1, int typeControleEcran1, int NbFluxs1)
    : TRenduVideo(pGG1, num1, nomBloc1, idBF1, Parent1, typeControleEcran1,
                  QStringLiteral("VMR9_%1").arg(num1)),
      nbFluxs(NbFluxs1) {
  Cree = Bin() != nullptr;
}
