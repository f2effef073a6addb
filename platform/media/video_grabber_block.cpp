/*
 * Cuts a tee into the stream: one branch leaves through the bin's source pad, the other goes
 * through a queue to an appsink. Frames reach Sert by two routes, from the appsink through
 * remise_, or from the tee's entry through attente_ and SertPourModifier when a change is to
 * travel downstream. Sert copies the frame into trame_, decodes it into fBitmap, runs the caller's
 * procedures and has PackFrame write the bitmap back into the copy. Both routes share fBusy,
 * trame_ and fBitmap, so one frame has to be finished before the next starts.
 */
#include "platform/media/video_grabber_block.h"

#include <gst/gst.h>

#include <QGuiApplication>
#include <QPainter>
#include <cstring>

#include "platform/media/graph.h"
#include "platform/media/media_engine.h"

namespace {

constexpr std::uint32_t kMJPG = media::FourCC('M', 'J', 'P', 'G');

// Reverses the order of the rows of a frame of h rows (the engine gives 24-bit RGB from the top
// row, the decoding reads it from the bottom row).
void InverseLignes(std::vector<std::uint8_t>& trame, int h) {
  // A size that is not a multiple of h gives no whole row length, so such a frame is left as it
  // is.
  if (h <= 1 || trame.size() % static_cast<std::size_t>(h) != 0) return;
  const std::size_t pas = trame.size() / static_cast<std::size_t>(h);
  std::vector<std::uint8_t> ligne(pas);
  // The two indexes meet in the middle: with h = 5, rows 0 and 4 then 1 and 3 are swapped and row
  // 2 stays.
  for (int haut = 0, bas = h - 1; haut < bas; ++haut, --bas) {
    std::uint8_t* a = trame.data() + pas * static_cast<std::size_t>(haut);
    std::uint8_t* b = trame.data() + pas * static_cast<std::size_t>(bas);
    std::memcpy(ligne.data(), a, pas);
    std::memcpy(a, b, pas);
    std::memcpy(b, ligne.data(), pas);
  }
}

}  // namespace

TExtracteurVideo::TExtracteurVideo(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                                   TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                                   TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1),
      remise_([this](GstSample* s) { Sert(s); }, fBusy, fSkipCnt),
      attente_([this] { return ModifierExtrait.load() && aProcTraitement_.load(); },
               [this](GstSample* s, std::vector<std::uint8_t>& sortie) {
                 return SertPourModifier(s, sortie);
               }) {
  // The tee also sends the appsink a frame that the wait has served. Ignoring it there keeps the
  // procedures from running twice on one frame.
  remise_.IgnoreSi([this](GstSample* s) { return attente_.EstServi(s); });
  Construit(std::move(ProcUtilisationExtraitVIDEO1), std::move(ProcTraitementExtraitVIDEO1));
}

void TExtracteurVideo::Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                                    TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                                    TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1) {
  create(pGG1, num1, nomBloc1, idBF1);
  Construit(std::move(ProcUtilisationExtraitVIDEO1), std::move(ProcTraitementExtraitVIDEO1));
}

TExtracteurVideo::~TExtracteurVideo() {
  // Both objects call back into this block, so they are released before the bin and the members
  // they use go away.
  attente_.Lache();
  remise_.Lache();
  RetireBin();
}

// Shared by the constructor and Reinitialise, so that both start from the same state. The bitmap
// begins as one black pixel rather than a null image, which gives GetBitmap and the painter
// something valid before a format is known.
void TExtracteurVideo::Construit(TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                                 TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1) {
  fFourCC = 0;
  ModifierExtrait = false;
  fImagePtr = nullptr;
  fImagePtrSize = 0;
  fYUY2TablesPrepared = false;
  fWidth = 0;
  fHeight = 0;
  fBitmap = QImage(1, 1, QImage::Format_BGR888);
  fBitmap.fill(Qt::black);
  PrepareFiltres();
  ProcUtilisationExtraitVIDEO = std::move(ProcUtilisationExtraitVIDEO1);
  ProcTraitementExtraitVIDEO = std::move(ProcTraitementExtraitVIDEO1);
  // The streaming thread tests this atomic flag instead of the std::function itself. Nothing else
  // sets it, so a change procedure assigned directly to the public field later does not start the
  // waiting.
  aProcTraitement_ = static_cast<bool>(ProcTraitementExtraitVIDEO);
  Cree = Bin() != nullptr;
}

// Builds the bin anew: the former hand-over and wait are released first, then attached to the new
// appsink and the new tee entry. The queue gives the appsink branch a thread of its own, apart
// from the one that feeds the tee.
HRESULT TExtracteurVideo::PrepareFiltres() {
  attente_.Lache();
  remise_.Lache();
  GstElement* bin = gst_bin_new(nullptr);
  GstElement* tee = media::CreeElement("tee");
  GstElement* file = media::CreeElement("queue");
  GstElement* puits = media::CreeElement("appsink");
  if (tee == nullptr || file == nullptr || puits == nullptr) {
    // New elements carry a floating reference; sinking it and then dropping it frees those that
    // were created before the failure.
    for (GstElement* e : {tee, file, puits})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    gst_object_unref(gst_object_ref_sink(bin));
    return E_FAIL;
  }
  g_object_set(tee, "allow-not-linked", TRUE, nullptr);
  // Frames are taken as they arrive rather than at their clock time, the sink does not hold up a
  // state change while waiting for a first frame, and it keeps no reference to the last one.
  g_object_set(puits, "sync", FALSE, "async", FALSE, "enable-last-sample", FALSE, nullptr);
  remise_.Branche(puits);
  gst_bin_add_many(GST_BIN(bin), tee, file, puits, nullptr);
  gst_element_link(file, puits);
  GstPad* versFile = gst_element_request_pad_simple(tee, "src_%u");
  GstPad* entreeFile = gst_element_get_static_pad(file, "sink");
  gst_pad_link(versFile, entreeFile);
  gst_object_unref(entreeFile);
  gst_object_unref(versFile);
  GstPad* entree = gst_element_get_static_pad(tee, "sink");
  attente_.Branche(entree);  // ahead of the tee: a changed frame goes both ways
  // The bin's outer pads are ghosts of the tee's pads. The name "sink" matters:
  // ConnexionSortieExtracteurVideo looks the pad up by it.
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  GstPad* versAval = gst_element_request_pad_simple(tee, "src_%u");
  gst_element_add_pad(bin, gst_ghost_pad_new("src", versAval));
  gst_object_unref(versAval);
  if (!PlaceBin(bin, nomBloc)) return E_FAIL;
  filtreDeConnexion = Bin();
  return S_OK;
}

// Links this block's free output to the free input of pBloc1. The downstream block is remembered
// only once the link holds, and each pin obtained is released on the way out, including when the
// second one cannot be found.
HRESULT TExtracteurVideo::ConnexionSortieExtracteurVideo(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBloc1 == nullptr || pBloc1->filtreDeConnexion == nullptr) return E_FAIL;
  GstPad* sortie = nullptr;
  if (getNextUnconnectedPin(Bin(), TSensPin::Sortie, sortie) != S_OK) return E_FAIL;
  GstPad* entree = nullptr;
  if (getNextUnconnectedPin(pBloc1->filtreDeConnexion, TSensPin::Entree, entree) != S_OK) {
    LiberePin(sortie);
    return E_FAIL;
  }
  const bool lie = gst_pad_link(sortie, entree) == GST_PAD_LINK_OK;
  LiberePin(sortie);
  LiberePin(entree);
  if (!lie) return E_FAIL;
  pBlocEnAval = pBloc1;
  // The format, when the block upstream has fixed it already (else the first frame gives it).
  GstPad* notreEntree = gst_element_get_static_pad(Bin(), "sink");
  // The peer may still offer a choice of formats. EnteteDesCaps refuses caps that are not fixed,
  // so only a settled format is taken here.
  GstCaps* caps = notreEntree != nullptr ? gst_pad_peer_query_caps(notreEntree, nullptr) : nullptr;
  media::TVideoInfoHeader vih;
  if (caps != nullptr && media::EnteteDesCaps(caps, vih)) PrendFormat(vih);
  if (caps != nullptr) gst_caps_unref(caps);
  if (notreEntree != nullptr) gst_object_unref(notreEntree);
  return S_OK;
}

// Runs at connection and again for each frame whose caps can be read, so a change of size in
// mid-stream is followed. The bitmap is replaced only when its size differs. The rate comes from
// the frame duration: 400000 units of 100 ns give 1e7 / 400000 = 25 images per second.
void TExtracteurVideo::PrendFormat(const media::TVideoInfoHeader& vih) {
  pVih = vih;
  if (fBitmap.width() != vih.biWidth || fBitmap.height() != vih.biHeight) {
    fBitmap = QImage(std::max(vih.biWidth, 1), std::max(vih.biHeight, 1), QImage::Format_BGR888);
    fBitmap.fill(Qt::black);
  }
  // A frame duration of 0 (unknown) leaves the graph's rate as it was.
  if (pflx != nullptr && vih.AvgTimePerFrame > 0) pflx->freqImFX = 1e7 / vih.AvgTimePerFrame;
  fWidth = vih.biWidth;
  fHeight = vih.biHeight;
  fFourCC = vih.biCompression;
}

// The block's own bin is kept; the request just travels downstream, and the last block of a chain
// answers S_OK.
HRESULT TExtracteurVideo::RePrepareFiltres() {
  const HRESULT r = pBlocEnAval != nullptr ? pBlocEnAval->RePrepareFiltres() : S_OK;
  FiltresPrets = true;
  return r;
}

// Links again to the remembered block, then lets that block do the same, so the chain is rebuilt
// from upstream to downstream.
HRESULT TExtracteurVideo::ReConnecteAuxBlocsEnAval() {
  if (pBlocEnAval != nullptr) {
    ConnexionSortieExtracteurVideo(pBlocEnAval);
    pBlocEnAval->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return S_OK;
}

// Clears the flag concerned before passing the action on. RePrepareFiltres and
// ReConnecteAuxBlocsEnAval set these flags again.
HRESULT TExtracteurVideo::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  return pBlocEnAval != nullptr ? pBlocEnAval->Action(typeAction) : S_OK;
}

// The tables are prepared at the first YUV frame, so an RGB or motion-JPEG stream never pays for
// them. One flag covers both YUV families.
void TExtracteurVideo::PrepareTables() {
  if (fYUY2TablesPrepared) return;
  Tables.Prepare();
  fYUY2TablesPrepared = true;
}

// I420 and IYUV name the same plane order; YV12 has its two chroma planes exchanged, which
// UnpackFrame tells the decoder separately.
bool TExtracteurVideo::FourCCYUV420() const {
  using media::FourCC;
  return fFourCC == FourCC('I', '4', '2', '0') || fFourCC == FourCC('Y', 'V', '1', '2') ||
         fFourCC == FourCC('I', 'Y', 'U', 'V');
}

bool TExtracteurVideo::FourCCYUV422() const {
  using media::FourCC;
  return fFourCC == FourCC('Y', 'U', 'Y', '2') || fFourCC == FourCC('Y', 'U', 'N', 'V') ||
         fFourCC == FourCC('Y', 'U', 'Y', 'V');
}

void TExtracteurVideo::EcritCompressionInconnue(std::int64_t Size) {
  if (qGuiApp == nullptr || fBitmap.isNull()) return;  // no fonts without the GUI
  QPainter p(&fBitmap);
  p.setPen(Qt::black);
  // The text goes over whatever the bitmap held, so each line gets an opaque white background to
  // stay readable.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(Qt::white);
  const int h = p.fontMetrics().height();
  p.drawText(QRect(0, 0, fBitmap.width(), h), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("Unknown compression"));
  p.drawText(QRect(0, h, fBitmap.width(), h), Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("DataSize: %1  FourCC: %2").arg(Size).arg(media::TexteFourCC(fFourCC)));
}

// Chooses the decoding by code and exact size. For 320 x 240, RGB needs 230400 bytes, the 4:2:0
// codes 115200 and the 4:2:2 codes 153600; another size gets the text instead. Motion JPEG has no
// fixed size, so any positive one is tried.
void TExtracteurVideo::UnpackFrame(std::int64_t Size, const std::uint8_t* pData) {
  if (pData == nullptr) return;
  const std::int64_t W = fWidth;
  const std::int64_t H = fHeight;
  // The raw decoders write W x H pixels into the bitmap, so its size must match exactly. The
  // 64-bit W and H keep the size products from overflowing an int.
  const bool bitmapPret = fBitmap.width() == W && fBitmap.height() == H && W > 0 && H > 0;
  bool decode = false;
  if (fFourCC == 0 && Size == W * H * 3 && bitmapPret) {
    for (int r = 0; r < H; ++r)
      std::memcpy(fBitmap.scanLine(static_cast<int>(H) - 1 - r), pData + r * W * 3,
                  static_cast<std::size_t>(W * 3));
    decode = true;
  } else if (FourCCYUV420() && Size == (W * H * 3) / 2 && bitmapPret) {
    PrepareTables();
    media::I420_vers_BVR(Tables, pData, fWidth, fHeight, fFourCC == media::FourCC('Y', 'V', '1', '2'),
                         fBitmap);
    decode = true;
  } else if (FourCCYUV422() && Size == W * H * 2 && bitmapPret) {
    PrepareTables();
    media::YUY2_vers_BVR(Tables, pData, fWidth, fHeight, fBitmap);
    decode = true;
  } else if (fFourCC == kMJPG && Size > 0) {
    QImage jpeg;
    if (jpeg.loadFromData(pData, static_cast<int>(Size), "JPG")) {
      // The picture is drawn from the top left corner at its own size; the bitmap keeps the size
      // given by the format.
      QPainter p(&fBitmap);
      p.drawImage(0, 0, jpeg);
      decode = true;
    }
  }
  if (!decode) EcritCompressionInconnue(Size);
  // Set even when decoding failed: the text is then the result for this frame, and GetBitmap does
  // not try again.
  fImageUnpacked = true;
}

// The reverse of UnpackFrame for uncompressed RGB, refused until a frame has been unpacked.
void TExtracteurVideo::PackFrame(std::int64_t Size, std::uint8_t* pData) {
  if (!fImageUnpacked || pData == nullptr) return;
  const std::int64_t W = fWidth;
  const std::int64_t H = fHeight;
  if (fFourCC == 0 && Size == W * H * 3 && fBitmap.width() == W && fBitmap.height() == H) {
    for (int r = 0; r < H; ++r)
      std::memcpy(pData + r * W * 3, fBitmap.constScanLine(static_cast<int>(H) - 1 - r),
                  static_cast<std::size_t>(W * 3));
    // Only a write into trame_ counts, not one into another buffer. SertPourModifier relies on
    // this flag, so YUV and motion-JPEG frames go on unchanged.
    if (pData == trame_.data()) trameEcrite_ = true;
  } else if ((FourCCYUV420() && Size == (W * H * 3) / 2) || (FourCCYUV422() && Size == W * H * 2) ||
             fFourCC == kMJPG) {
    // The YUV and motion-JPEG frames are not written back.
  } else {
    EcritCompressionInconnue(Size);
  }
  fImageUnpacked = true;
}

// Sert decodes before it calls the procedures, so a call from inside one of them only copies the
// bitmap, with the changes made so far.
void TExtracteurVideo::GetBitmap(QImage& BMP) {
  // The frame's bytes are valid only while it is delivered; outside a delivery the last
  // decoded bitmap is what there is.
  if (!fImageUnpacked && remise_.EnService() && fImagePtr != nullptr)
    UnpackFrame(fImagePtrSize, fImagePtr);
  BMP = fBitmap.copy();
}

bool TExtracteurVideo::SertPourModifier(GstSample* echantillon, std::vector<std::uint8_t>& sortie) {
  if (fBusy) {  // a frame is in progress already (a nested delivery)
    fSkipCnt.fetch_add(1);
    return false;
  }
  fBusy = true;
  // Clears fBusy on each way out, an exception from a procedure included; left set, it would make
  // later frames count as skipped.
  struct FinDeService {
    TExtracteurVideo* b;
    ~FinDeService() { b->fBusy = false; }
  } fin{this};
  trameEcrite_ = false;
  Sert(echantillon);
  if (!trameEcrite_) return false;
  // A copy is turned back to the engine's top-row-first order, so trame_ itself keeps the order
  // that UnpackFrame and PackFrame expect.
  sortie = trame_;
  if (fFourCC == 0) InverseLignes(sortie, fHeight);
  return true;
}

// The format is taken before the bytes, because the row reversal and the decoding depend on it.
// When the caps cannot be read, the previous format stays in force.
void TExtracteurVideo::Sert(GstSample* echantillon) {
  GstBuffer* tampon = gst_sample_get_buffer(echantillon);
  if (tampon == nullptr) return;
  media::TVideoInfoHeader vih;
  if (media::EnteteDesCaps(gst_sample_get_caps(echantillon), vih)) PrendFormat(vih);
  GstMapInfo carte;
  if (!gst_buffer_map(tampon, &carte, GST_MAP_READ)) return;
  // Copying lets the buffer be unmapped at once, so it is not held while the procedures run.
  trame_.assign(carte.data, carte.data + carte.size);
  gst_buffer_unmap(tampon, &carte);
  if (fFourCC == 0) InverseLignes(trame_, fHeight);
  const auto taille = static_cast<std::int64_t>(trame_.size());
  // Withdraws the frame pointer at the end of the delivery, however it ends, since the next frame
  // may reallocate trame_.
  struct FinDeLivraison {
    TExtracteurVideo* b;
    ~FinDeLivraison() {
      b->fImagePtr = nullptr;
      b->fImagePtrSize = 0;
    }
  } fin{this};
  fImageUnpacked = false;
  fImagePtr = trame_.data();
  fImagePtrSize = taille;
  UnpackFrame(taille, trame_.data());
  if (pflx != nullptr) pflx->GetPositionCourante();
  FrameCnt += 1;
  const std::int64_t position = pflx != nullptr ? pflx->Position_I : 0;
  const media::TVideoInfoHeader* entete = pVih ? &*pVih : nullptr;
  // The order decides what the using procedure sees: the changed bitmap when ModifierExtrait is
  // true, otherwise the bitmap as decoded, with the change made afterwards.
  if (ModifierExtrait) {
    if (ProcTraitementExtraitVIDEO) {
      ProcTraitementExtraitVIDEO(entete, fBitmap, position);
      PackFrame(taille, trame_.data());
    }
    if (ProcUtilisationExtraitVIDEO) ProcUtilisationExtraitVIDEO(fBitmap);
  } else {
    if (ProcUtilisationExtraitVIDEO) ProcUtilisationExtraitVIDEO(fBitmap);
    if (ProcTraitementExtraitVIDEO) {
      ProcTraitementExtraitVIDEO(entete, fBitmap, position);
      PackFrame(taille, trame_.data());
    }
  }
}
