#pragma once
// The AVI writer block (`TMuxFichier`): multiplexes the streams connected to it into an AVI file.
// While the graph runs it writes the buffer file; Action(10) copies the buffer file to the
// provisional recording file, and the graph's EnregistrerFichiersAviMux copies the provisional
// file to the final recording file. The block takes each connection on a free input and makes it
// a video or an audio stream of the file after what the block upstream gives.
//
// The program records nothing: nothing in it creates this block; only the tests build it.
#include <QString>

#include "platform/media/filter_block.h"

class TMuxFichier : public TBlocFiltre {
 public:
  static constexpr int kActionCopieTampon = 10;
  // Interleaving modes.
  static constexpr int INTERLEAVE_NONE = 0;
  static constexpr int INTERLEAVE_CAPTURE = 1;
  static constexpr int INTERLEAVE_FULL = 2;
  static constexpr int INTERLEAVE_NONE_BUFFERED = 3;

  TMuxFichier(TFlux* pGG1, int num1, const QString& nom1, int idBF1,
              const QString& nomfichierTamponMF1, const QString& nomFichierEnregistrementProvMF1);
  ~TMuxFichier() override;

  QString nomfichierTamponMF;
  QString nomFichierEnregistrementProvMF;
  QString nomFichierEnregistrementMF;
  int fluxMaitre = -1;  // the stream (input, from 0, in the order of connection) that sets the time
  int modeEntrelacement = INTERLEAVE_CAPTURE;

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT Action(int typeAction) override;
  void setNomFichierTampon(const QString& nom);
  void setNomFichierEnregistrementProv(const QString& nom);
  void SetNomFichierEnregistrement(const QString& nom);
  // -1 (none) or an input; with a master stream, Action(10) gives the copied file's other
  // streams the rates that make them last as long as the master stream.
  HRESULT setFluxMaitre(int numFluxMaitre1);
  // INTERLEAVE_CAPTURE and INTERLEAVE_FULL: chunks interleaved in time order (what the engine
  // writes); INTERLEAVE_NONE and INTERLEAVE_NONE_BUFFERED are refused with E_NOTIMPL.
  HRESULT setModeEntrelacement(int modeEntrelacement1);
  // Copies the provisional file onto the final one (replacing it).
  HRESULT EnregistreFichierFinal();

  // Copies source onto destination, replacing it: S_OK, or E_FAIL when the source cannot be read.
  static HRESULT CopieFichier(const QString& source, const QString& destination);

 private:
  GstElement* pIBFAviMux = nullptr;  // inside the bin
  GstElement* pIBFFileWriter = nullptr;
};
