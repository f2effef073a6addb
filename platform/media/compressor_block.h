#pragma once
// The video compressor block (`TCompresseurVideo`): one of the engine's video encoders, chosen by
// an entry of the graph manager's compressor list ("friendly name" + "GUID" + encoder name),
// with the settings the encoder offers (quality, key-frame rate, predicted frames per key frame).
// A recording without compression has no compressor block at all. The program records nothing:
// nothing in it creates this block; only the tests build it.
#include <QString>
#include <cstdint>

#include "platform/media/filter_block.h"

struct TDonneesCompression {
  int capacites = 0;  // bits 0 to 4: quality, data rate, key-frame rate, predicted frames, window
  bool QualiteDispo = false;
  bool DebitDonneesDispo = false;
  bool KeyFrameRateDispo = false;
  bool PFrameRateDispo = false;
  bool WindowSizeDispo = false;
  double Qualite = 0;  // 0 to 1
  std::uint32_t DebitDonnees = 0;
  int KeyFrameRate = 0;
  int PFrameRate = 0;
  std::int64_t WindowSize = 0;
};

class TCompresseurVideo : public TBlocFiltre {
 public:
  static constexpr int kCapaciteQualite = 1;
  static constexpr int kCapaciteKeyFrame = 4;
  static constexpr int kCapacitePFrames = 8;

  // ActivationCompresseur: the entry gives the block name (before the first "GUID") and the
  // encoder (after it).
  TCompresseurVideo(TFlux* pGG1, const QString& nomBloc1, int num1, int idBF1);
  ~TCompresseurVideo() override;
  // The constructor's body again on the same block (identifier kept with idBF1 = -1).
  void Reinitialise(TFlux* pGG1, const QString& nomBloc1, int num1, int idBF1);

  // The entry split at its first "GUID" into the name and the encoder.
  static void DetacheNomGUID(const QString& entree, QString& nom, QString& guid);

  TDonneesCompression DonnCompr;
  TDonneesCompression DonnComprDFT;
  QString GUID;  // the encoder's name in the engine
  TBlocFiltre* pBlocEnAval = nullptr;

  HRESULT PrepareFiltres() override;
  HRESULT RePrepareFiltres() override;
  HRESULT ReConnecteAuxBlocsEnAval() override;
  HRESULT Action(int typeAction) override;
  HRESULT ConnexionSortieCompresseur(TBlocFiltre* pBloc1);
  HRESULT RegleCompresseur(const TDonneesCompression& DonnCompr1);  // no caller in the program

  // The encoder inside the block (nullptr when the entry names none).
  GstElement* Encodeur() const { return pIBFCompresseurVideo; }

 private:
  HRESULT Regle(const char* propriete, double valeur, double echelle);
  GstElement* pIBFCompresseurVideo = nullptr;
};
