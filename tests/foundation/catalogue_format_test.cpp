// Filling the placeholders of catalogue texts, including the malformed forms that some texts
// carry and that must come out as written.
#include <gtest/gtest.h>

#include "foundation/catalogue.h"
#include "foundation/text_template.h"
#include "tests/support/qt_printers.h"

namespace {

// The texts are UTF-16 literals so that accents and the degree sign reach QString unchanged; nom
// only labels a failure.
struct CasFormat {
  const char* nom;
  const char16_t* modele;
  const char16_t* attendu;
};

// Arguments of every case: "\r\n", "7", 42, "A".
const CasFormat kCas[] = {
    {"indexed text", u"x%0:sy%3:sz", u"x\r\nyAz"},
    {"indexed integer", u"voie n° %2:d", u"voie n° 42"},
    {"integer from a text argument", u"%1:d", u"7"},
    {"integer argument as text", u"%2:s", u"42"},
    {"upper-case letter", u"%3:S%2:D", u"A42"},
    {"sequential after an index", u"%2:d %s", u"42 A"},
    {"sequential from the start", u"%s|%d|%d", u"\r\n|7|42"},
    {"double percent", u"50%% de %1:s%%", u"50% de 7%"},
    {"lone percent at the end", u"la valeur standard de 50%", u"la valeur standard de 50%"},
    {"percent before a blank", u"a % b", u"a % b"},
    {"digit before %:s", u"canal 1%:s de", u"canal 1%:s de"},
    {"%:s", u"de %:s capteurs", u"de %:s capteurs"},
    {"%:0s", u"trouvé%:0sne", u"trouvé%:0sne"},
    {"missing argument", u"a%4:sb%9:d", u"a%4:sb%9:d"},
    {"huge index", u"%99999999999999999999:s", u"%99999999999999999999:s"},
    {"integer of a non-integer text", u"%0:d", u"%0:d"},
    {"width is not a placeholder", u"%5d", u"%5d"},
    {"unknown letter", u"%0:x %f", u"%0:x %f"},
    {"index without letter", u"%1:", u"%1:"},
    {"percent then placeholder", u"%%0:s", u"%0:s"},
    {"percent glued to placeholder", u"%%%0:s", u"%\r\n"},
};

// The text is read once, from left to right. In "%%0:s" the first two signs become one percent and
// what follows is plain text, giving "%0:s"; in "%%%0:s" the third sign starts a real placeholder.
// Text that was put in is not searched again.
TEST(FormateTexteTest, FillsPlaceholdersAndCopiesMalformedSequences) {
  for (const CasFormat& cas : kCas) {
    SCOPED_TRACE(cas.nom);
    EXPECT_EQ(FormateTexte(QString::fromUtf16(cas.modele), {"\r\n", "7", 42, QChar(u'A')}),
              QString::fromUtf16(cas.attendu));
  }
}

// 2 to the power 40 does not fit in 32 bits, so it shows that integers keep their full 64-bit
// width.
TEST(FormateTexteTest, NegativeAndWideIntegers) {
  EXPECT_EQ(FormateTexte(QStringLiteral("%0:d/%1:d"), {-5, std::int64_t{1} << 40}),
            QStringLiteral("-5/1099511627776"));
}

// TextesUI has to be filled by InitialiseTextesUI before it is read.
TEST(FormateTexteTest, CatalogueTextsWithMalformedPlaceholdersFormatWithoutFailing) {
  InitialiseTextesUI();
  const QString crlf = QStringLiteral("\r\n");
  EXPECT_EQ(FormateTexte(TextesUI[227], {crlf}),
            QStringLiteral("Cliquez pour donner au rapport cyclique\r\nla valeur standard de 50%"));
  // The second argument is supplied, yet "%:s" has no index between its signs and must stay as it
  // is.
  EXPECT_TRUE(FormateTexte(TextesUI[400], {crlf, "3"})
                  .startsWith(QStringLiteral("Ruvidev a détecté la présence d'un capteur sur le "
                                             "canal 1%:s de TORVA TELMAR\r\nIl")));
  EXPECT_TRUE(FormateTexte(TextesUI[401], {crlf}).contains(QStringLiteral("de %:s capteurs")));
  // The argument finds no placeholder to fill here, so the text must come out identical.
  EXPECT_EQ(FormateTexte(TextesUI[512], {crlf}), TextesUI[512]);
  // A text that takes the decimal separator as argument 0.
  EXPECT_EQ(FormateTexte(TextesUI[68], {",", "EA1"}),
            QStringLiteral("Décalage de 0,2 division vers le haut de la voie EA1"));
}

// Goes through the whole catalogue, so a newly added text is covered as well. The index is printed
// when one fails.
TEST(FormateTexteTest, EveryCatalogueTextFormatsWithNoArguments) {
  InitialiseTextesUI();
  for (int n = 0; n < kNombreTextesUI; ++n) {
    // With no argument nothing can be filled: only "%%" changes.
    QString attendu = TextesUI[n];
    // replace() also takes the pairs from left to right without overlap: "%%%" becomes "%%", the
    // third sign being copied as it stands.
    attendu.replace(QStringLiteral("%%"), QStringLiteral("%"));
    EXPECT_EQ(FormateTexte(TextesUI[n], {}), attendu) << n;
  }
}

}  // namespace
