/*
 * Wraps one video encoder, preceded by a videoconvert, in a bin whose ghost pads "sink" and "src"
 * are what the neighbouring blocks link to. Preparing the block builds the bin, then probes three
 * encoder properties to fill DonnCompr with what is offered and its current values, and
 * DonnComprDFT with the defaults that RegleCompresseur falls back on. Prepare, reprepare,
 * reconnect and action calls do their part here and are then passed on to pBlocEnAval, which is
 * recorded once a link to it has succeeded.
 */
#include "platform/media/compressor_block.h"

#include <gst/gst.h>

#include "platform/media/block_links.h"
#include "platform/media/media_engine.h"
#include "platform/numerics.h"

namespace {

// The encoder's settings: name of its property, and the factor from the block's value to it.
struct ReglageEncodeur {
  // The bit set in TDonneesCompression::capacites when the encoder has this property.
  int capacite;
  const char* propriete;
  double echelle;
};
// Reading divides by the factor and writing multiplies by it: a block quality of 0.75 is 75 in the
// encoder.
constexpr ReglageEncodeur kQualite{TCompresseurVideo::kCapaciteQualite, "quality", 100.0};
constexpr ReglageEncodeur kImagesCles{TCompresseurVideo::kCapaciteKeyFrame, "key-int-max", 1.0};
constexpr ReglageEncodeur kImagesP{TCompresseurVideo::kCapacitePFrames, "bframes", 1.0};

// The property's current value (scaled back), or its default.
bool LitReglage(GstElement* e, const ReglageEncodeur& r, bool defaut, double& valeur) {
  // An encoder without the property answers false and leaves valeur untouched; this is how a
  // missing capability is detected.
  GParamSpec* spec = g_object_class_find_property(G_OBJECT_GET_CLASS(e), r.propriete);
  if (spec == nullptr) return false;
  GValue v = G_VALUE_INIT;
  // The value is held in the property's own type and then converted to double, so integer and
  // floating-point properties go through the same code.
  g_value_init(&v, spec->value_type);
  if (defaut) {
    g_param_value_set_default(spec, &v);
  } else {
    g_object_get_property(G_OBJECT(e), r.propriete, &v);
  }
  GValue d = G_VALUE_INIT;
  g_value_init(&d, G_TYPE_DOUBLE);
  const bool ok = g_value_transform(&v, &d);
  if (ok) valeur = g_value_get_double(&d) / r.echelle;
  g_value_unset(&d);
  g_value_unset(&v);
  return ok;
}

}  // namespace

// "My encoderGUIDx264enc" gives the name "My encoder" and the encoder "x264enc"; the 4 skips the
// marker itself. Without a marker the whole entry is the name and the encoder is empty.
void TCompresseurVideo::DetacheNomGUID(const QString& entree, QString& nom, QString& guid) {
  const qsizetype p = entree.indexOf(QLatin1String("GUID"));
  if (p < 0) {
    nom = entree;
    guid.clear();
    return;
  }
  nom = entree.left(p);
  guid = entree.mid(p + 4);
}

TCompresseurVideo::TCompresseurVideo(TFlux* pGG1, const QString& nomBloc1, int num1, int idBF1)
    : TBlocFiltre(pGG1, num1, nomBloc1, idBF1) {
  Cree = false;
  pBlocEnAval = nullptr;
  QString nom;
  // Must come before PrepareFiltres, which reads both GUID and nomBloc.
  DetacheNomGUID(nomBloc1, nom, GUID);
  nomBloc = nom;
  Cree = true;
  PrepareFiltres();
}

TCompresseurVideo::~TCompresseurVideo() { RetireBin(); }

void TCompresseurVideo::Reinitialise(TFlux* pGG1, const QString& nomBloc1, int num1, int idBF1) {
  RetireBin();
  // The encoder belonged to the bin just removed. With the pointer cleared, Encodeur() answers
  // nullptr if the new encoder cannot be made.
  pIBFCompresseurVideo = nullptr;
  create(pGG1, num1, nomBloc1, idBF1);
  QString nom;
  DetacheNomGUID(nomBloc1, nom, GUID);
  nomBloc = nom;
  Cree = true;
  PrepareFiltres();
}

HRESULT TCompresseurVideo::PrepareFiltres() {
  GstElement* encodeur = media::CreeElement(GUID.trimmed().toUtf8().constData());
  GstElement* convertisseur = media::CreeElement("videoconvert");
  if (encodeur == nullptr || convertisseur == nullptr) {
    // Elements not yet in a bin hold only a floating reference; sinking it and then releasing it
    // frees whichever of the two was created.
    for (GstElement* e : {encodeur, convertisseur})
      if (e != nullptr) gst_object_unref(gst_object_ref_sink(e));
    DonnCompr = TDonneesCompression{};
    return E_FAIL;
  }
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add_many(GST_BIN(bin), convertisseur, encodeur, nullptr);
  gst_element_link(convertisseur, encodeur);
  GstPad* entree = gst_element_get_static_pad(convertisseur, "sink");
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", entree));
  gst_object_unref(entree);
  GstPad* sortie = gst_element_get_static_pad(encodeur, "src");
  gst_element_add_pad(bin, gst_ghost_pad_new("src", sortie));
  gst_object_unref(sortie);
  // A borrowed pointer: the bin owns the encoder, so it is valid only as long as the bin.
  pIBFCompresseurVideo = encodeur;
  if (!PlaceBin(bin, nomBloc)) return E_FAIL;
  filtreDeConnexion = Bin();
  // What the encoder offers, its defaults and its current values.
  DonnCompr = TDonneesCompression{};
  DonnComprDFT = TDonneesCompression{};
  double v = 0;
  // Reading the default doubles as the test for the capability: with all three properties present,
  // capacites is 1 + 4 + 8 = 13.
  for (const ReglageEncodeur* r : {&kQualite, &kImagesCles, &kImagesP})
    if (LitReglage(encodeur, *r, true, v)) DonnCompr.capacites |= r->capacite;
  DonnCompr.QualiteDispo = (DonnCompr.capacites & kCapaciteQualite) != 0;
  DonnCompr.KeyFrameRateDispo = (DonnCompr.capacites & kCapaciteKeyFrame) != 0;
  DonnCompr.PFrameRateDispo = (DonnCompr.capacites & kCapacitePFrames) != 0;
  if (LitReglage(encodeur, kQualite, true, v)) DonnComprDFT.Qualite = v;
  if (LitReglage(encodeur, kImagesCles, true, v)) DonnComprDFT.KeyFrameRate = platform::Round32(v);
  if (LitReglage(encodeur, kImagesP, true, v)) DonnComprDFT.PFrameRate = platform::Round32(v);
  // A negative current value counts as not set: an encoder quality of -1 reads as -0.01, and the
  // default is taken instead.
  if (DonnCompr.QualiteDispo)
    DonnCompr.Qualite = LitReglage(encodeur, kQualite, false, v) && v >= 0 ? v : DonnComprDFT.Qualite;
  if (DonnCompr.KeyFrameRateDispo)
    DonnCompr.KeyFrameRate = LitReglage(encodeur, kImagesCles, false, v) && v >= 0
                                 ? platform::Round32(v)
                                 : DonnComprDFT.KeyFrameRate;
  if (DonnCompr.PFrameRateDispo)
    DonnCompr.PFrameRate = LitReglage(encodeur, kImagesP, false, v) && v >= 0
                               ? platform::Round32(v)
                               : DonnComprDFT.PFrameRate;
  // The next block is prepared last, and its result becomes this block's, so a failure further
  // down reaches the caller.
  return pBlocEnAval != nullptr ? pBlocEnAval->PrepareFiltres() : S_OK;
}

// Converts the scaled value to the property's type and sets it only if it is already valid.
// g_param_value_validate answers true when it had to alter the value: a quality of 1.5 becomes
// 150, which a property limited to 100 would alter, so the encoder keeps its setting and the
// answer is E_FAIL.
HRESULT TCompresseurVideo::Regle(const char* propriete, double valeur, double echelle) {
  if (pIBFCompresseurVideo == nullptr) return E_FAIL;
  GParamSpec* spec =
      g_object_class_find_property(G_OBJECT_GET_CLASS(pIBFCompresseurVideo), propriete);
  if (spec == nullptr) return E_FAIL;
  GValue d = G_VALUE_INIT;
  g_value_init(&d, G_TYPE_DOUBLE);
  g_value_set_double(&d, valeur * echelle);
  GValue v = G_VALUE_INIT;
  g_value_init(&v, spec->value_type);
  HRESULT r = E_FAIL;
  // A value outside the encoder's range is refused, not clamped.
  if (g_value_transform(&d, &v) && !g_param_value_validate(spec, &v)) {
    g_object_set_property(G_OBJECT(pIBFCompresseurVideo), propriete, &v);
    r = S_OK;
  }
  g_value_unset(&v);
  g_value_unset(&d);
  return r;
}

// The flags of DonnCompr1, not those of DonnCompr, choose which settings are sent. The result is
// that of the last setting sent.
HRESULT TCompresseurVideo::RegleCompresseur(const TDonneesCompression& DonnCompr1) {
  HRESULT r = S_FALSE;  // nothing applies
  if (DonnCompr1.QualiteDispo) {
    r = Regle(kQualite.propriete, DonnCompr1.Qualite, kQualite.echelle);
    // After a refusal the default is sent instead, so S_OK can mean that the default, not the
    // requested value, is in place.
    if (r != S_OK || DonnCompr.Qualite < 0) {
      DonnCompr.Qualite = DonnComprDFT.Qualite;
      r = Regle(kQualite.propriete, DonnCompr.Qualite, kQualite.echelle);
    }
  }
  if (DonnCompr1.KeyFrameRateDispo) {
    r = Regle(kImagesCles.propriete, DonnCompr1.KeyFrameRate, 1.0);
    if (r != S_OK || DonnCompr.KeyFrameRate < 0) {
      DonnCompr.KeyFrameRate = DonnComprDFT.KeyFrameRate;
      r = Regle(kImagesCles.propriete, DonnCompr.KeyFrameRate, 1.0);
    }
  }
  if (DonnCompr1.PFrameRateDispo) {
    r = Regle(kImagesP.propriete, DonnCompr1.PFrameRate, 1.0);
    if (r != S_OK || DonnCompr.PFrameRate < 0) {
      DonnCompr.PFrameRate = DonnComprDFT.PFrameRate;
      r = Regle(kImagesP.propriete, DonnCompr.PFrameRate, 1.0);
    }
  }
  return r;
}

HRESULT TCompresseurVideo::RePrepareFiltres() {
  // The bin may have been replaced since the last connection, and neighbours link through this
  // pointer.
  filtreDeConnexion = Bin();
  const HRESULT r = pBlocEnAval != nullptr ? pBlocEnAval->RePrepareFiltres() : S_OK;
  FiltresPrets = true;
  return r;
}

HRESULT TCompresseurVideo::ConnexionSortieCompresseur(TBlocFiltre* pBloc1) {
  if (Bin() == nullptr || pBloc1 == nullptr) return E_FAIL;
  GstPad* sortie = gst_element_get_static_pad(Bin(), "src");
  // A pad has one peer at most, so an existing link must be undone before a new one can be made.
  // The peer comes with a reference, released here.
  if (GstPad* pair = gst_pad_get_peer(sortie)) {
    gst_pad_unlink(sortie, pair);
    gst_object_unref(pair);
  }
  const HRESULT r = media::LieAuBloc(sortie, pBloc1->filtreDeConnexion);
  gst_object_unref(sortie);
  // After a failed link the former next block stays recorded.
  if (r == S_OK) pBlocEnAval = pBloc1;
  return r;
}

HRESULT TCompresseurVideo::ReConnecteAuxBlocsEnAval() {
  if (pBlocEnAval != nullptr) {
    // Links run from upstream to downstream: this output first, then those of the next block.
    ConnexionSortieCompresseur(pBlocEnAval);
    pBlocEnAval->ReConnecteAuxBlocsEnAval();
  }
  AvalReConnecte = true;
  return S_OK;
}

HRESULT TCompresseurVideo::Action(int typeAction) {
  // Each flag cleared here is set again by its counterpart: AvalReConnecte by
  // ReConnecteAuxBlocsEnAval, FiltresPrets by RePrepareFiltres.
  if (typeAction == kActionAvalDeconnecte) AvalReConnecte = false;
  if (typeAction == kActionFiltresARePreparer) FiltresPrets = false;
  return pBlocEnAval != nullptr ? pBlocEnAval->Action(typeAction) : S_OK;
}
