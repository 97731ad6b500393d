// The player's country: one member per ISO 3166-1 alpha-2 code, numbered in
// the order of the standard's English short names, then NONE.
#pragma once
#include <string>

enum class CountryCode : int {
  AF = 0, AX, AL, DZ, AS, AD, AO, AI, AQ, AG, AR, AM,
  AW, AU, AT, AZ, BS, BH, BD, BB, BY, BE, BZ, BJ,
  BM, BT, BO, BQ, BA, BW, BV, BR, IO, BN, BG, BF,
  BI, CV, KH, CM, CA, KY, CF, TD, CL, CN, CX, CC,
  CO, KM, CG, CD, CK, CR, CI, HR, CU, CW, CY, CZ,
  DK, DJ, DM, DO, EC, EG, SV, GQ, ER, EE, ET, FK,
  FO, FJ, FI, FR, GF, PF, TF, GA, GM, GE, DE, GH,
  GI, GR, GL, GD, GP, GU, GT, GG, GN, GW, GY, HT,
  HM, VA, HN, HK, HU, IS, IN, ID, IR, IQ, IE, IM,
  IL, IT, JM, JP, JE, JO, KZ, KE, KI, KP, KR, KW,
  KG, LA, LV, LB, LS, LR, LY, LI, LT, LU, MO, MK,
  MG, MW, MY, MV, ML, MT, MH, MQ, MR, MU, YT, MX,
  FM, MD, MC, MN, ME, MS, MA, MZ, MM, NA, NR, NP,
  NL, NC, NZ, NI, NE, NG, NU, NF, MP, NO, OM, PK,
  PW, PS, PA, PG, PY, PE, PH, PN, PL, PT, PR, QA,
  RE, RO, RU, RW, BL, SH, KN, LC, MF, PM, VC, WS,
  SM, ST, SA, SN, RS, SC, SL, SG, SX, SK, SI, SB,
  SO, ZA, GS, SS, ES, LK, SD, SR, SJ, SZ, SE, CH,
  SY, TW, TJ, TZ, TH, TL, TG, TK, TO, TT, TN, TR,
  TM, TC, TV, UG, UA, AE, GB, US, UM, UY, UZ, VU,
  VE, VN, VG, VI, WF, EH, YE, ZM, ZW,
  NONE = 249,
};

constexpr int COUNTRY_CODE_COUNT = 249;
static_assert(static_cast<int>(CountryCode::VN) == 241 && static_cast<int>(CountryCode::ZW) == 248);

// The member's name ("VN"); "NONE" for NONE and for a value that names no member.
std::string CountryCodeName(CountryCode code);
// The member of that exact name (NONE itself included); false for any other text.
bool ParseCountryCode(const std::string& name, CountryCode& code);
