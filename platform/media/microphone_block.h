#pragma once
// The microphone block (`TMicrophone`): one audio input device of the system (or a simulated
// one) and the format it is read in. Its bin holds the device's source followed by the engine's
// converters and a format filter, so that any device gives the format chosen here: the chain's
// capability is 1 to 2 channels by 1, 8 to 16 bits by 8 and 11025 to 44100 Hz by 11025.
#include <QString>
#include <vector>

#include "platform/media/filter_block.h"

// One audio capability: channel counts, sample widths (bits) and rates (Hz), each with its step.
struct TFormatInfoAUDIO {
  int numero = 0;  // index in the block's list
  int OIndex = 0;  // index in the device's own list
  int NbMinCanaux = 0;
  int NbMaxCanaux = 0;
  int InterCanaux = 0;
  int MinBitsParEchant = 0;
  int MaxBitsParEchant = 0;
  int InterEchant = 0;
  int FreqEchantMin = 0;
  int FreqEchantMax = 0;
  int InterFreqEchant = 0;
};

// The buffer request of the capture output.
struct TAllocatorProperties {
  int cBuffers = -1;
  int cbBuffer = -1;  // bytes per buffer
  int cbAlign = -1;
  int cbPrefix = -1;
};

class TMicrophone : public TBlocFiltre {
 public:
  // ActivationMicrophone: finds the device of that identifier and puts its chain in the graph;
  // `connecte` and `Cree` tell whether it was found.
  TMicrophone(TFlux* pflux1, const QString& id1, const QString& nom1, int num2, int idBF1);
  ~TMicrophone() override;

  // The capability that the block's chain offers.
  static TFormatInfoAUDIO CapaciteChaine();
  // min, min + step, ... while the last value is below max (it may pass max when the step does
  // not divide the range); a step of 0 or less gives min alone.
  static std::vector<int> ListeDesValeurs(int min, int max, int pas);

  GstElement* pIBFAudioSource = nullptr;  // the device's source, inside the block's bin
  TAllocatorProperties AllocatorProperties;
  double dureeTampon = 0.1;  // seconds
  std::vector<TFormatInfoAUDIO> ListeCaps;
  std::vector<int> ListeFreq;
  std::vector<int> ListeNbCanaux;
  std::vector<int> ListeReso;
  int idxReso = 0;
  int idxFreq = 0;
  int idxNbCanaux = 0;
  int nbCanaux = 0;
  int FreqEchant = 0;
  int Reso = 0;
  int nbCaps = 0;
  bool connecte = false;
  QString id_;
  QString nom;
  int numVoieAudio1 = 0;  // global number of the block's first channel in the graph
  TBlocFiltre* pBlocEnAval = nullptr;

  HRESULT LoadListOfCAPS();
  // dureeTampon := min(dureeTampon1, 0.5 s).
  void setDureeTamponMicrophone(double dureeTampon1);
  HRESULT SetParametresParVal(int nbCanaux1, int FreqEchant1, int Reso1);
  HRESULT SetParametresParIdx(int idxnbCanaux1, int IdxFreqEchant1, int IdxReso1);
  HRESULT ConnexionSortieMicrophone(TBlocFiltre* pBloc1);
  HRESULT DeconnecteTousFiltresEnAval();
  HRESULT RetireTousFiltres();

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  void TransmetNumVoieAUDIO_1(int numVoieAUDIO111) override;

 private:
  void AppliqueDureeTampon();
  GstElement* filtreFormat_ = nullptr;  // the format filter at the end of the chain
};
