#pragma once
// The graph manager (`TGestionGraph`): starts the media engine, lists the system's capture
// devices and compressors, and creates and frees graphs. List entries read
// "friendly name[[identifier]]" for devices and "friendly name" + "GUID" + element name for
// compressors.
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/media/media_result.h"

class TFlux;

class TGestionGraph {
 public:
  // Starts the engine and fills the three lists.
  TGestionGraph();
  // Does not free the graphs it created.
  ~TGestionGraph();
  TGestionGraph(const TGestionGraph&) = delete;
  TGestionGraph& operator=(const TGestionGraph&) = delete;

  int nbCamerasDispo = 0;
  QStringList SLListeCamerasDispo;
  int nbMicrophonesDispo = 0;
  QStringList SLListeMicrophonesDispo;
  int NbCompresseursDispo = 0;
  QStringList SLListeCompresseursDispo;
  int NbDECompresseursDispo = 0;  // not filled
  QStringList SLListeDECompresseursDispo;

  // A graph in pFlux1: initialised again in place when it holds one, else a new one; a graph
  // that could not be created is freed and pFlux1 stays empty.
  void InitialiseFlux(std::unique_ptr<TFlux>& pFlux1, const QString& nomFlux1);
  // Frees the graph and empties pFlux1.
  void DeconstruitFlux(std::unique_ptr<TFlux>& pFlux1);

  // S_OK when the engine answered (an empty list is not a failure); S_FALSE without engine.
  HRESULT RechercheListeCameras();
  HRESULT RechercheListeMicrophones();
  HRESULT RechercheListeCompresseurs();
};
