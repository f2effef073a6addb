#pragma once
// The block base of the media-graph framework. A block wraps one or more elements of the engine
// behind one bin; the bin shows one connection point to the block upstream (its sink pad,
// `filtreDeConnexion`) and, for blocks that pass data on, one source pad to the block downstream.
// A block lives in one graph (TFlux), which creates it through an initialiser, keeps it in its
// registry and frees it with the graph.
//
// Action codes passed downstream: 20 the downstream blocks have been disconnected, 21 the
// elements must be prepared again (other codes belong to the video blocks).
#include <QString>

#include "platform/media/media_result.h"

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;

class TFlux;

class TBlocFiltre {
 public:
  static constexpr int kActionAvalDeconnecte = 20;
  static constexpr int kActionFiltresARePreparer = 21;
  enum class TSensPin { Entree, Sortie };

  // create(pFlux1, num1, nom1, idBF1).
  TBlocFiltre(TFlux* pFlux1, int num1, const QString& nom1, int idBF1);
  // Destroying a block removes its bin from the graph's pipeline.
  virtual ~TBlocFiltre();
  TBlocFiltre(const TBlocFiltre&) = delete;
  TBlocFiltre& operator=(const TBlocFiltre&) = delete;

  TFlux* pflx = nullptr;
  int idBF = 0;     // identifier in the graph
  int niveau = -1;  // depth reached in the last downstream walk
  int numero = 0;   // index among the graph's blocks of its kind
  QString nomBloc;
  bool Cree = false;  // the block's elements exist
  // The bin that an upstream block connects to (its sink pad); nullptr for a source block.
  GstElement* filtreDeConnexion = nullptr;
  bool AvalReConnecte = false;
  bool FiltresPrets = false;

  // ---- Virtual operations --------------------------------------------------------------------
  virtual HRESULT PrepareFiltres();    // 0
  virtual HRESULT RePrepareFiltres();  // FiltresPrets := true; 0
  virtual HRESULT ReConnecteAuxBlocsEnAval();  // AvalReConnecte := true; 0
  virtual HRESULT Action(int typeAction);      // 0
  virtual void TransmetNumVoieAUDIO_1(int numVoieAUDIO111);

  // The block's bin in the pipeline (nullptr before its elements exist).
  GstElement* Bin() const { return bin_; }

  // ---- Pads ------------------------------------------------------------------------------------
  // First pad of the direction: S_OK; E_ABORT without element; E_FAIL when it has none.
  static HRESULT getPin(GstElement* pFilter, TSensPin RequestedDir, GstPad*& pPin);
  // The num-th pad (from 1) of the direction: S_OK; E_FAIL when there are fewer.
  static HRESULT getIthPin(GstElement* pFilter, TSensPin RequestedDir, int num, GstPad*& pPin);
  // First pad of the direction that is not linked: S_OK; S_FALSE when all are linked.
  static HRESULT getNextUnconnectedPin(GstElement* pFilter, TSensPin RequestedDir,
                                       GstPad*& pPin);
  // Pads handed out by the three operations above hold a reference: release it with this.
  static void LiberePin(GstPad* pPin);

  // ---- Downstream walks ----------------------------------------------------------------------
  // Unlinks every element below IBF, depth first, and removes those elements from the pipeline.
  void DeconnecteEtLibereFiltresEnAval(GstElement* IBF);
  // Unlinks every link below IBF without removing anything; counts the depth in the graph.
  void DeconnecteFiltresEnAval(GstElement* IBF);
  // The same, one level only.
  void DeconnecteEtLibereFiltresEnAval1(GstElement* IBF);
  void DeconnecteFiltresEnAval1(GstElement* IBF);

 protected:
  // The base part of a (re-)initialisation: identifier kept when idBF1 is not positive.
  void create(TFlux* pFlux1, int num1, const QString& nom1, int idBF1);
  // Makes bin the block's bin and adds it to the pipeline under the name (made unique);
  // the previous bin, if any, leaves the pipeline.
  bool PlaceBin(GstElement* bin, const QString& nom);
  // Removes the block's bin from the pipeline.
  void RetireBin();

 private:
  void walk(GstElement* IBF, bool liberer, bool recursif);
  GstElement* bin_ = nullptr;  // a reference of our own
};
