#pragma once
// The video grabber block (`TExtracteurVideo`): passes the stream on to the block downstream and
// hands every frame to the UI thread, where it is decoded into a 24-bit bitmap (blue, green, red
// bytes, rows from the top) by the block's own pixel decoding and given to the caller's two
// procedures: one that uses the frame, one that may change it (the change is written back into
// the frame with PackFrame).
//
// Two ways across to the UI thread. When ModifierExtrait is true and a change procedure is set,
// the streaming thread waits for the UI thread to finish the frame (frame_change_wait.h) and the
// changed bytes go downstream in the same buffer. The wait ends, and the frame goes on as it came,
// when the graph pauses or stops (SuspendAttente, called before the state changes), when the block
// goes, after a bounded time, and it never starts on the UI thread itself. Otherwise the hand-over
// never blocks (sample_handover.h): the stream goes on as delivered, and a change procedure
// changes only the block's copy of the frame.
//
// Decoded codes: uncompressed RGB (0: 24-bit rows from the bottom, no padding), I420, IYUV, YV12,
// YUY2, YUNV, YUYV and MJPG. Anything else, or a size that does not match, shows two lines of text
// on the bitmap instead: "Unknown compression" and "DataSize: <size>  FourCC: <code>".
//
// No unit and no window of the program uses this block: nothing in it creates one; only the
// tests build it.
#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/media/filter_block.h"
#include "platform/media/frame_change_wait.h"
#include "platform/media/pixel_decoding.h"
#include "platform/media/sample_handover.h"
#include "platform/media/video_format.h"

class TExtracteurVideo : public TBlocFiltre {
 public:
  using TProcUtilisationExtraitVideo = std::function<void(QImage& BM1)>;
  using TProcTraitementExtraitVIDEO = std::function<void(
      const media::TVideoInfoHeader* pVih1, QImage& BM1, std::int64_t Position_I1)>;

  TExtracteurVideo(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                   TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                   TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1);
  ~TExtracteurVideo() override;
  // The constructor's body again on the same block (identifier kept with idBF1 = -1).
  void Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                    TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                    TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1);

  std::atomic<bool> fBusy{false};  // a frame waits in the hand-over or is being processed
  std::atomic<int> fSkipCnt{0};    // frames dropped because one was in progress
  std::optional<media::TVideoInfoHeader> pVih;  // the connected format, once known
  std::uint32_t fFourCC = 0;
  std::int64_t FrameCnt = 0;
  bool fImageUnpacked = false;
  bool fYUY2TablesPrepared = false;
  int fWidth = 0;
  int fHeight = 0;
  QImage fBitmap;
  media::TTablesYUV Tables;
  // The frame being delivered (valid only during its delivery; empty otherwise).
  const std::uint8_t* fImagePtr = nullptr;
  std::int64_t fImagePtrSize = 0;
  TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO;
  TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO;
  std::atomic<bool> ModifierExtrait{false};  // read by the streaming thread too
  TBlocFiltre* pBlocEnAval = nullptr;

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  HRESULT ConnexionSortieExtracteurVideo(TBlocFiltre* pBloc1);

  // Takes the format of a frame: size, code, bitmap size and the graph's frame rate.
  void PrendFormat(const media::TVideoInfoHeader& vih);
  // A copy of the decoded bitmap; during a delivery the frame is decoded first when needed.
  void GetBitmap(QImage& BMP);
  void UnpackFrame(std::int64_t Size, const std::uint8_t* pData);
  void PackFrame(std::int64_t Size, std::uint8_t* pData);
  void PrepareTables();

  // The hand-over of the frames (tests drive it step by step).
  media::RemiseImages& Remise() { return remise_; }
  // The wait of the streaming thread for a changed frame (tests drive it step by step).
  media::AttenteModification& AttenteChangement() { return attente_; }
  // The graph is about to pause or stop: a frame waiting for its change goes on unchanged and
  // no frame waits until ReprendAttente (the graph runs again).
  void SuspendAttente() { attente_.Suspend(); }
  void ReprendAttente() { attente_.Reprend(); }

 private:
  void Construit(TProcUtilisationExtraitVideo ProcUtilisationExtraitVIDEO1,
                 TProcTraitementExtraitVIDEO ProcTraitementExtraitVIDEO1);
  void EcritCompressionInconnue(std::int64_t Size);
  bool FourCCYUV420() const;
  bool FourCCYUV422() const;
  void Sert(GstSample* echantillon);
  // Serves a frame whose streaming thread waits: true with the changed frame in the engine's
  // layout when the change procedure's result was written back.
  bool SertPourModifier(GstSample* echantillon, std::vector<std::uint8_t>& sortie);

  media::RemiseImages remise_;
  media::AttenteModification attente_;
  std::atomic<bool> aProcTraitement_{false};  // a change procedure is set
  std::vector<std::uint8_t> trame_;  // the block's copy of the frame being delivered
  bool trameEcrite_ = false;         // PackFrame wrote the bitmap back into trame_
};
