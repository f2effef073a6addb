// The udev rule shipped for real units grants access to exactly the USB devices that the
// libftdi1 backend lists.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/d2xx/libftdi_backend.h"
#include "tests/support/build_folders.h"

namespace {

using platform::d2xx::LibftdiBackend;

// Reads the udev rules file and compares it with the backend in both directions: each rule must
// name a device that the backend looks for, and each product in a fixed list must be granted by a
// rule. LitRegles turns the file into records of a raw line and its two optional identifiers, and
// each test reads it afresh. Couvre then decides whether one record applies to one device.
struct RegleUdev {
  std::string texte;
  std::optional<std::uint16_t> vendorId;
  std::optional<std::uint16_t> productId;
};

// A key that is absent, or whose value is not exactly four hex digits, gives no identifier. The
// text "6001" is read in base 16 and gives 0x6001.
std::optional<std::uint16_t> IdentifiantDe(const std::string& ligne, const std::string& cle) {
  const std::regex motif("ATTRS?\\{" + cle + "\\}==\"([0-9A-Fa-f]{4})\"");
  std::smatch m;
  if (!std::regex_search(ligne, m, motif)) return std::nullopt;
  return static_cast<std::uint16_t>(std::stoul(m[1].str(), nullptr, 16));
}

// A file that cannot be opened gives an empty list, which the first test rejects before its loop
// could pass without checking a rule.
std::vector<RegleUdev> LitRegles() {
  std::ifstream fichier(testing_support::CheminSources("/packaging/udev/60-pelmorax.rules").toStdString());
  std::vector<RegleUdev> regles;
  std::string ligne;
  while (std::getline(fichier, ligne)) {
    const auto debut = ligne.find_first_not_of(" \t");
    if (debut == std::string::npos || ligne[debut] == '#') continue;
    regles.push_back({ligne, IdentifiantDe(ligne, "idVendor"), IdentifiantDe(ligne, "idProduct")});
  }
  return regles;
}

bool Couvre(const RegleUdev& regle, std::uint16_t vendorId, std::uint16_t productId) {
  // A rule without a product covers every product of its vendor. A rule without a vendor covers
  // nothing, since an empty optional never equals a number.
  return regle.vendorId == vendorId && (!regle.productId || *regle.productId == productId);
}

TEST(UdevRules, EveryRuleMatchesAVendorAndProductTheBackendLooksFor) {
  const auto regles = LitRegles();
  ASSERT_FALSE(regles.empty()) << "packaging/udev/60-pelmorax.rules has no rule";
  for (const RegleUdev& r : regles) {
    ASSERT_TRUE(r.vendorId.has_value()) << r.texte;
    // A rule that names the vendor alone is tried with product 0x6001.
    EXPECT_TRUE(LibftdiBackend::looksFor(*r.vendorId, r.productId.value_or(0x6001))) << r.texte;
    // The device node itself, opened by libusb, gets the access.
    EXPECT_NE(r.texte.find("SUBSYSTEM==\"usb\""), std::string::npos) << r.texte;
    EXPECT_TRUE(r.texte.find("TAG+=\"uaccess\"") != std::string::npos ||
                r.texte.find("MODE=\"0666\"") != std::string::npos)
        << r.texte;
  }
}

TEST(UdevRules, EveryDeviceTheBackendListsIsGrantedByARule) {
  const auto regles = LitRegles();
  // The bridges of the K4 and the Telmar units, and FTDI's common chips.
  const std::uint16_t produits[] = {0x6001, 0x6010, 0x6011, 0x6014, 0x6015, 0xDB40, 0xDB41};
  for (std::uint16_t produit : produits) {
    ASSERT_TRUE(LibftdiBackend::looksFor(platform::d2xx::kFtdiVendorId, produit)) << produit;
    bool couvert = false;
    for (const RegleUdev& r : regles) couvert = couvert || Couvre(r, platform::d2xx::kFtdiVendorId, produit);
    EXPECT_TRUE(couvert) << std::hex << produit;
  }
  // Another vendor is refused even with a product from the list, so the product alone does not
  // decide.
  EXPECT_FALSE(LibftdiBackend::looksFor(0x1234, 0x6001));
}

}  // namespace
