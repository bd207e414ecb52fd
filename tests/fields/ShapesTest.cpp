#include "fields/AddressSplit.h"
#include "fields/Country.h"
#include "fields/HostNames.h"
#include "fields/KindPatterns.h"
#include "fields/Kinds.h"
#include "fields/PhoneNumberCheck.h"
#include "fields/PostalShapes.h"
#include "parsers/RegExpr.h"

#include <gtest/gtest.h>

namespace quillon::fields {
namespace {

std::string codeAt(std::string_view text, std::size_t pos, std::string_view country) {
  const std::size_t end = codeEndAt(text, pos, *shapeOf(country));
  return end == std::string_view::npos ? "" : std::string(text.substr(pos, end - pos));
}

TEST(PostalShapes, ACodeIsAWholeWordAndNoTelephonesFirstGroup) {
  EXPECT_EQ(codeAt("28013 Madrid", 0, "ES"), "28013");
  EXPECT_EQ(codeAt("280131 Madrid", 0, "ES"), "");
  EXPECT_EQ(codeAt("A28013", 1, "ES"), "");
  EXPECT_EQ(codeAt("28013 91 555 12 34", 0, "ES"), "");
  EXPECT_EQ(codeAt("4870 0740 123 456", 0, "AU"), "");
  EXPECT_EQ(codeAt("62704-1234 US", 0, "US"), "62704-1234");
  EXPECT_EQ(codeAt("62704-12345", 0, "US"), "");
  EXPECT_EQ(codeAt("SW1A 1AA", 0, "GB"), "SW1A 1AA");
  EXPECT_EQ(codeAt("SW1A\u00A01AA", 0, "GB"), "SW1A\u00A01AA");
  EXPECT_EQ(codeAt("M5V 2T6 416-555-0123", 0, "CA"), "M5V 2T6");
  EXPECT_EQ(codeAt("1012LG", 0, "NL"), "1012LG");
  EXPECT_EQ(codeAt("00-624", 0, "PL"), "00-624");
  EXPECT_EQ(shapeOf("IT"), shapeOf("FR"));
  EXPECT_EQ(shapeOf("ZZ"), nullptr);
}

TEST(KindPatterns, EveryCountryAndPartHasAPatternThatCompilesOrNone) {
  const Part parts[] = {Part::Street, Part::PostalCode, Part::Locality, Part::Province};
  for (const char* country :
       {"ES", "IT", "FR", "DE", "MX", "AT", "CH", "NL", "PL", "PT", "GR", "US", "CA", "AU", "GB"}) {
    for (const Part part : parts) {
      const std::string pattern = patternFor(part, country);
      if (part == Part::Province && std::string_view(country) == "GB") {
        EXPECT_EQ(pattern, "");
        continue;
      }
      ASSERT_FALSE(pattern.empty()) << country;
      const parsers::RegExpr compiled(pattern, parsers::RegExpr::Syntax::Utf8);
      EXPECT_GE(compiled.groupCount(), 1) << country;
    }
  }
  EXPECT_EQ(patternFor(Part::Locality, ""), "");
  EXPECT_EQ(patternFor(Part::Locality, "RU"), "");
}

TEST(SplitAddress, WithoutACodeOnlyAStreetIsTold) {
  const std::string street = " ул. Тверская 7 ";
  const AddressParts parts = splitAddress(street, "RU");
  EXPECT_EQ(parts.street.in(street), "ул. Тверская 7");
  EXPECT_TRUE(parts.postalCode.empty() && parts.locality.empty() && parts.shape.empty());
  EXPECT_TRUE(splitAddress("Casa Pepe", "ES").street.empty());
  // Four hundred characters and more are a description, not an address.
  const std::string longText = std::string(400, 'x') + " 28013 Madrid";
  EXPECT_TRUE(splitAddress(longText, "ES").postalCode.empty());
  EXPECT_TRUE(kindsOf(longText, {"ES", {}}).empty());
}

TEST(HostNames, TheHostOfAnHttpAddressOnly) {
  EXPECT_EQ(httpHost("https://WWW.Casa-Pepe.es:8443/menu?x=1#top"), "www.casa-pepe.es");
  EXPECT_EQ(httpHost("http://user:secret@casapepe.es/"), "casapepe.es");
  EXPECT_EQ(httpHost("https://[2001:db8::1]:80/"), "[2001:db8::1]");
  EXPECT_EQ(httpHost("https://münchen.example/"), "münchen.example");
  for (const char* other :
       {"ftp://casapepe.es", "//casapepe.es", "casapepe.es", "https://", "https://casa pepe.es",
        "https://..es", "mailto:a@b.es", "https://casapepe.es.\\evil"}) {
    EXPECT_EQ(httpHost(other), "") << other;
  }
  EXPECT_EQ(countryOfHost("www.example.co"), "");
  EXPECT_EQ(countryOfHost("www.example.tv"), "");
  EXPECT_EQ(countryOfHost("example.uk"), "GB");
  EXPECT_EQ(countryOfHost("localhost"), "");
}

TEST(PhoneNumberCheck, NationalAndInternationalNumbers) {
  struct Case {
    const char* digits;
    const char* country;
    PhoneVerdict verdict;
  };
  const Case cases[] = {
      {"915551234", "ES", PhoneVerdict::Valid},
      {"0142345678", "FR", PhoneVerdict::Valid},
      {"061234567", "IT", PhoneVerdict::Valid},
      {"0420909405", "AU", PhoneVerdict::Valid},
      {"19094842020", "US", PhoneVerdict::Valid},
      {"9094842020", "US", PhoneVerdict::Valid},
      {"+442079460000", "ES", PhoneVerdict::Valid},
      {"+34915551234", "", PhoneVerdict::Valid},
      {"1200198", "IT", PhoneVerdict::Possible},
      {"1234567", "ES", PhoneVerdict::No},
      {"915551234", "", PhoneVerdict::No},
      {"915551234", "ZZ", PhoneVerdict::No},
      {"123456789012345678901", "ES", PhoneVerdict::No},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(checkPhoneNumber(c.digits, c.country), c.verdict) << c.digits << " " << c.country;
  }
}

}  // namespace
}  // namespace quillon::fields
