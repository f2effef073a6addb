/*
 * Drives a camera as a graph block: its bin splits the source with a tee into a preview output and
 * a capture output, the latter behind a valve. Active sets up the device, the bin, the available
 * settings and the format list, in that order. Choosing a resolution recomputes the frame rates
 * and ends in ChangeFreqImages, which gives the device its interval and swaps the source element.
 * Connecting the capture output closes the valve, and LanceCapture opens it. Settings go through
 * Famille, which turns a single property number into a device family and a number within it.
 */
#include "platform/media/camera_block.h"

#include <gst/gst.h>

#include <cmath>
#include <optional>

#include "platform/media/graph.h"
#include "platform/media/media_engine.h"
#include "platform/media/video_format.h"
#include "platform/numerics.h"

TWebCam::TWebCam(TFlux* pflx1, const QString& id1, const QString& nom1, int num2, int idBF1)
    : TBlocFiltre(pflx1, num2, nom1, idBF1) {
  id = id1;
  Active(media::OuvreCamera(id1), num2);
}

// Takes ownership of a device that the caller has already opened, then follows the same path as
// the other constructor.
TWebCam::TWebCam(TFlux* pflx1, std::unique_ptr<media::IPeripheriqueVideo> peripherique,
                 const QString& id1, const QString& nom1, int num2, int idBF1)
    : TBlocFiltre(pflx1, num2, nom1, idBF1) {
  id = id1;
  Active(std::move(peripherique), num2);
}

TWebCam::~TWebCam() { DeconstruitTout(); }

// Without a device the block stays unconnected. With a device whose current format cannot be read,
// connectee is true but the function returns before setting Cree, so the two flags answer
// different questions.
void TWebCam::Active(std::unique_ptr<media::IPeripheriqueVideo> peripherique, int num2) {
  connectee = false;
  if (!peripherique) return;
  peripherique_ = std::move(peripherique);
  connectee = true;
  numero = num2;
  // The name must be known before ConstruitBin, which uses it to label the bin.
  nom = peripherique_->Nom().trimmed();
  ConstruitBin();
  // Famille tests these two flags, so they must be set before the loop that fills ProprietesDispo.
  pIAMVideoProcAmp = peripherique_->AFamille(media::kFamilleImage);
  pIAMCameraControl = peripherique_->AFamille(media::kFamilleCamera);
  // A setting is offered when its family exists and the device has a control for it.
  for (int pc = 0; pc < kNbProprietesCamera; ++pc) {
    int famille = 0;
    int propriete = 0;
    media::PlageReglage plage;
    ProprietesDispo[static_cast<std::size_t>(pc)] =
        Famille(pc, famille, propriete) == S_OK &&
        peripherique_->GetRange(famille, propriete, plage) == S_OK;
  }
  int l = 0;
  int h = 0;
  std::uint32_t code = 0;
  if (GetStreamInfo(l, h, code) != S_OK) return;
  LarViCAM = l;
  HauViCAM = h;
  FourCCCAM = code;
  Cree = true;
  SetPreviewCapture(false, false);
  FrequenceImages = 25.0f;
  if (pflx != nullptr) pflx->freqImFX = 25.0;
  AncTauxTrames = 0.0f;
  // The list has to be loaded first, since loading it computes the index selected on the next
  // line.
  LoadListOfResolution();
  idxResolution = idxReso640x480;
}

// Builds source, tee and valve, and exposes two ghost pads, "preview" and "capture". If one
// element is missing, the others are freed and no bin is placed.
bool TWebCam::ConstruitBin() {
  GstElement* source = peripherique_ ? peripherique_->CreeSource() : nullptr;
  GstElement* tee = media::CreeElement("tee", QStringLiteral("tee"));
  GstElement* valve = media::CreeElement("valve");
  if (source == nullptr || tee == nullptr || valve == nullptr) {
    for (GstElement* e : {source, tee, valve})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    return false;
  }
  // RemplaceSource later finds the source and the tee by these names inside the bin.
  gst_object_set_name(GST_OBJECT(source), "source");
  // Without this, a tee with no linked output returns a not-linked error that stops the source.
  // The camera may run before a block is connected.
  g_object_set(tee, "allow-not-linked", TRUE, nullptr);
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add_many(GST_BIN(bin), source, tee, valve, nullptr);
  gst_element_link(source, tee);
  // The first tee branch is exposed directly, so the valve never affects the preview.
  GstPad* versPreview = gst_element_request_pad_simple(tee, "src_%u");
  gst_element_add_pad(bin, gst_ghost_pad_new("preview", versPreview));
  gst_object_unref(versPreview);
  GstPad* versCapture = gst_element_request_pad_simple(tee, "src_%u");
  GstPad* entreeValve = gst_element_get_static_pad(valve, "sink");
  // The second branch goes through the valve, which can therefore hold back the capture alone.
  gst_pad_link(versCapture, entreeValve);
  gst_object_unref(entreeValve);
  gst_object_unref(versCapture);
  GstPad* sortieValve = gst_element_get_static_pad(valve, "src");
  gst_element_add_pad(bin, gst_ghost_pad_new("capture", sortieValve));
  gst_object_unref(sortieValve);
  // A borrowed pointer: the bin owns the valve, and RetireTousFiltres clears this field when the
  // bin goes.
  valve_ = valve;
  return PlaceBin(bin, QStringLiteral("Capture Video ") + nom);
}

namespace {

// Links the block's output pad of that name to the first free input of the element.
HRESULT LieSortie(GstElement* bin, const char* nomSortie, GstElement* aval) {
  if (bin == nullptr || aval == nullptr) return E_FAIL;
  GstPad* sortie = gst_element_get_static_pad(bin, nomSortie);
  if (sortie == nullptr) return E_FAIL;
  if (GstPad* pair = gst_pad_get_peer(sortie)) {  // a new connection replaces the old one
    gst_pad_unlink(sortie, pair);
    // gst_pad_get_peer returned a reference, which is released here.
    gst_object_unref(pair);
  }
  GstPad* entree = nullptr;
  // Stays E_FAIL when the downstream element has no free input.
  HRESULT r = E_FAIL;
  if (TBlocFiltre::getNextUnconnectedPin(aval, TBlocFiltre::TSensPin::Entree, entree) == S_OK) {
    r = gst_pad_link(sortie, entree) == GST_PAD_LINK_OK ? S_OK : E_FAIL;
    TBlocFiltre::LiberePin(entree);
  }
  gst_object_unref(sortie);
  return r;
}

// Replaces the source element of a camera's bin by a new one (the format or the rate changed).
void RemplaceSource(GstElement* bin, GstElement* nouvelle) {
  if (bin == nullptr || nouvelle == nullptr) {
    // The new element has no owner yet, so it is freed here when there is no bin to take it.
    if (nouvelle != nullptr) gst_object_unref(gst_object_ref_sink(nouvelle));
    return;
  }
  GstElement* ancienne = gst_bin_get_by_name(GST_BIN(bin), "source");
  GstElement* tee = gst_bin_get_by_name(GST_BIN(bin), "tee");
  if (ancienne != nullptr) {
    // An element has to be in the NULL state before it is disposed of, and once removed the bin no
    // longer changes its state. The reference from the lookup keeps it alive until the unref
    // below.
    gst_element_set_state(ancienne, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(bin), ancienne);
    gst_object_unref(ancienne);
  }
  // Names are unique within a bin, so the new source can be added under this one only after the
  // old source has left.
  gst_object_set_name(GST_OBJECT(nouvelle), "source");
  gst_bin_add(GST_BIN(bin), nouvelle);
  if (tee != nullptr) {
    // Only the link between source and tee is remade. The tee and its branches stay, so the
    // downstream connections survive the change.
    gst_element_link(nouvelle, tee);
    gst_object_unref(tee);
  }
  // An added element starts in the NULL state; it has to catch up with the bin, or a running bin
  // would get no images.
  gst_element_sync_state_with_parent(nouvelle);
}

}  // namespace

// Slot 0 of pBlocsEnAval holds the preview block and slot 1 the capture block, hence the category
// minus 1. Other categories are ignored with S_OK. A null block empties its slot and returns
// E_FAIL.
HRESULT TWebCam::ConnexionSortieCamera(int categorie1, TBlocFiltre* pBloc1) {
  if (categorie1 != kCategoriePreview && categorie1 != kCategorieCapture) return S_OK;
  pBlocsEnAval[static_cast<std::size_t>(categorie1 - 1)] = pBloc1;
  const HRESULT r =
      LieSortie(Bin(), categorie1 == kCategoriePreview ? "preview" : "capture",
                pBloc1 != nullptr ? pBloc1->filtreDeConnexion : nullptr);
  // A freshly connected capture starts held back, until LanceCapture.
  if (categorie1 == kCategorieCapture) StandByCapture();
  return r;
}

// Links the capture output to an intermediate block, then that block's free output to the final
// one. Only the final block is remembered in slot 1, so it is the one that receives later actions.
HRESULT TWebCam::ConnexionSortieCamera(int categorie1, TBlocFiltre* pBlocInter1,
                                       TBlocFiltre* pBloc1) {
  if (categorie1 != kCategorieCapture) return S_OK;
  HRESULT r = LieSortie(Bin(), "capture",
                        pBlocInter1 != nullptr ? pBlocInter1->filtreDeConnexion : nullptr);
  // LieSortie fails on a null element, so the intermediate block is known to exist here.
  if (r == S_OK) {
    GstPad* sortie = nullptr;
    r = getNextUnconnectedPin(pBlocInter1->filtreDeConnexion, TSensPin::Sortie, sortie);
    GstPad* entree = nullptr;
    if (r == S_OK && pBloc1 != nullptr &&
        getNextUnconnectedPin(pBloc1->filtreDeConnexion, TSensPin::Entree, entree) == S_OK) {
      r = gst_pad_link(sortie, entree) == GST_PAD_LINK_OK ? S_OK : E_FAIL;
    } else {
      r = E_FAIL;
    }
    LiberePin(sortie);
    LiberePin(entree);
  }
  pBlocsEnAval[1] = pBloc1;
  StandByCapture();
  return r;
}

// The result is that of the last block present: the capture block's when both are connected.
HRESULT TWebCam::PrepareFiltres() {
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval)
    if (b != nullptr) r = b->PrepareFiltres();
  return r;
}

HRESULT TWebCam::RePrepareFiltres() {
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval)
    if (b != nullptr) r = b->RePrepareFiltres();
  FiltresPrets = true;
  return r;
}

// Links each remembered block again, then lets it reconnect its own downstream blocks, so the call
// travels down the graph. Reconnecting the capture closes the valve again, so a capture in
// progress needs LanceCapture afterwards.
HRESULT TWebCam::ReConnecteAuxBlocsEnAval() {
  HRESULT r = S_OK;
  if (TBlocFiltre* b = pBlocsEnAval[0]) {
    ConnexionSortieCamera(kCategoriePreview, b);
    r = b->ReConnecteAuxBlocsEnAval();
  }
  if (TBlocFiltre* b = pBlocsEnAval[1]) {
    ConnexionSortieCamera(kCategorieCapture, b);
    r = b->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return r;
}

// Clears the flags that ReConnecteAuxBlocsEnAval and RePrepareFiltres set, and passes the action
// on. A failing block does not stop the others from receiving it; the last result other than S_OK
// is returned.
HRESULT TWebCam::Action(int typeAction) {
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  HRESULT r = S_OK;
  for (TBlocFiltre* b : pBlocsEnAval) {
    if (b == nullptr) continue;
    const HRESULT rb = b->Action(typeAction);
    if (rb != S_OK) r = rb;
  }
  return r;
}

HRESULT TWebCam::DeconnecteTousFiltresEnAval() {
  if (pflx != nullptr) pflx->niveauPFLX = -1;
  DeconnecteFiltresEnAval(Bin());
  return S_OK;
}

void TWebCam::RetireTousFiltres() {
  // The downstream blocks belong to the graph and go with it; only the links go here.
  DeconnecteFiltresEnAval1(Bin());
  // The links are cut first, while Bin() still gives the bin that holds the pads.
  RetireBin();
  // With the bin gone, a null valve makes StandByCapture and LanceCapture return S_FALSE.
  valve_ = nullptr;
}

void TWebCam::DeconstruitTout() { RetireTousFiltres(); }

// The previous choice is kept in AncPreview and AncCapture before being replaced.
void TWebCam::SetPreviewCapture(bool Preview1, bool capture1) {
  AncPreview = preview;
  AncCapture = capture;
  preview = Preview1;
  capture = capture1;
}

// Closes the valve, which then discards images while the source and the preview keep running.
// Gives S_FALSE when there is no capture block ready to be held.
HRESULT TWebCam::StandByCapture() {
  TBlocFiltre* b = pBlocsEnAval[1];
  if (b == nullptr || b->filtreDeConnexion == nullptr || valve_ == nullptr) return S_FALSE;
  g_object_set(valve_, "drop", TRUE, nullptr);
  HasStreamControl = true;
  return S_OK;
}

HRESULT TWebCam::LanceCapture() {
  if (valve_ == nullptr) return S_FALSE;
  g_object_set(valve_, "drop", FALSE, nullptr);
  return S_OK;
}

// ---- Formats -------------------------------------------------------------------------------

HRESULT TWebCam::GetStreamInfo(int& Width, int& Height, std::uint32_t& FourCC) {
  Width = 0;
  Height = 0;
  if (!peripherique_) return E_FAIL;
  int capacite = 0;
  std::int64_t intervalle = 0;
  // The device names its current format by an index into Capacites, which is checked below before
  // use.
  if (!peripherique_->FormatCourant(capacite, intervalle)) return E_FAIL;
  const auto caps = peripherique_->Capacites();
  if (capacite < 0 || capacite >= static_cast<int>(caps.size())) return E_FAIL;
  const media::CapaciteVideo& c = caps[static_cast<std::size_t>(capacite)];
  Width = c.largeur;
  // The height may be signed; -480 is reported as 480.
  Height = std::abs(c.hauteur);
  FourCC = c.fourcc;
  return S_OK;
}

// Keeps the device's formats that pass the size test, sorts them by width then height, and finds
// the default entry. At 640 by 480, a sample size of 614400 is kept, while 921600 (three bytes per
// pixel) is dropped.
HRESULT TWebCam::LoadListOfResolution() {
  ListeResolutions.clear();
  nbResolutions = 0;
  idxReso640x480 = 0;
  if (!peripherique_) return E_FAIL;
  const auto caps = peripherique_->Capacites();
  for (int i = 0; i < static_cast<int>(caps.size()); ++i) {
    const media::CapaciteVideo& c = caps[static_cast<std::size_t>(i)];
    // Only the formats of two bytes per pixel.
    if (static_cast<std::int64_t>(c.largeur) * c.hauteur * 2 != c.tailleEchantillon) continue;
    TFormatInfoVideo f;
    f.Width = c.largeur;
    f.Height = c.hauteur;
    f.SSize = c.tailleEchantillon;
    // The device's own index is stored because filtering and sorting change positions, and
    // SetFormat needs the original one.
    f.OIndex = i;
    f.minFrameInt = c.minFrameInt;
    f.maxFrameInt = c.maxFrameInt;
    // The rank before sorting, used below to find the first kept format again.
    f.numero = static_cast<int>(ListeResolutions.size());
    f.FourCC = c.fourcc == 0 ? QStringLiteral("RGB ") : media::TexteFourCC(c.fourcc);
    ListeResolutions.push_back(f);
  }
  // Exchange passes over neighbouring pairs until a pass exchanges nothing.
  for (bool echange = true; echange;) {
    echange = false;
    for (std::size_t k = 0; k + 1 < ListeResolutions.size(); ++k) {
      const TFormatInfoVideo& a = ListeResolutions[k];
      const TFormatInfoVideo& b = ListeResolutions[k + 1];
      // The strict comparisons never exchange equal sizes, so the passes come to an end and equal
      // sizes keep the device's order.
      if (a.Width > b.Width || (a.Width == b.Width && a.Height > b.Height)) {
        std::swap(ListeResolutions[k], ListeResolutions[k + 1]);
        echange = true;
      }
    }
  }
  // The default is the first format kept, in the device's order and whatever its size; the loop
  // finds where sorting has put it. With fewer than two entries it is index 0.
  if (ListeResolutions.size() >= 2) {
    for (std::size_t k = 0; k < ListeResolutions.size(); ++k)
      if (ListeResolutions[k].numero == 0) idxReso640x480 = static_cast<int>(k);
  }
  nbResolutions = static_cast<int>(ListeResolutions.size());
  return S_OK;
}

// Rows follow ListeResolutions, so a row number can be passed to SetResolutionParIndexDeListe.
void TWebCam::PrepareSLResolutions(QStringList& liste) const {
  liste.clear();
  for (const TFormatInfoVideo& f : ListeResolutions)
    liste << QStringLiteral("%1 × %2").arg(f.Width).arg(f.Height);
}

// Selects a format at its shortest interval, that is its highest rate, and derives the rate
// limits. An index outside the list gives S_FALSE and changes nothing.
HRESULT TWebCam::SetResolutionParIndexDeListe(int Index1) {
  if (Index1 < 0 || Index1 >= static_cast<int>(ListeResolutions.size())) return S_FALSE;
  if (!peripherique_) return E_FAIL;
  const TFormatInfoVideo& f = ListeResolutions[static_cast<std::size_t>(Index1)];
  const HRESULT r = S_OK;
  peripherique_->SetFormat(f.OIndex, f.minFrameInt);  // its result is not tested
  minFrameInt = f.minFrameInt;
  maxFrameInt = f.maxFrameInt;
  // Intervals count ten-millionths of a second, so 400000 gives 25 images per second. The longest
  // interval gives the lowest rate, hence the crossed names; an interval of 0 gives 0 rather than
  // a division by zero.
  TauxTramesMin = maxFrameInt > 0 ? static_cast<float>(1e7 / static_cast<double>(maxFrameInt)) : 0;
  tauxTramesMax = minFrameInt > 0 ? static_cast<float>(1e7 / static_cast<double>(minFrameInt)) : 0;
  idxResolution = Index1;
  // This also applies a rate to the device, so a change of resolution replaces the source element
  // too.
  PrepareListeFreqImages();
  return r;
}

HRESULT TWebCam::ChangeResolution(int index) {
  HRESULT r = SetResolutionParIndexDeListe(index);
  if (r != S_OK) return r;
  int l = 0;
  int h = 0;
  std::uint32_t code = 0;
  // The size is read back from the device instead of the list, so the fields and the graph hold
  // the format really in force.
  r = GetStreamInfo(l, h, code);
  if (r != S_OK) return r;
  LarViCAM = l;
  HauViCAM = h;
  FourCCCAM = code;
  if (pflx != nullptr) {
    pflx->larViFX = l;
    pflx->hauViFX = h;
  }
  return S_OK;
}

// Rebuilds the list of whole rates between the format's limits, picks one near the rate in use and
// applies it.
void TWebCam::PrepareListeFreqImages() {
  AncTauxTrames = FrequenceImages;
  // Rounding may pass a limit by at most half a percent. A minimum of 5.3 rounds to 5 and is
  // raised to 6; a maximum of 14.7 rounds to 15 and is lowered to 14, but 29.97 keeps 30.
  std::int64_t lo = platform::Round(TauxTramesMin);
  if (lo < 0.995L * TauxTramesMin) lo += 1;
  std::int64_t hi = platform::Round(tauxTramesMax);
  if (hi > 1.005L * tauxTramesMax) hi -= 1;
  ListeFreqImages.clear();
  if (hi < 30) {
    for (std::int64_t v = lo; v <= hi; ++v) ListeFreqImages.push_back(static_cast<float>(v));
  } else {
    // From 30 upwards only multiples of 5 are listed, to keep the list short: limits of 5 and 60
    // give 5 to 29 one by one, then 30, 35 and so on to 60.
    for (std::int64_t v = lo; v <= 29; ++v) ListeFreqImages.push_back(static_cast<float>(v));
    for (std::int64_t k = std::max<std::int64_t>(lo / 5, 6); k <= hi / 5; ++k)
      ListeFreqImages.push_back(static_cast<float>(5 * k));
    // The highest rate is added when it is not a multiple of 5: with 62, the list ends in 60, 62.
    if (ListeFreqImages.empty() || ListeFreqImages.back() < static_cast<float>(hi))
      ListeFreqImages.push_back(static_cast<float>(hi));
  }
  if (ListeFreqImages.empty()) return;  // no rate to choose
  if (ListeFreqImages.size() == 1) {
    FrequenceImages = ListeFreqImages.front();
  } else {
    const double anc = AncTauxTrames;
    double e = 0;
    double meilleure = std::fabs(anc) + 1;
    std::optional<float> gagnante;
    for (float v : ListeFreqImages) {
      // A rate within a thousandth of the old one wins at once; the test for 0 protects the
      // division.
      if (anc != 0 && std::fabs((anc - v) / anc) < 0.001) {
        gagnante = v;
        break;
      }
      // The comparison is strict and the list ascends, so the lower rate wins a tie: from 32.5, 30
      // stays ahead of 35.
      if (std::fabs(v - anc) < meilleure) {
        e = static_cast<double>(platform::Round(v));
        meilleure = std::fabs(e - anc);
      }
    }
    FrequenceImages = gagnante ? *gagnante : static_cast<float>(e);
  }
  ChangeFreqImages(FrequenceImages);
}

void TWebCam::PrepareSLFreqImages(QStringList& liste) const {
  liste.clear();
  for (float v : ListeFreqImages) liste << QString::number(static_cast<double>(v), 'g', 3);
}

HRESULT TWebCam::ChangeFreqImages(float tauxTrames1) {
  // Written as a negation so that a NaN is refused as well.
  if (!(tauxTrames1 > 0)) return E_INVALIDARG;  // no frame interval for a rate of 0
  FrequenceImages = tauxTrames1;
  if (pflx != nullptr) pflx->freqImFX = tauxTrames1;
  if (!peripherique_) return E_FAIL;
  int capacite = 0;
  std::int64_t intervalle = 0;
  // The current format is fetched so that only its interval changes and the resolution stays.
  if (!peripherique_->FormatCourant(capacite, intervalle)) return E_FAIL;
  // The rate becomes an interval in ten-millionths of a second: 25 gives 400000.
  const HRESULT r =
      peripherique_->SetFormat(capacite, platform::Round(1e7L / static_cast<long double>(tauxTrames1)));
  // The stream takes the new format and rate from a new source element.
  if (r == S_OK && Bin() != nullptr) RemplaceSource(Bin(), peripherique_->CreeSource());
  return r;
}

// ---- Settings ------------------------------------------------------------------------------

HRESULT TWebCam::IntituleProprieteVideo(int PC, int& propriete) {
  // Image properties use the same number here and at the device.
  if (PC < VP_Brightness || PC > VP_Gain) return S_FALSE;
  propriete = PC;
  return S_OK;
}

HRESULT TWebCam::IntituleProprieteCamera(int PC, int& propriete) {
  if (PC < CP_Pan || PC > CP_Focus) return S_FALSE;
  // Camera properties follow the image ones in the block's numbering but start from 0 at the
  // device, so CP_Pan becomes 0.
  propriete = PC - CP_Pan;
  return S_OK;
}

// Both outputs are filled even when the device lacks the family, so only S_OK means that they can
// be used.
HRESULT TWebCam::Famille(int PC, int& famille, int& propriete) const {
  if (IntituleProprieteVideo(PC, propriete) == S_OK) {
    famille = media::kFamilleImage;
    return pIAMVideoProcAmp ? S_OK : S_FALSE;
  }
  if (IntituleProprieteCamera(PC, propriete) == S_OK) {
    famille = media::kFamilleCamera;
    return pIAMCameraControl ? S_OK : S_FALSE;
  }
  return S_FALSE;
}

HRESULT TWebCam::GetDonneesdUnePropriete(int PC, long& MinVal, long& MaxVal, long& StepSize,
                                         long& Default, long& Actual, bool& AutoMode) {
  const auto defauts = [&] {
    MinVal = -1;
    MaxVal = -1;
    StepSize = 0;
    Default = 0;
    Actual = 0;
    AutoMode = true;
  };
  // Filled in first, so that a refused property still leaves every output defined.
  defauts();
  int famille = 0;
  int propriete = 0;
  // A setting that the device has no control for is not offered.
  if (PC < 0 || PC >= kNbProprietesCamera || !ProprietesDispo[static_cast<std::size_t>(PC)] ||
      Famille(PC, famille, propriete) != S_OK || !peripherique_)
    return S_FALSE;
  media::PlageReglage plage;
  HRESULT r = peripherique_->GetRange(famille, propriete, plage);
  long flags = plage.Flags;
  if (r == S_OK) {
    MinVal = plage.Min;
    MaxVal = plage.Max;
    StepSize = plage.Pas;
    Default = plage.Defaut;
    // The default stands in until Get writes the current value.
    Actual = plage.Defaut;
    r = peripherique_->Get(famille, propriete, Actual, flags);
  }
  // A failed Get also discards the range already read, so the caller sees either a complete set of
  // values or the defaults.
  if (r != S_OK) {
    defauts();
    return r;
  }
  AutoMode = flags == media::kReglageAuto;
  return S_OK;
}

HRESULT TWebCam::GetValeurPropriete(int PC, long& Actual) {
  int famille = 0;
  int propriete = 0;
  // The bounds are tested before the array is indexed. On S_FALSE, Actual keeps the caller's
  // value.
  if (PC < 0 || PC >= kNbProprietesCamera || !ProprietesDispo[static_cast<std::size_t>(PC)] ||
      Famille(PC, famille, propriete) != S_OK || !peripherique_)
    return S_FALSE;
  long flags = 0;
  return peripherique_->Get(famille, propriete, Actual, flags);
}

// The value goes to the device as given, without a comparison with its range; the caller can get
// the limits from GetDonneesdUnePropriete.
HRESULT TWebCam::SetValeurPropriete(int PC, long Actual, bool AutoMode) {
  int famille = 0;
  int propriete = 0;
  if (PC < 0 || PC >= kNbProprietesCamera || !ProprietesDispo[static_cast<std::size_t>(PC)] ||
      Famille(PC, famille, propriete) != S_OK || !peripherique_)
    return S_FALSE;
  return peripherique_->Set(famille, propriete, Actual,
                            AutoMode ? media::kReglageAuto : media::kReglageManuel);
}
