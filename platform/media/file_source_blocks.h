#pragma once
// The file source blocks: `TFichierSourceVideoAVI` reads an AVI file and offers its video and
// its audio stream as two outputs; `TFichierSourceAUDIO` reads an audio (WAV) file. Each keeps
// the blocks it feeds; a block is listed only when its connection succeeded. Opening another file
// rebuilds the source and feeds the listed blocks from it; the same file again changes nothing.
//
// No part of the program plays a file: nothing in it creates these blocks; only the tests build
// them.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "platform/media/audio_buffer.h"
#include "platform/media/filter_block.h"
#include "platform/media/video_format.h"

class TFichierSourceVideoAVI : public TBlocFiltre {
 public:
  TFichierSourceVideoAVI(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);
  ~TFichierSourceVideoAVI() override;
  void Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);

  QString nomfichierSource;
  std::optional<media::TVideoInfoHeader> pVih;  // format of the last video connection
  std::optional<TWaveFormatEx> pWFE;            // format of the last audio connection
  bool constructionInitiale = true;
  std::vector<TBlocFiltre*> pBlocsEnAval;
  int nbBlocsEnAval = 0;

  HRESULT SetNomFichierSource(const QString& nomFichierSource1);
  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  // The next free output (the video, then the audio) into pBloc1.
  HRESULT ConnexionSortieFichierSourceVideo(TBlocFiltre* pBloc1);
  HRESULT ConnexionSortieFichierSourceVideo(int numSortie1, TBlocFiltre* pBloc1);  // nothing
  // The video into pBlocVideo (or, without one, into a null renderer of the block's own) and the
  // audio into pBlocAudio.
  HRESULT ConnexionSortieFichierSourceVideo(TBlocFiltre* pBlocVideo, TBlocFiltre* pBlocAudio);
  HRESULT ReConnexionSortie(TBlocFiltre* pBloc1);
  HRESULT DeconnecteTousFiltresEnAval();
  void RetireTousFiltres();

  // The output of the file's video stream (nullptr before a file is opened).
  GstPad* SortieVideo() const;

 private:
  HRESULT Connecte(GstPad* sortie, TBlocFiltre* pBloc1);
  void LitFormat(TBlocFiltre* pBloc1);
  GstElement* pIBFNullrenderer_ = nullptr;  // the video's sink for an audio-only use
  std::vector<QByteArray> sortiesDesBlocs_;  // the output each listed block is fed from
};

class TFichierSourceAUDIO : public TBlocFiltre {
 public:
  TFichierSourceAUDIO(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);
  ~TFichierSourceAUDIO() override;
  void Reinitialise(TFlux* pGG1, int num1, const QString& nomBloc1, int idBF1);

  QString nomfichierSourceAUDIO;
  bool constructionInitiale = true;
  std::vector<TBlocFiltre*> pBlocsEnAval;
  int nbBlocsEnAval = 0;

  HRESULT SetNomFichierSourceAUDIO(const QString& nom);
  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  HRESULT ConnexionSortieFichierSourceAUDIO(TBlocFiltre* pBloc1);
  HRESULT ReConnexionSortie(TBlocFiltre* pBloc1);
  HRESULT DeconnecteTousFiltresEnAval();
  void RetireTousFiltres();
};
