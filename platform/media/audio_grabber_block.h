#pragma once
// The audio grabber block (`TExtracteurAudio`): passes the PCM stream on to the block downstream
// and hands a copy of every buffer to the UI thread, where it is split into one sample row per
// channel and given to the block's user procedures.
//
// The hand-over. The engine's streaming thread never runs the program's code: it parks the
// buffer in the block's hand-over slot and posts a call to the UI thread, then returns at once.
// A buffer that arrives while the slot is still taken (the previous buffer is waiting or still
// being served) is dropped and counted in fSkipCnt, and the next buffer served says so
// (TDonneesAudio::suiteRompue); an empty buffer is ignored. The streaming
// thread never waits for the UI thread, so the UI thread can stop or free the graph at any time.
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>

#include "platform/media/audio_buffer.h"
#include "platform/media/filter_block.h"
#include "platform/media/graph.h"

class TExtracteurAudio : public TBlocFiltre {
 public:
  TExtracteurAudio(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                   TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                   TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1);
  ~TExtracteurAudio() override;

  // The constructor's body again on the same block (identifier kept with idBF1 = -1); the
  // hand-over slot and its counters stay.
  void Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                    TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                    TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1);

  std::atomic<bool> fBusy{false};  // a buffer is waiting in the slot or being served
  std::atomic<int> fSkipCnt{0};    // buffers dropped because the slot was taken
  std::int64_t FrameCnt = 0;       // buffers served
  bool ModifierExtrait = false;    // call the modifying procedure first
  TTypeMedia mt;
  TWaveFormatEx pWFE;
  TDonneesBRUTESExtraitsAudio DEABrut;
  TDonneesAudio DEA;
  TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO;
  TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO;
  TBlocFiltre* pBlocEnAval = nullptr;

  HRESULT ConnexionSortieExtracteurAudio(TBlocFiltre* pBloc1);
  // Splits Size bytes of interleaved samples, in the format of pWFE, into DEA (1 or 2 channels;
  // 8-, 16- and 32-bit samples).
  void UnpackFrameAUDIO(std::int64_t Size, const std::uint8_t* pData);
  void PackFrameAUDIO(std::int64_t Size, std::uint8_t* pData);  // nothing

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  void TransmetNumVoieAUDIO_1(int numVoieAUDIO111) override;

  // Serves the buffer waiting in the slot on the calling (UI) thread: true when one was served.
  // The call posted by the streaming thread does this; code that drives a graph step by step
  // may call it itself.
  bool ServeTamponEnAttente();
  // Blocks the calling thread until a buffer waits in the slot, at most delaiMaxMs of real
  // time: for code that drives a graph step by step (tests, benchmarks). True when one waits.
  bool AttendTampon(int delaiMaxMs);
  // Blocks until fSkipCnt reaches n, at most delaiMaxMs of real time.
  bool AttendRejets(int n, int delaiMaxMs);

  struct Passage;  // the hand-over slot shared with the streaming thread
  // Streaming thread, slot lock held: posts the service of the parked buffer to the UI thread.
  void PosteService();

 private:
  // Lets go of the hand-over slot: a parked buffer is released, later buffers are ignored.
  void LachePassage();
  void Construit(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1,
                 TFlux::TProcUtilisationExtraitAUDIO ProcUtilisationExtraitAUDIO1,
                 TFlux::TProcTraitementExtraitAUDIO ProcTraitementExtraitAUDIO1);
  void LitFormat(const TTypeMedia& type, const TWaveFormatEx& format);
  void Sert(struct _GstSample* echantillon);

  QObject relais_;  // lives on the UI thread; receives the posted calls
  Passage* passage_ = nullptr;  // owned by the sink element (freed with it)
  GstElement* puits_ = nullptr;  // the sink that receives the copies
  int rejetsVus_ = 0;  // fSkipCnt when the last buffer was served
};
