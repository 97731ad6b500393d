/*
 * Converts between CountryCode members and their text through one table, in which a member's
 * numeric value is its index. CountryCodeName reads the table at that index, and ParseCountryCode
 * searches the table and turns the index it finds back into a member. Both handle NONE apart from
 * the table, which has no entry for it.
 */
#include "services/CountryCode.h"

#include <array>

namespace {

// The order must match the enum: VN is 241, so NAMES[241] must be "VN". With too few entries the
// array would still compile and end in null pointers, which the string conversions below cannot
// take.
const std::array<const char*, COUNTRY_CODE_COUNT> NAMES = {"AF", "AX", "AL", "DZ", "AS", "AD", "AO", "AI", "AQ", "AG", "AR", "AM", "AW", "AU", "AT", "AZ", "BS", "BH", "BD", "BB", "BY", "BE", "BZ", "BJ", "BM", "BT", "BO", "BQ", "BA", "BW", "BV", "BR", "IO", "BN", "BG", "BF", "BI", "CV", "KH", "CM", "CA", "KY", "CF", "TD", "CL", "CN", "CX", "CC", "CO", "KM", "CG", "CD", "CK", "CR", "CI", "HR", "CU", "CW", "CY", "CZ", "DK", "DJ", "DM", "DO", "EC", "EG", "SV", "GQ", "ER", "EE", "ET", "FK", "FO", "FJ", "FI", "FR", "GF", "PF", "TF", "GA", "GM", "GE", "DE", "GH", "GI", "GR", "GL", "GD", "GP", "GU", "GT", "GG", "GN", "GW", "GY", "HT", "HM", "VA", "HN", "HK", "HU", "IS", "IN", "ID", "IR", "IQ", "IE", "IM", "IL", "IT", "JM", "JP", "JE", "JO", "KZ", "KE", "KI", "KP", "KR", "KW", "KG", "LA", "LV", "LB", "LS", "LR", "LY", "LI", "LT", "LU", "MO", "MK", "MG", "MW", "MY", "MV", "ML", "MT", "MH", "MQ", "MR", "MU", "YT", "MX", "FM", "MD", "MC", "MN", "ME", "MS", "MA", "MZ", "MM", "NA", "NR", "NP", "NL", "NC", "NZ", "NI", "NE", "NG", "NU", "NF", "MP", "NO", "OM", "PK", "PW", "PS", "PA", "PG", "PY", "PE", "PH", "PN", "PL", "PT", "PR", "QA", "RE", "RO", "RU", "RW", "BL", "SH", "KN", "LC", "MF", "PM", "VC", "WS", "SM", "ST", "SA", "SN", "RS", "SC", "SL", "SG", "SX", "SK", "SI", "SB", "SO", "ZA", "GS", "SS", "ES", "LK", "SD", "SR", "SJ", "SZ", "SE", "CH", "SY", "TW", "TJ", "TZ", "TH", "TL", "TG", "TK", "TO", "TT", "TN", "TR", "TM", "TC", "TV", "UG", "UA", "AE", "GB", "US", "UM", "UY", "UZ", "VU", "VE", "VN", "VG", "VI", "WF", "EH", "YE", "ZM", "ZW"};

}  // namespace

std::string CountryCodeName(CountryCode code) {
  int i = static_cast<int>(code);
  // NONE is 249, equal to the count, so it fails the range check and takes the fallback, as -1
  // would.
  return i >= 0 && i < COUNTRY_CODE_COUNT ? NAMES[i] : "NONE";
}

bool ParseCountryCode(const std::string& name, CountryCode& code) {
  if (name == "NONE") {
    code = CountryCode::NONE;
    return true;
  }
  // The match is exact and case-sensitive: "vn" finds nothing, and code then keeps the value the
  // caller gave it.
  for (int i = 0; i < COUNTRY_CODE_COUNT; ++i)
    if (name == NAMES[i]) {
      code = static_cast<CountryCode>(i);
      return true;
    }
  return false;
}
